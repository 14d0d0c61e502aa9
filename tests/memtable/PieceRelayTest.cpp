// Pieces made on one thread and consumed on another: all of them, in order;
// a failure on either side ends both and is passed on as it is.
#include "core/Errors.h"
#include "memtable/PieceRelay.h"
#include <gtest/gtest.h>
#include <string>

using namespace vx;

namespace {
std::string pieceNumber(int i)
{
    return std::to_string(i) + std::string(std::size_t(i % 97), 'x') + ";";
}
} // namespace

TEST(PieceRelay, EveryPieceArrivesInOrder)
{
    std::string expected, got;
    for (int i = 0; i < 5000; ++i)
        expected += pieceNumber(i);
    PieceRelay::run(
        [](const PieceRelay::Sink& sink) {
            for (int i = 0; i < 5000; ++i)
                sink(pieceNumber(i));
        },
        [&](std::string_view piece) { got.append(piece); });
    EXPECT_EQ(got, expected);
}

TEST(PieceRelay, AFailureOnEitherSideEndsBoth)
{
    // The producer fails: its error comes out, and the consumer takes nothing after it.
    int consumed = 0;
    try {
        PieceRelay::run(
            [](const PieceRelay::Sink& sink) {
                for (int i = 0; i < 100; ++i)
                    sink(pieceNumber(i));
                throw AppError("valor inválido");
            },
            [&](std::string_view) { ++consumed; });
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "valor inválido");
    }
    EXPECT_LE(consumed, 100);

    // The consumer fails (a full disk): the producer, which would go on for
    // ever, is stopped and the consumer's error comes out.
    try {
        PieceRelay::run(
            [](const PieceRelay::Sink& sink) {
                for (int i = 0;; ++i)
                    sink(pieceNumber(i));
            },
            [](std::string_view piece) {
                if (piece.substr(0, 3) == "10x")
                    throw AppError("disco cheio");
            });
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "disco cheio");
    }
}
