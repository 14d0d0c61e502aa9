// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleCursor.h"
#include "DoubleDates.h"
#include "DoubleErrors.h"
#include "DoubleMetadata.h"
#include <algorithm>
#include <cstring>

using namespace Firebird;

namespace fbdouble {

namespace {
// T alone decides how many bytes are written, so callers cast to the column's exact width first.
// The memcpy puts no alignment demand on `at`.
template <class T>
void put(unsigned char* at, T value)
{
    std::memcpy(at, &value, sizeof value);
}
} // namespace

DoubleCursor::DoubleCursor(DoubleLinkPtr link, std::vector<DoubleRow> rows, DoubleMetadata* layout)
    : link_(std::move(link))
    , rows_(std::move(rows))
    , layout_(layout)
{
    layout_->addRef();
}

DoubleCursor::~DoubleCursor()
{
    layout_->release();
}

void DoubleCursor::addRef()
{
    ++refs_;
}

// The creator holds the first reference, as the count starts at 1. The result 1 stands for any
// count above zero, and after 0 the object is gone.
int DoubleCursor::release()
{
    if (--refs_ == 0) {
        delete this;
        return 0;
    }
    return 1;
}

// Values are matched to columns by position and values beyond the last column are ignored.
// `message` must have room for the whole layout.
void DoubleCursor::write(const DoubleRow& row, unsigned char* message)
{
    const std::vector<DoubleColumn>& columns = layout_->columns();
    for (unsigned i = 0; i < columns.size(); ++i) {
        const DoubleColumn& c = columns[i];
        unsigned char* data = message + layout_->offset(i);
        const DoubleValue value = i < row.size() ? row[i] : DoubleValue();
        // Written for every column, because the buffer may still hold the indicator of the row
        // before. For a null the data bytes are left as they were.
        put<short>(message + layout_->nullOffset(i), value.null ? short(-1) : short(0));
        if (value.null)
            continue;
        switch (c.type) {
        case SQL_VARYING: {
            // Text longer than the column is cut: "ABCDE" in a column of length 3 gives the count
            // 3 and then "ABC". Bytes after the text are not touched.
            const unsigned short n = static_cast<unsigned short>(std::min<size_t>(value.text.size(), c.length));
            put(data, n);
            std::memcpy(data + 2, value.text.data(), n);
            break;
        }
        case SQL_TEXT: {
            // Padding goes in first and the text over it, so "AB" in a column of length 4 ends
            // with two spaces.
            std::memset(data, ' ', c.length);
            std::memcpy(data, value.text.data(), std::min<size_t>(value.text.size(), c.length));
            break;
        }
        case SQL_SHORT: put(data, static_cast<std::int16_t>(value.integer)); break;
        case SQL_LONG: put(data, static_cast<std::int32_t>(value.integer)); break;
        case SQL_INT64: put(data, static_cast<std::int64_t>(value.integer)); break;
        case SQL_FLOAT: put(data, static_cast<float>(value.real)); break;
        case SQL_DOUBLE: put(data, value.real); break;
        case SQL_TYPE_DATE: put(data, timestampOf(value.text).timestamp_date); break;
        case SQL_TIMESTAMP: put(data, timestampOf(value.text)); break;
        case SQL_BLOB: {
            ISC_QUAD id{};
            {
                // The text goes into the shared link under a fresh number, and the row carries
                // only the id, first {1, 1}, then {1, 2}. The mutex is the one isLost() takes and
                // is not recursive, so isLost() must not be called inside this block.
                std::lock_guard<std::mutex> hold(link_->mutex);
                id.gds_quad_high = 1;
                id.gds_quad_low = link_->nextBlob++;
                link_->blobs[id.gds_quad_low] = value.text;
            }
            put(data, id);
            break;
        }
        default: break;
        }
    }
}

int DoubleCursor::fetchNext(CheckStatusWrapper* status, void* message)
{
    // Checked before the end of the rows, so a lost connection is an error even when nothing is
    // left to fetch.
    if (link_->isLost()) {
        reportConnectionLost(status, link_->host);
        return IStatus::RESULT_ERROR;
    }
    if (next_ >= rows_.size())
        return IStatus::RESULT_NO_DATA;
    write(rows_[next_++], static_cast<unsigned char*>(message));
    return IStatus::RESULT_OK;
}

int DoubleCursor::fetchPrior(CheckStatusWrapper* status, void*)
{
    reportNotProvided(status, "IResultSet::fetchPrior");
    return IStatus::RESULT_ERROR;
}

int DoubleCursor::fetchFirst(CheckStatusWrapper* status, void*)
{
    reportNotProvided(status, "IResultSet::fetchFirst");
    return IStatus::RESULT_ERROR;
}

int DoubleCursor::fetchLast(CheckStatusWrapper* status, void*)
{
    reportNotProvided(status, "IResultSet::fetchLast");
    return IStatus::RESULT_ERROR;
}

int DoubleCursor::fetchAbsolute(CheckStatusWrapper* status, int, void*)
{
    reportNotProvided(status, "IResultSet::fetchAbsolute");
    return IStatus::RESULT_ERROR;
}

int DoubleCursor::fetchRelative(CheckStatusWrapper* status, int, void*)
{
    reportNotProvided(status, "IResultSet::fetchRelative");
    return IStatus::RESULT_ERROR;
}

FB_BOOLEAN DoubleCursor::isEof(CheckStatusWrapper*)
{
    // Already true once the last row has been fetched, before fetchNext returns RESULT_NO_DATA.
    // With no rows, isEof and isBof are both true.
    return next_ >= rows_.size();
}

FB_BOOLEAN DoubleCursor::isBof(CheckStatusWrapper*)
{
    return next_ == 0;
}

IMessageMetadata* DoubleCursor::getMetadata(CheckStatusWrapper*)
{
    // The caller gets a reference of its own and has to release it.
    layout_->addRef();
    return layout_;
}

void DoubleCursor::close(CheckStatusWrapper* status)
{
    if (link_->isLost()) {
        reportConnectionLost(status, link_->host);
        return;
    }
    // A successful close uses up the caller's reference and may delete the cursor. On the error
    // path above the reference stays with the caller.
    release();
}

void DoubleCursor::setDelayedOutputFormat(CheckStatusWrapper* status, IMessageMetadata*)
{
    reportNotProvided(status, "IResultSet::setDelayedOutputFormat");
}

} // namespace fbdouble
