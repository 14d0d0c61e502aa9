/*
 * Steps through an open Firebird cursor and turns each fetched message into FbValue entries.
 * next() fetches into one reused buffer and decodes blobs at once, while value() and row() decode
 * the other columns on first use and remember that in decoded_. The object is linked to its
 * connection and its statement, and these links are undone when the cursor closes, whichever side
 * goes first. close() also lets the connection end its automatic transaction, whereas release()
 * leaves the transaction alone.
 */
#include "firebird/FbResultSet.h"
#include "core/Win1252.h"
#include "firebird/FbConnection.h"
#include "firebird/FbError.h"
#include "firebird/FbStatement.h"
#include "firebird/FbStatus.h"
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace Firebird;

namespace vx {

namespace {
// Copies the bytes out instead of casting the pointer, so the value needs no particular alignment
// in the buffer.
template <class T>
T read(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Writes a scaled integer without going through floating point. With value -5 and scale -2, the
// digits "5" are padded to "005", the point goes before the last two, and the sign gives "-0.05".
// A positive scale appends zeros: 7 with scale 2 becomes "700".
std::string scaledText(std::int64_t value, int scale)
{
    if (scale >= 0) {
        std::string s = std::to_string(value);
        return scale > 0 ? s + std::string(static_cast<size_t>(scale), '0') : s;
    }
    const bool negative = value < 0;
    // Negating as unsigned keeps the smallest 64-bit value defined, since its magnitude does not
    // fit the signed type.
    std::string digits =
        std::to_string(negative ? -static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value));
    const size_t decimals = static_cast<size_t>(-scale);
    if (digits.size() <= decimals)
        digits.insert(0, decimals - digits.size() + 1, '0');
    digits.insert(digits.size() - decimals, ".");
    return negative ? "-" + digits : digits;
}

std::string dateText(unsigned y, unsigned m, unsigned d)
{
    char b[16];
    std::snprintf(b, sizeof b, "%04u-%02u-%02u", y, m, d);
    return b;
}

std::string timeText(unsigned h, unsigned mi, unsigned s)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02u:%02u:%02u", h, mi, s);
    return b;
}

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as "0.3", not
// 0.30000000000000004.
std::string realText(double d)
{
    return QString::number(d, 'g', 15).toStdString();
}
} // namespace

FbResultSet::FbResultSet(FbConnection& connection, FbStatement& statement, IResultSet* cursor, IMessageMetadata* meta,
                         FbColumnLayout::List layout)
    : connection_(&connection)
    , statement_(&statement)
    , cursor_(cursor)
    , meta_(meta)
    , layout_(std::move(layout))
{
    // Takes a reference of its own, because the statement releases its output metadata when it
    // goes, possibly before this object.
    meta_->addRef();
    FbStatus st;
    buffer_.assign(meta_->getMessageLength(&st), 0);
    row_.resize(layout_->size());
    // Marks all columns as decoded, since the buffer holds no row yet. Otherwise the row() call in
    // the first next() would decode the zero-filled buffer.
    decoded_.assign(layout_->size(), 1);
}

FbResultSet::~FbResultSet()
{
    try {
        close();
    } catch (...) {
        // Nothing more can be done about a cursor that fails to close.
    }
    if (meta_)
        meta_->release();
}

void FbResultSet::closeCursorOnly()
{
    if (cursor_) {
        FbStatus st;
        try {
            cursor_->close(&st);
        } catch (const FbException&) {
            // A failed close leaves the handle with us, so it is released here instead.
            cursor_->release();
        }
        cursor_ = nullptr;
    }
    if (statement_) {
        statement_->openCursor_ = nullptr;
        statement_ = nullptr;
    }
    // The statement object handed its handle over when it went first. It is freed only now, after
    // the cursor that depended on it.
    if (orphan_) {
        FbStatus st;
        try {
            orphan_->free(&st);
        } catch (const FbException&) {
            orphan_->release();
        }
        orphan_ = nullptr;
    }
}

