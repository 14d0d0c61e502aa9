/*
 * Holds an editable list of columns that setters change by index and getMetadata turns into a
 * finished message description. Offsets are not kept here; they are worked out when the
 * description is made, so the fields have to be set before that call. A bad index changes nothing
 * and is reported through the status. Builder and description are counted separately, and each
 * must be released by its holder.
 */
#pragma once
// TEST DOUBLE of the Firebird client (never shipped): changes a message's
// description (the program describes its parameters this way) and makes a
// new one from it.
#include "DoubleColumns.h"
#include <atomic>
#include <firebird/Interface.h>

namespace fbdouble {

class DoubleMetadataBuilder
    : public Firebird::IMetadataBuilderImpl<DoubleMetadataBuilder, Firebird::CheckStatusWrapper> {
public:
    explicit DoubleMetadataBuilder(std::vector<DoubleColumn> columns);

    void addRef() override;
    int release() override;
    void setType(Firebird::CheckStatusWrapper* status, unsigned index, unsigned type) override;
    void setSubType(Firebird::CheckStatusWrapper* status, unsigned index, int subType) override;
    void setLength(Firebird::CheckStatusWrapper* status, unsigned index, unsigned length) override;
    void setCharSet(Firebird::CheckStatusWrapper* status, unsigned index, unsigned charSet) override;
    void setScale(Firebird::CheckStatusWrapper* status, unsigned index, int scale) override;
    void truncate(Firebird::CheckStatusWrapper* status, unsigned count) override;
    void moveNameToIndex(Firebird::CheckStatusWrapper* status, const char* name, unsigned index) override;
    void remove(Firebird::CheckStatusWrapper* status, unsigned index) override;
    unsigned addField(Firebird::CheckStatusWrapper* status) override;
    Firebird::IMessageMetadata* getMetadata(Firebird::CheckStatusWrapper* status) override;

private:
    // The column at `index`, or nullptr with the error reported.
    DoubleColumn* at(Firebird::CheckStatusWrapper* status, unsigned index);

    // Starts at 1 for the creator.
    std::atomic<int> refs_{1};
    std::vector<DoubleColumn> columns_;
};

} // namespace fbdouble
