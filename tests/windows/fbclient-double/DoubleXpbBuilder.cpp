// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleXpbBuilder.h"
#include "DoubleErrors.h"
#include <cstring>

using namespace Firebird;

namespace fbdouble {

DoubleXpbBuilder::DoubleXpbBuilder(unsigned kind)
    : kind_(kind)
{}

void DoubleXpbBuilder::dispose()
{
    delete this;
}

void DoubleXpbBuilder::add(unsigned char tag, std::string data)
{
    // The new item becomes the current one, so a getter called right after an insert reads it.
    // Growing the vector may move the items, so pointers from getString or getBytes do not outlast
    // an insert.
    items_.push_back(Item{tag, std::move(data)});
    at_ = items_.size() - 1;
}

const DoubleXpbBuilder::Item* DoubleXpbBuilder::current(CheckStatusWrapper* status)
{
    // at_ equal to the number of items means the end. There the status gets the error, and the
    // getters turn the null into 0 or a null pointer.
    if (at_ < items_.size())
        return &items_[at_];
    reportRefused(status, "the test double's parameter block is at its end");
    return nullptr;
}

void DoubleXpbBuilder::clear(CheckStatusWrapper*)
{
    items_.clear();
    at_ = 0;
}

void DoubleXpbBuilder::removeCurrent(CheckStatusWrapper*)
{
    // at_ stays as it is and so points at the following item: with A, B, C and at_ on B, removing
    // B leaves it on C.
    if (at_ < items_.size())
        items_.erase(items_.begin() + long(at_));
}

void DoubleXpbBuilder::insertInt(CheckStatusWrapper*, unsigned char tag, int value)
{
    std::string data(4, '\0');
    // Lowest byte first, whatever the machine's own order: 10000 (0x2710) is stored as 10 27 00
    // 00. getInt reads it back the same way.
    for (int i = 0; i < 4; ++i)
        data[size_t(i)] = char((unsigned(value) >> (8 * i)) & 0xFF);
    add(tag, data);
}

void DoubleXpbBuilder::insertBigInt(CheckStatusWrapper*, unsigned char tag, ISC_INT64 value)
{
    std::string data(8, '\0');
    for (int i = 0; i < 8; ++i)
        data[size_t(i)] = char((static_cast<unsigned long long>(value) >> (8 * i)) & 0xFF);
    add(tag, data);
}

void DoubleXpbBuilder::insertBytes(CheckStatusWrapper*, unsigned char tag, const void* bytes, unsigned length)
{
    // The length is given, so zero bytes inside the data are kept.
    add(tag, std::string(static_cast<const char*>(bytes), length));
}

void DoubleXpbBuilder::insertString(CheckStatusWrapper*, unsigned char tag, const char* str)
{
    // A null string becomes an item without data, the same as insertTag makes.
    add(tag, str ? std::string(str) : std::string());
}

void DoubleXpbBuilder::insertTag(CheckStatusWrapper*, unsigned char tag)
{
    add(tag, std::string());
}

FB_BOOLEAN DoubleXpbBuilder::isEof(CheckStatusWrapper*)
{
    return at_ >= items_.size();
}

void DoubleXpbBuilder::moveNext(CheckStatusWrapper*)
{
    if (at_ < items_.size())
        ++at_;
}

void DoubleXpbBuilder::rewind(CheckStatusWrapper*)
{
    at_ = 0;
}

FB_BOOLEAN DoubleXpbBuilder::findFirst(CheckStatusWrapper* status, unsigned char tag)
{
    findTag_ = tag;
    at_ = 0;
    while (at_ < items_.size() && items_[at_].tag != tag)
        ++at_;
    return !isEof(status);
}

FB_BOOLEAN DoubleXpbBuilder::findNext(CheckStatusWrapper* status)
{
    // Steps off the current item first, or the search would find the same one again. The tag is
    // the one last given to findFirst.
    if (at_ < items_.size())
        ++at_;
    while (at_ < items_.size() && items_[at_].tag != findTag_)
        ++at_;
    return !isEof(status);
}

unsigned char DoubleXpbBuilder::getTag(CheckStatusWrapper* status)
{
    const Item* i = current(status);
    return i ? i->tag : 0;
}

unsigned DoubleXpbBuilder::getLength(CheckStatusWrapper* status)
{
    const Item* i = current(status);
    return i ? unsigned(i->data.size()) : 0;
}

int DoubleXpbBuilder::getInt(CheckStatusWrapper* status)
{
    const Item* i = current(status);
    unsigned v = 0;
    // Data shorter than four bytes fills the low ones and the rest stay zero; bytes after the
    // fourth are ignored.
    if (i)
        for (size_t k = 0; k < i->data.size() && k < 4; ++k)
            v |= unsigned(static_cast<unsigned char>(i->data[k])) << (8 * k);
    return int(v);
}

ISC_INT64 DoubleXpbBuilder::getBigInt(CheckStatusWrapper* status)
{
    const Item* i = current(status);
    unsigned long long v = 0;
    if (i)
        for (size_t k = 0; k < i->data.size() && k < 8; ++k)
            v |= static_cast<unsigned long long>(static_cast<unsigned char>(i->data[k])) << (8 * k);
    return ISC_INT64(v);
}

const char* DoubleXpbBuilder::getString(CheckStatusWrapper* status)
{
    const Item* i = current(status);
    return i ? i->data.c_str() : nullptr;
}

const unsigned char* DoubleXpbBuilder::getBytes(CheckStatusWrapper* status)
{
    const Item* i = current(status);
    return i ? reinterpret_cast<const unsigned char*>(i->data.data()) : nullptr;
}

unsigned DoubleXpbBuilder::getBufferLength(CheckStatusWrapper* status)
{
    // Measuring rebuilds the block, so a pointer from getBuffer holds only until the next call of
    // either method.
    return unsigned(getBuffer(status) ? buffer_.size() : 0);
}

const unsigned char* DoubleXpbBuilder::getBuffer(CheckStatusWrapper*)
{
    buffer_.clear();
    // Every kind other than TPB gets the DPB version byte and layout.
    buffer_ += char(kind_ == IXpbBuilder::TPB ? isc_tpb_version3 : isc_dpb_version1);
    for (const Item& i : items_) {
        buffer_ += char(i.tag);
        // A TPB item is its tag alone; data inserted with it is not written.
        if (kind_ == IXpbBuilder::TPB)
            continue;
        // The length takes one byte, so an item's data has to stay within 255 bytes. An insertInt
        // of 1 comes out as the tag, then 04 01 00 00 00.
        buffer_ += char(i.data.size() & 0xFF);
        buffer_ += i.data;
    }
    return reinterpret_cast<const unsigned char*>(buffer_.data());
}

} // namespace fbdouble
