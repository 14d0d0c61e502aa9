#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the description of a
// message (a row or a set of parameters) and where each value sits in it,
// laid out as the real client lays it out (each value at its type's
// alignment, a 2-byte null indicator after it).
#include "DoubleColumns.h"
#include <atomic>
#include <firebird/Interface.h>

namespace fbdouble {

class DoubleMetadata : public Firebird::IMessageMetadataImpl<DoubleMetadata, Firebird::CheckStatusWrapper> {
public:
    explicit DoubleMetadata(std::vector<DoubleColumn> columns);

    const std::vector<DoubleColumn>& columns() const { return columns_; }
    unsigned offset(unsigned i) const { return offsets_[i]; }
    unsigned nullOffset(unsigned i) const { return nullOffsets_[i]; }
    unsigned length() const { return length_; }

    void addRef() override;
    int release() override;
    unsigned getCount(Firebird::CheckStatusWrapper* status) override;
    const char* getField(Firebird::CheckStatusWrapper* status, unsigned index) override;
    const char* getRelation(Firebird::CheckStatusWrapper* status, unsigned index) override;
    const char* getOwner(Firebird::CheckStatusWrapper* status, unsigned index) override;
    const char* getAlias(Firebird::CheckStatusWrapper* status, unsigned index) override;
    unsigned getType(Firebird::CheckStatusWrapper* status, unsigned index) override;
    FB_BOOLEAN isNullable(Firebird::CheckStatusWrapper* status, unsigned index) override;
    int getSubType(Firebird::CheckStatusWrapper* status, unsigned index) override;
    unsigned getLength(Firebird::CheckStatusWrapper* status, unsigned index) override;
    int getScale(Firebird::CheckStatusWrapper* status, unsigned index) override;
    unsigned getCharSet(Firebird::CheckStatusWrapper* status, unsigned index) override;
    unsigned getOffset(Firebird::CheckStatusWrapper* status, unsigned index) override;
    unsigned getNullOffset(Firebird::CheckStatusWrapper* status, unsigned index) override;
    Firebird::IMetadataBuilder* getBuilder(Firebird::CheckStatusWrapper* status) override;
    unsigned getMessageLength(Firebird::CheckStatusWrapper* status) override;

private:
    // The column at `index`, or nullptr (with the error reported).
    const DoubleColumn* at(Firebird::CheckStatusWrapper* status, unsigned index);

    std::atomic<int> refs_{1};
    std::vector<DoubleColumn> columns_;
    std::vector<unsigned> offsets_;
    std::vector<unsigned> nullOffsets_;
    unsigned length_ = 0;
};

} // namespace fbdouble