// Neither removes this object from the connection's cursor set nor ends the transaction; both stay
// with the caller.
void FbResultSet::release()
{
    closeCursorOnly();
    connection_ = nullptr;
}

void FbResultSet::close()
{
    FbConnection* conn = connection_;
    // Makes a second close harmless: without a cursor, the connection's set and transaction are
    // not touched again.
    if (!cursor_) {
        closeCursorOnly();
        connection_ = nullptr;
        return;
    }
    // The cursor leaves the set before endAutoTransaction() runs below, so it no longer counts as
    // open there.
    if (conn)
        conn->cursors_.erase(this);
    connection_ = nullptr;
    IResultSet* cursor = cursor_;
    cursor_ = nullptr;
    std::string failure;
    {
        FbStatus st;
        try {
            cursor->close(&st);
        } catch (const FbException& e) {
            cursor->release();
            // The error is kept as text and raised last, so the statement is let go and the
            // transaction handled even when closing fails.
            failure = FbError::statusText(e.getStatus()->getErrors());
        }
    }
    closeCursorOnly();
    if (conn)
        conn->endAutoTransaction();
    if (!failure.empty())
        FbError::raise(failure);
}

bool FbResultSet::next()
{
    if (!cursor_)
        return false;
    // The row read so far stays whole after the cursor moves on or ends.
    row();
    int result;
    {
        FbStatus st;
        try {
            result = cursor_->fetchNext(&st, buffer_.data());
        } catch (const FbException& e) {
            if (connection_)
                connection_->failed(e);
            FbError::raise(e);
        }
    }
    // Closing does not clear row_, and row() above has decoded it in full, so the last row can
    // still be read after the end.
    if (result != IStatus::RESULT_OK) {
        close();
        return false;
    }
    decodeRow();
    return true;
}

void FbResultSet::decodeRow()
{
    // Plain values stay in the fetch buffer until they are read (a lookup
    // reads two columns of a wide row); blobs are read now, while the cursor
    // and its transaction are certainly open.
    std::fill(decoded_.begin(), decoded_.end(), 0);
    for (unsigned i = 0; i < row_.size(); ++i) {
        if ((*layout_)[i].type == SQL_BLOB)
            decodeColumn(i);
    }
}

const FbValue& FbResultSet::value(int column) const
{
    const size_t i = static_cast<size_t>(column);
    // A negative column becomes a huge unsigned number and is caught by this test too.
    if (i >= row_.size())
        return row_.at(i); // raises out_of_range, as before
    if (!decoded_[i])
        decodeColumn(static_cast<unsigned>(i));
    return row_[i];
}

const std::vector<FbValue>& FbResultSet::row() const
{
    for (unsigned i = 0; i < row_.size(); ++i) {
        if (!decoded_[i])
            decodeColumn(i);
    }
    return row_;
}

