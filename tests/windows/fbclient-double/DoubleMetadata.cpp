// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleMetadata.h"
#include "DoubleErrors.h"
#include "DoubleMetadataBuilder.h"

using namespace Firebird;

namespace fbdouble {

namespace {
// The default covers the types made of 4-byte parts, such as SQL_LONG, dates, timestamps and blob
// ids.
unsigned alignmentOf(unsigned type)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_BOOLEAN: return 1;
    case SQL_VARYING:
    case SQL_SHORT: return 2;
    case SQL_INT64:
    case SQL_DOUBLE: return 8;
    default: return 4;
    }
}

// A varying text has a 2-byte count in front of its characters. For other types the column's own
// length is trusted, so it must match the type's width.
unsigned sizeOf(const DoubleColumn& c)
{
    return c.type == SQL_VARYING ? c.length + 2 : c.length;
}

// Rounds up to a multiple of `alignment`, which must not be 0: 11 with alignment 2 gives 12.
unsigned alignedUp(unsigned n, unsigned alignment)
{
    return (n + alignment - 1) / alignment * alignment;
}
} // namespace

DoubleMetadata::DoubleMetadata(std::vector<DoubleColumn> columns)
    : columns_(std::move(columns))
{
    // A SQL_SHORT of length 2, a SQL_VARYING of length 5 and a SQL_INT64 of length 8 get offsets
    // 0, 4 and 16 and null offsets 2, 12 and 24. The message length is 26, with no padding at the
    // end.
    unsigned at = 0;
    for (const DoubleColumn& c : columns_) {
        at = alignedUp(at, alignmentOf(c.type));
        offsets_.push_back(at);
        at += sizeOf(c);
        at = alignedUp(at, 2);
        nullOffsets_.push_back(at);
        at += 2;
    }
    length_ = at;
}

void DoubleMetadata::addRef()
{
    ++refs_;
}

int DoubleMetadata::release()
{
    if (--refs_ == 0) {
        delete this;
        return 0;
    }
    return 1;
}

// The getters below all go through this check. For a bad index they return 0, false or nullptr,
// and only the status tells that from a real value, such as offset 0 of the first column.
const DoubleColumn* DoubleMetadata::at(CheckStatusWrapper* status, unsigned index)
{
    if (index < columns_.size())
        return &columns_[index];
    reportRefused(status, "the test double of fbclient.dll has no column " + std::to_string(index) + " here");
    return nullptr;
}

unsigned DoubleMetadata::getCount(CheckStatusWrapper*)
{
    return unsigned(columns_.size());
}

const char* DoubleMetadata::getField(CheckStatusWrapper* status, unsigned index)
{
    const DoubleColumn* c = at(status, index);
    // The text belongs to this object and is valid only while a reference to it is held.
    return c ? c->name.c_str() : nullptr;
}

const char* DoubleMetadata::getRelation(CheckStatusWrapper* status, unsigned index)
{
    const DoubleColumn* c = at(status, index);
    return c ? c->relation.c_str() : nullptr;
}

const char* DoubleMetadata::getOwner(CheckStatusWrapper* status, unsigned index)
{
    const DoubleColumn* c = at(status, index);
    // A column that comes from no table has an empty owner, which differs from the nullptr of a
    // bad index.
    return c ? (c->relation.empty() ? "" : "SYSDBA") : nullptr;
}

const char* DoubleMetadata::getAlias(CheckStatusWrapper* status, unsigned index)
{
    return getField(status, index);
}

unsigned DoubleMetadata::getType(CheckStatusWrapper* status, unsigned index)
{
    const DoubleColumn* c = at(status, index);
    return c ? c->type : 0;
}

FB_BOOLEAN DoubleMetadata::isNullable(CheckStatusWrapper* status, unsigned index)
{
    const DoubleColumn* c = at(status, index);
    return c && c->nullable;
}

int DoubleMetadata::getSubType(CheckStatusWrapper* status, unsigned index)
{
    const DoubleColumn* c = at(status, index);
    return c ? c->subType : 0;
}

unsigned DoubleMetadata::getLength(CheckStatusWrapper* status, unsigned index)
{
    const DoubleColumn* c = at(status, index);
    return c ? c->length : 0;
}

int DoubleMetadata::getScale(CheckStatusWrapper* status, unsigned index)
{
    const DoubleColumn* c = at(status, index);
    return c ? c->scale : 0;
}

unsigned DoubleMetadata::getCharSet(CheckStatusWrapper* status, unsigned index)
{
    const DoubleColumn* c = at(status, index);
    return c ? c->charSet : 0;
}

unsigned DoubleMetadata::getOffset(CheckStatusWrapper* status, unsigned index)
{
    return at(status, index) ? offsets_[index] : 0;
}

unsigned DoubleMetadata::getNullOffset(CheckStatusWrapper* status, unsigned index)
{
    return at(status, index) ? nullOffsets_[index] : 0;
}

IMetadataBuilder* DoubleMetadata::getBuilder(CheckStatusWrapper*)
{
    // The builder works on a copy of the columns, so its changes do not reach this description or
    // the offsets computed for it.
    return new DoubleMetadataBuilder(columns_);
}

unsigned DoubleMetadata::getMessageLength(CheckStatusWrapper*)
{
    return length_;
}

} // namespace fbdouble
