// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleMetadataBuilder.h"
#include "DoubleErrors.h"
#include "DoubleMetadata.h"

using namespace Firebird;

namespace fbdouble {

DoubleMetadataBuilder::DoubleMetadataBuilder(std::vector<DoubleColumn> columns)
    : columns_(std::move(columns))
{}

void DoubleMetadataBuilder::addRef()
{
    ++refs_;
}

int DoubleMetadataBuilder::release()
{
    if (--refs_ == 0) {
        delete this;
        return 0;
    }
    return 1;
}

// The pointer is meant for immediate use, as adding or removing fields can invalidate it.
DoubleColumn* DoubleMetadataBuilder::at(CheckStatusWrapper* status, unsigned index)
{
    if (index < columns_.size())
        return &columns_[index];
    reportRefused(status, "the test double of fbclient.dll has no field " + std::to_string(index) + " to change");
    return nullptr;
}

void DoubleMetadataBuilder::setType(CheckStatusWrapper* status, unsigned index, unsigned type)
{
    if (DoubleColumn* c = at(status, index)) {
        // The lowest bit says whether the value may be NULL.
        c->type = type & ~1u;
        // SQL_VARYING + 1, which is 449, is stored as type 448 with nullable set. The type is kept
        // without the bit, so that it compares equal to the SQL_ constants.
        c->nullable = (type & 1u) != 0;
        // Only text and blob columns keep a character set through a change of type. setCharSet
        // itself does not look at the type.
        if (c->type != SQL_TEXT && c->type != SQL_VARYING && c->type != SQL_BLOB)
            c->charSet = 0;
    }
}

void DoubleMetadataBuilder::setSubType(CheckStatusWrapper* status, unsigned index, int subType)
{
    if (DoubleColumn* c = at(status, index))
        c->subType = subType;
}

void DoubleMetadataBuilder::setLength(CheckStatusWrapper* status, unsigned index, unsigned length)
{
    if (DoubleColumn* c = at(status, index))
        c->length = length;
}

void DoubleMetadataBuilder::setCharSet(CheckStatusWrapper* status, unsigned index, unsigned charSet)
{
    if (DoubleColumn* c = at(status, index))
        c->charSet = charSet;
}

void DoubleMetadataBuilder::setScale(CheckStatusWrapper* status, unsigned index, int scale)
{
    if (DoubleColumn* c = at(status, index))
        c->scale = scale;
}

void DoubleMetadataBuilder::truncate(CheckStatusWrapper*, unsigned count)
{
    // Only shortens: a count at or above the current size changes nothing and reports no error.
    if (count < columns_.size())
        columns_.resize(count);
}

void DoubleMetadataBuilder::moveNameToIndex(CheckStatusWrapper* status, const char*, unsigned)
{
    reportNotProvided(status, "IMetadataBuilder::moveNameToIndex");
}

void DoubleMetadataBuilder::remove(CheckStatusWrapper* status, unsigned index)
{
    // Later fields move down by one: after remove(1), the old field 2 answers to index 1.
    if (at(status, index))
        columns_.erase(columns_.begin() + index);
}

unsigned DoubleMetadataBuilder::addField(CheckStatusWrapper*)
{
    // The new field goes last with default values, and its index is returned for the setters.
    columns_.emplace_back();
    return unsigned(columns_.size() - 1);
}

IMessageMetadata* DoubleMetadataBuilder::getMetadata(CheckStatusWrapper*)
{
    // The offsets are computed from a copy of the columns as they are now. The builder stays
    // usable, and later changes do not affect the description returned here.
    return new DoubleMetadata(columns_);
}

} // namespace fbdouble