// Fills one entry of row_ from the fetch buffer; it can be const because the row and its flags are
// mutable. It must run before the next fetch overwrites the buffer, which next() ensures by
// calling row() first.
void FbResultSet::decodeColumn(unsigned i) const
{
    FbStatus st;
    try {
        IUtil* util = FbClient::util();
        {
            const FbColumnLayout& column = (*layout_)[i];
            decoded_[i] = 1;
            // The value of the last row is reset in place: its strings keep
            // their storage for this row's texts.
            FbValue& v = row_[i];
            v.text.clear();
            v.bytes.clear();
            v.integer = 0;
            v.real = 0.0;
            const unsigned char* data = buffer_.data() + column.offset;
            const short null = read<short>(buffer_.data() + column.nullOffset);
            v.isNull = null != 0;
            // A null keeps the cleared state set above: empty text and bytes, and zero numbers.
            if (v.isNull)
                return;
            const unsigned type = column.type;
            const int scale = column.scale;
            const unsigned length = column.length;
            const unsigned charSet = column.charSet;
            const bool binaryText = charSet == 1; // OCTETS
            switch (type) {
            case SQL_TEXT: {
                std::string raw(reinterpret_cast<const char*>(data), length);
                if (binaryText) {
                    v.bytes = raw;
                    v.text = raw;
                } else {
                    // Fixed-length text comes padded with blanks; they are not part of the value.
                    while (!raw.empty() && raw.back() == ' ')
                        raw.pop_back();
                    v.text = Win1252::toUtf8(raw);
                }
                break;
            }
            case SQL_VARYING: {
                // The data starts with a two-byte length, and the text follows at offset 2. Blanks
                // at the end are kept here, unlike in fixed-length text.
                const unsigned short len = read<unsigned short>(data);
                std::string raw(reinterpret_cast<const char*>(data + 2), len);
                if (binaryText) {
                    v.bytes = raw;
                    v.text = raw;
                } else {
                    v.text = Win1252::toUtf8(raw);
                }
                break;
            }
            case SQL_SHORT: v.integer = read<std::int16_t>(data); break;
            case SQL_LONG: v.integer = read<std::int32_t>(data); break;
            case SQL_INT64: v.integer = read<std::int64_t>(data); break;
            case SQL_FLOAT:
                v.real = read<float>(data);
                v.text = realText(v.real);
                break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                v.real = read<double>(data);
                v.text = realText(v.real);
                break;
            case SQL_BOOLEAN:
                v.integer = *data ? 1 : 0;
                v.text = *data ? "True" : "False";
                break;
            case SQL_TYPE_DATE: {
                unsigned y, m, d;
                util->decodeDate(read<ISC_DATE>(data), &y, &m, &d);
                v.text = dateText(y, m, d);
                break;
            }
            case SQL_TYPE_TIME: {
                unsigned h, mi, s, f;
                // The fraction f is decoded but left out of the text, which ends at whole seconds.
                util->decodeTime(read<ISC_TIME>(data), &h, &mi, &s, &f);
                v.text = timeText(h, mi, s);
                break;
            }
            case SQL_TIMESTAMP: {
                const ISC_TIMESTAMP ts = read<ISC_TIMESTAMP>(data);
                unsigned y, m, d, h, mi, s, f;
                util->decodeDate(ts.timestamp_date, &y, &m, &d);
                util->decodeTime(ts.timestamp_time, &h, &mi, &s, &f);
                v.text = dateText(y, m, d) + " " + timeText(h, mi, s);
                break;
            }
            case SQL_BLOB: {
                ISC_QUAD id = read<ISC_QUAD>(data);
                IBlob* blob = connection_->attachment()->openBlob(&st, connection_->transaction(), &id, 0, nullptr);
                std::string bytes;
                try {
                    char chunk[32768];
                    for (;;) {
                        // Each turn appends what was delivered, up to 32768 bytes, until the blob
                        // reports no more data.
                        unsigned got = 0;
                        const int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
                        if (r == IStatus::RESULT_NO_DATA)
                            break;
                        bytes.append(chunk, got);
                    }
                    blob->close(&st);
                } catch (const FbException&) {
                    blob->release();
                    throw;
                }
                v.bytes = bytes;
                // Only subtype 1 is given text; other blobs are found in bytes alone.
                if (column.subType == 1)
                    v.text = binaryText ? bytes : Win1252::toUtf8(bytes);
                break;
            }
            default: break;
            }
            // Whole and scaled numbers get all three forms. A stored 12345 with scale -2 has
            // integer 12345, text "123.45" and real 123.45, so integer remains the unscaled
            // number.
            if (type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64) {
                v.text = scaledText(v.integer, scale);
                v.real = scale < 0 ? static_cast<double>(v.integer) / std::pow(10.0, -scale)
                                   : static_cast<double>(v.integer);
            }
        }
    } catch (const FbException& e) {
        if (connection_)
            connection_->failed(e);
        FbError::raise(e);
    }
}

} // namespace vx
