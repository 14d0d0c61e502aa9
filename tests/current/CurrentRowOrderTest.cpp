// The order a current-account file's rows are merged in: record name, then
// account, then identity text, each by code point; records with one key keep
// the order they were read in. The sort orders most rows by a number made of
// the name's rank and the account's first bytes: names and accounts that
// agree in their first bytes, differ past them, or only in length, and texts
// past the ASCII range, must still come out in the same order.
#include "comparison/RecordList.h"
#include "current/CurrentRecord.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace vx;

namespace {

struct Read {
    std::string tag, account, identity;
};

TEST(CurrentRowOrderTest, NameThenAccountThenIdentityByCodePoint)
{
    const std::vector<std::string> tags = {"MovimentoMensal", "MovimentoMensalB", "Movimento", "Lista", "Çaixa", ""};
    const std::vector<std::string> accounts = {"12345", "123456", "12345\xc3\xa9", "1234", "9", "123459", "",
                                               "\xc3\xa9"};
    const std::vector<std::string> identities = {" 1", " 10", " 1 ", " 2", "", " \xc3\xa1"};
    std::vector<Read> read;
    // Every combination, read in a mixed order, some twice.
    for (std::size_t i = 0; i < tags.size() * accounts.size() * identities.size() * 2; ++i) {
        const std::size_t k = (i * 7919) % (tags.size() * accounts.size() * identities.size());
        read.push_back({tags[k % tags.size()], accounts[(k / tags.size()) % accounts.size()],
                        identities[k / (tags.size() * accounts.size()) % identities.size()]});
    }
    RecordList<CurrentRecord> rows;
    for (std::size_t i = 0; i < read.size(); ++i) {
        std::array<uint16_t, CurrentRecord::kTexts> lengths{};
        const std::string place = std::to_string(i);
        lengths[CurrentRecord::Conta] = uint16_t(read[i].account.size());
        lengths[CurrentRecord::Corrente] = uint16_t(read[i].identity.size());
        lengths[CurrentRecord::Values] = uint16_t(place.size()); // the place it was read at
        CurrentRecord row;
        row.setTexts(read[i].account + read[i].identity + place, lengths, read[i].tag, "", rows.texts());
        rows.append() = row;
    }
    rows.sortByKey();

    std::vector<std::size_t> expected(read.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = i;
    std::stable_sort(expected.begin(), expected.end(), [&read](std::size_t a, std::size_t b) {
        return std::tie(read[a].tag, read[a].account, read[a].identity)
            < std::tie(read[b].tag, read[b].account, read[b].identity);
    });
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CurrentRecord& row = rows[i];
        ASSERT_EQ(row.value(0), std::to_string(expected[i])) << i;
        ASSERT_EQ(row.tag(), read[expected[i]].tag) << i;
        ASSERT_EQ(row.conta(), read[expected[i]].account) << i;
        ASSERT_EQ(row.corrente(), read[expected[i]].identity) << i;
    }
}

} // namespace
