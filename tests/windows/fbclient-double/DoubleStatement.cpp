// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleStatement.h"
#include "DoubleCursor.h"
#include "DoubleErrors.h"
#include "DoubleFaults.h"
#include "DoubleMetadata.h"
#include <cstring>

using namespace Firebird;

namespace fbdouble {

namespace {
// Copies the bytes instead of casting the pointer, because a value in a message buffer need not be
// aligned for its type.
template <class T>
T get(const unsigned char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The parameter values the program wrote into its buffer, as its own
// description (made by the double's builder) lays them out.
std::vector<DoubleValue> parametersFrom(DoubleMetadata* layout, const unsigned char* buffer)
{
    // A missing layout or buffer gives an empty list. That suits a query without parameters; for
    // others the count test in openCursor() refuses it.
    std::vector<DoubleValue> values;
    if (!layout || !buffer)
        return values;
    const std::vector<DoubleColumn>& columns = layout->columns();
    for (unsigned i = 0; i < columns.size(); ++i) {
        const DoubleColumn& c = columns[i];
        const unsigned char* data = buffer + layout->offset(i);
        DoubleValue v;
        // Each parameter has its own short as null indicator, and any value but 0 means NULL. The
        // data is then not read at all.
        if (get<short>(buffer + layout->nullOffset(i)) != 0) {
            values.push_back(v);
            continue;
        }
        v.null = false;
        switch (c.type) {
        case SQL_VARYING:
            // A VARCHAR starts with its length in two bytes, and the text follows: 03 00 '1' '.'
            // '1' is read as "1.1", whatever lies after it in the buffer.
            v.text.assign(reinterpret_cast<const char*>(data + 2), get<unsigned short>(data));
            break;
        // A CHAR has no length of its own, so the full width is taken with its padding;
        // DoubleQuery::rows() ignores those blanks when it compares.
        case SQL_TEXT: v.text.assign(reinterpret_cast<const char*>(data), c.length); break;
        case SQL_SHORT: v.integer = get<std::int16_t>(data); break;
        case SQL_LONG: v.integer = get<std::int32_t>(data); break;
        case SQL_INT64: v.integer = get<std::int64_t>(data); break;
        case SQL_DOUBLE: v.real = get<double>(data); break;
        default: break;
        }
        // DoubleQuery::rows() compares texts only, so numbers get a decimal text as well: the
        // integer 7 becomes "7" and the double 1.5 becomes "1.500000".
        if (c.type != SQL_VARYING && c.type != SQL_TEXT)
            v.text = c.type == SQL_DOUBLE ? std::to_string(v.real) : std::to_string(v.integer);
        values.push_back(std::move(v));
    }
    return values;
}
} // namespace

DoubleStatement::DoubleStatement(DoubleLinkPtr link, DoubleQuery query)
    : link_(std::move(link))
    , query_(std::move(query))
{}

void DoubleStatement::addRef()
{
    ++refs_;
}

int DoubleStatement::release()
{
    // The result is 0 once the object is gone and 1 otherwise, not the number of references left.
    // After a 0 the pointer must not be used.
    if (--refs_ == 0) {
        delete this;
        return 0;
    }
    return 1;
}

void DoubleStatement::getInfo(CheckStatusWrapper* status, unsigned, const unsigned char*, unsigned, unsigned char*)
{
    reportNotProvided(status, "IStatement::getInfo");
}

unsigned DoubleStatement::getType(CheckStatusWrapper*)
{
    return query_.statementType();
}

const char* DoubleStatement::getPlan(CheckStatusWrapper* status, FB_BOOLEAN)
{
    reportNotProvided(status, "IStatement::getPlan");
    return nullptr;
}

ISC_UINT64 DoubleStatement::getAffectedRecords(CheckStatusWrapper*)
{
    // No statement that writes is ever run here, so the count is 0.
    return 0;
}

IMessageMetadata* DoubleStatement::getInputMetadata(CheckStatusWrapper*)
{
    // Each call makes a new object, which the caller has to release.
    return new DoubleMetadata(query_.parameters());
}

IMessageMetadata* DoubleStatement::getOutputMetadata(CheckStatusWrapper*)
{
    return new DoubleMetadata(query_.columns());
}

ITransaction* DoubleStatement::execute(CheckStatusWrapper* status, ITransaction*, IMessageMetadata*, void*,
                                       IMessageMetadata*, void*)
{
    reportNotProvided(status, "IStatement::execute (the program only opens cursors)");
    return nullptr;
}

IResultSet* DoubleStatement::openCursor(CheckStatusWrapper* status, ITransaction* transaction,
                                        IMessageMetadata* inMetadata, void* inBuffer, IMessageMetadata* outMetadata,
                                        unsigned)
{
    // The fault is asked for only while the link is up. Marking the link as lost before the next
    // test lets this same call report the loss.
    if (!link_->isLost() && DoubleFaults::runFails(query_.text()))
        link_->lose();
    if (link_->isLost()) {
        reportConnectionLost(status, link_->host);
        return nullptr;
    }
    if (!transaction) {
        reportRefused(status, "the test double of fbclient.dll runs a query only within a transaction");
        return nullptr;
    }
    // A writing statement can be prepared and its type read, but it stops here, before its
    // parameters are looked at.
    if (query_.statementType() != isc_info_sql_stmt_select) {
        reportNotProvided(status, "statements that write (the program only reads)");
        return nullptr;
    }
    // The descriptions come from the double itself (its statements and its builder).
    std::vector<DoubleValue> params =
        parametersFrom(static_cast<DoubleMetadata*>(inMetadata), static_cast<const unsigned char*>(inBuffer));
    // This also catches a null buffer for a query that has parameters. Without it, the filter
    // would find no value and the cursor would simply be empty.
    if (params.size() != query_.parameters().size()) {
        reportRefused(status, "the query expects " + std::to_string(query_.parameters().size())
                                  + " parameter(s), the test double of fbclient.dll received "
                                  + std::to_string(params.size()));
        return nullptr;
    }
    // Without a layout from the caller, one is built from the query's own columns. Only that one
    // is released below, since the caller's layout remains the caller's.
    DoubleMetadata* layout =
        outMetadata ? static_cast<DoubleMetadata*>(outMetadata) : new DoubleMetadata(query_.columns());
    // The rows are all worked out now, so each cursor starts with its own full result for these
    // parameters.
    IResultSet* cursor = new DoubleCursor(link_, query_.rows(params), layout);
    if (!outMetadata)
        layout->release();
    return cursor;
}

void DoubleStatement::setCursorName(CheckStatusWrapper* status, const char*)
{
    reportNotProvided(status, "IStatement::setCursorName");
}

void DoubleStatement::free(CheckStatusWrapper* status)
{
    // On a lost link the reference is kept, so the caller still has to call release(). On success
    // free() gives up the caller's reference itself, and a further release() would be one too
    // many.
    if (link_->isLost()) {
        reportConnectionLost(status, link_->host);
        return;
    }
    release();
}

unsigned DoubleStatement::getFlags(CheckStatusWrapper*)
{
    return query_.statementType() == isc_info_sql_stmt_select ? IStatement::FLAG_HAS_CURSOR : 0;
}

} // namespace fbdouble
