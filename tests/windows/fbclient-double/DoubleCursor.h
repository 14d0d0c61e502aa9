#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the rows of a query,
// written one by one into the program's buffer as its output description
// lays them out.
#include "DoubleColumns.h"
#include "DoubleLink.h"
#include <atomic>
#include <firebird/Interface.h>

namespace fbdouble {

class DoubleMetadata;

class DoubleCursor : public Firebird::IResultSetImpl<DoubleCursor, Firebird::CheckStatusWrapper> {
public:
    // Keeps a reference to `layout`.
    DoubleCursor(DoubleLinkPtr link, std::vector<DoubleRow> rows, DoubleMetadata* layout);
    ~DoubleCursor() override;

    void addRef() override;
    int release() override;
    int fetchNext(Firebird::CheckStatusWrapper* status, void* message) override;
    int fetchPrior(Firebird::CheckStatusWrapper* status, void* message) override;
    int fetchFirst(Firebird::CheckStatusWrapper* status, void* message) override;
    int fetchLast(Firebird::CheckStatusWrapper* status, void* message) override;
    int fetchAbsolute(Firebird::CheckStatusWrapper* status, int position, void* message) override;
    int fetchRelative(Firebird::CheckStatusWrapper* status, int offset, void* message) override;
    FB_BOOLEAN isEof(Firebird::CheckStatusWrapper* status) override;
    FB_BOOLEAN isBof(Firebird::CheckStatusWrapper* status) override;
    Firebird::IMessageMetadata* getMetadata(Firebird::CheckStatusWrapper* status) override;
    void close(Firebird::CheckStatusWrapper* status) override;
    void setDelayedOutputFormat(Firebird::CheckStatusWrapper* status, Firebird::IMessageMetadata* format) override;

private:
    void write(const DoubleRow& row, unsigned char* message);

    std::atomic<int> refs_{1};
    DoubleLinkPtr link_;
    std::vector<DoubleRow> rows_;
    DoubleMetadata* layout_;
    size_t next_ = 0;
};

} // namespace fbdouble
