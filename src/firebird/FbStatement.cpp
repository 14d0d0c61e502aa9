/*
 * Prepares one SELECT, describes its columns and runs it with typed parameters. prepare() obtains
 * the handle, the metadata and a column layout, and must come before fields() and execute(). Each
 * execute() packs the parameters into a message, opens a cursor and hands it to a new FbResultSet
 * that shares the layout. Statement and result set point at each other while the cursor is open,
 * so either can be destroyed first. Once release() has run, the handle is gone and execute()
 * raises an error.
 */
#include "firebird/FbStatement.h"
#include "core/Errors.h"
#include "core/Win1252.h"
#include "firebird/FbConnection.h"
#include "firebird/FbError.h"
#include "firebird/FbResultSet.h"
#include "firebird/FbStatus.h"
#include <cstring>

using namespace Firebird;

namespace vx {

namespace {
// The lowest bit of a Firebird type only says that nulls are possible, so it is masked off first.
// Integer types with a negative scale hold decimals: SQL_LONG with scale -2 is Numeric, with scale
// 0 Integer.
FbType typeOf(unsigned sqlType, int scale, int subType)
{
    switch (sqlType & ~1u) {
    case SQL_TEXT: return FbType::FixedText;
    case SQL_VARYING: return FbType::Text;
    case SQL_SHORT: return scale < 0 ? FbType::Numeric : FbType::SmallInt;
    case SQL_LONG: return scale < 0 ? FbType::Numeric : FbType::Integer;
    case SQL_INT64: return scale < 0 ? FbType::Numeric : FbType::BigInt;
    case SQL_FLOAT: return FbType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return FbType::Double;
    case SQL_TYPE_DATE: return FbType::Date;
    case SQL_TYPE_TIME: return FbType::Time;
    case SQL_TIMESTAMP: return FbType::Timestamp;
    case SQL_BOOLEAN: return FbType::Boolean;
    case SQL_BLOB: return subType == 1 ? FbType::TextBlob : FbType::BinaryBlob;
    default: return FbType::Other;
    }
}

// Gives the divisor that turns a column's byte length into characters.
int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case 3: return 3;  // UNICODE_FSS
    case 4: return 4;  // UTF8
    default: return 1; // WIN1252 and the other single-byte sets, NONE, OCTETS
    }
}

std::string trimmedRight(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
} // namespace

FbStatement::FbStatement(FbConnection& connection, std::string sql)
    : connection_(&connection)
    , sql_(std::move(sql))
{}

FbStatement::~FbStatement()
{
    // Leaves the connection's set first, because release() clears connection_. After a release()
    // made earlier there is no connection left to tell.
    if (connection_)
        connection_->statements_.erase(this);
    release();
}

void FbStatement::release()
{
    // A cursor still open keeps the statement's handle and frees it when it closes.
    if (openCursor_) {
        openCursor_->orphan_ = statement_;
        openCursor_->statement_ = nullptr;
        openCursor_ = nullptr;
        // With the handle cleared, the block further down does not free it under the open cursor.
        statement_ = nullptr;
    }
    if (output_) {
        output_->release();
        output_ = nullptr;
    }
    releaseInput();
    layout_.reset();
    if (input_) {
        input_->release();
        input_ = nullptr;
    }
    if (statement_) {
        FbStatus st;
        try {
            statement_->free(&st);
        } catch (const FbException&) {
            statement_->release();
        }
        statement_ = nullptr;
    }
    connection_ = nullptr;
}

void FbStatement::prepare()
{
    const std::string sqlBytes = Win1252::fromUtf8(sql_);
    ITransaction* tra = connection_->transaction();
    FbStatus st;
    try {
        statement_ =
            connection_->attachment()->prepare(&st, tra, 0, sqlBytes.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        const unsigned type = statement_->getType(&st);
        // Only the plain select type passes; SELECT ... FOR UPDATE has a type of its own and is
        // refused as well. The handle is freed here because the handler below catches FbException,
        // not DatasetError.
        if (type != isc_info_sql_stmt_select) {
            statement_->free(&st);
            statement_ = nullptr;
            connection_->endAutoTransaction();
            throw DatasetError("Somente consultas (SELECT) são aceitas: o programa não altera o banco de dados.");
        }
        output_ = statement_->getOutputMetadata(&st);
        input_ = statement_->getInputMetadata(&st);
        inputCount_ = static_cast<int>(input_->getCount(&st));
        readLayout();
    } catch (const FbException& e) {
        if (statement_) {
            statement_->release();
            statement_ = nullptr;
        }
        connection_->failed(e);
    }
    // The transaction was needed only for preparing; execute() asks the connection for one again.
    connection_->endAutoTransaction();
}

std::vector<FbFieldDef> FbStatement::fields()
{
    // The definitions are kept after the first call, so they can still be read once the statement
    // has been released.
    if (haveFields_)
        return fields_;
    if (!statement_)
        FbError::raise("A consulta não está mais preparada: a conexão foi fechada.");
    std::vector<FbFieldDef> defs;
    FbStatus st;
    try {
        const unsigned count = output_->getCount(&st);
        for (unsigned i = 0; i < count; ++i) {
            FbFieldDef f;
            f.name = Win1252::toUtf8(output_->getAlias(&st, i));
            f.relation = Win1252::toUtf8(output_->getRelation(&st, i));
            f.origin = Win1252::toUtf8(output_->getField(&st, i));
            f.scale = output_->getScale(&st, i);
            f.type = typeOf(output_->getType(&st, i), f.scale, output_->getSubType(&st, i));
            const int length = static_cast<int>(output_->getLength(&st, i));
            // Firebird reports text lengths in bytes: a UTF8 column of 40 bytes has a width of 10
            // characters.
            f.width = (f.type == FbType::Text || f.type == FbType::FixedText)
                ? length / bytesPerChar(output_->getCharSet(&st, i))
                : length;
            f.required = !output_->isNullable(&st, i);
            defs.push_back(std::move(f));
        }
    } catch (const FbException& e) {
        FbError::raise(e);
    }
    // Key flags need a real table column, so expressions keep both false. They are looked up by
    // the table's column name, not by the alias, which a query may choose freely.
    for (FbFieldDef& f : defs) {
        if (f.relation.empty() || f.origin.empty())
            continue;
        const FbConnection::KeyColumns& keys = connection_->keyColumns(f.relation);
        f.inKey = keys.primaryKey.count(f.origin) > 0;
        f.unique = keys.unique.count(f.origin) > 0;
    }
    fields_ = defs;
    haveFields_ = true;
    return defs;
}

// Checks the parameters first, then closes the earlier cursor, then sends. A wrong count or an
// unacceptable text therefore leaves a result set from an earlier run open and readable.
std::unique_ptr<FbResultSet> FbStatement::execute(const std::vector<FbParam>& params)
{
    if (!statement_)
        FbError::raise("A consulta não está mais preparada: a conexão foi fechada.");
    if (static_cast<int>(params.size()) != inputCount_)
        throw DatasetError("A consulta espera " + std::to_string(inputCount_) + " parâmetro(s) e recebeu "
                           + std::to_string(params.size()) + ".");

    // Texts in the connection's code page, checked before anything is sent.
    std::vector<std::string> texts(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        if (auto* s = std::get_if<std::string>(&params[i].value)) {
            bool lossless = true;
            texts[i] = Win1252::fromUtf8(*s, &lossless);
            if (!lossless)
                throw DatasetError("O texto \"" + *s + "\" tem caracteres que o banco de dados (WIN1252) não aceita.");
        }
    }

    // A statement handle can have one open cursor at a time. Closing goes through the result set,
    // which also clears openCursor_.
    if (openCursor_)
        openCursor_->close();

    FbStatus st;
    IMessageMetadata* inMeta = nullptr;
    try {
        if (inputCount_ > 0) {
            inMeta = inputFor(params, texts);
            // The message is sized for this set of parameters and zeroed, so a null's data bytes
            // hold nothing from an earlier run.
            inBuffer_.assign(inMeta->getMessageLength(&st), 0);
            for (size_t i = 0; i < params.size(); ++i) {
                const unsigned idx = static_cast<unsigned>(i);
                unsigned char* data = inBuffer_.data() + inMeta->getOffset(&st, idx);
                short null = 0;
                const auto& v = params[i].value;
                if (std::holds_alternative<std::string>(v)) {
                    // A varying text is a two-byte length followed by its bytes, with no
                    // terminator: "ABC" takes five bytes, the number 3 and then the letters.
                    const unsigned short len = static_cast<unsigned short>(texts[i].size());
                    std::memcpy(data, &len, sizeof len);
                    std::memcpy(data + sizeof len, texts[i].data(), texts[i].size());
                } else if (auto* n = std::get_if<std::int64_t>(&v)) {
                    std::memcpy(data, n, sizeof *n);
                } else if (auto* d = std::get_if<double>(&v)) {
                    std::memcpy(data, d, sizeof *d);
                } else {
                    // A null indicator of -1 marks the parameter as null; its data stays zero.
                    null = -1;
                }
                std::memcpy(inBuffer_.data() + inMeta->getNullOffset(&st, idx), &null, sizeof null);
            }
        }
        ITransaction* tra = connection_->transaction();
        IResultSet* cursor = statement_->openCursor(&st, tra, inMeta, inMeta ? inBuffer_.data() : nullptr, output_, 0);
        std::unique_ptr<FbResultSet> rs(new FbResultSet(*connection_, *this, cursor, output_, layout_));
        // Registers the new cursor with the connection and with this statement, so that either can
        // close it or let go of it later. FbResultSet::close() undoes both links.
        connection_->cursors_.insert(rs.get());
        openCursor_ = rs.get();
        return rs;
    } catch (const FbException& e) {
        connection_->failed(e);
    }
}

// Copies the column facts out of the metadata once, so that decoding a row needs no metadata
// calls. The list is shared with the result sets and outlives this statement if one still uses it.
void FbStatement::readLayout()
{
    FbStatus st;
    const unsigned count = output_->getCount(&st);
    auto layout = std::make_shared<std::vector<FbColumnLayout>>(count);
    for (unsigned i = 0; i < count; ++i) {
        FbColumnLayout& c = (*layout)[i];
        c.offset = output_->getOffset(&st, i);
        c.nullOffset = output_->getNullOffset(&st, i);
        // The null bit is removed so that the result set can compare with the plain type codes.
        c.type = output_->getType(&st, i) & ~1u;
        c.scale = output_->getScale(&st, i);
        c.length = output_->getLength(&st, i);
        c.charSet = output_->getCharSet(&st, i);
        c.subType = output_->getSubType(&st, i);
    }
    layout_ = std::move(layout);
}

// Builds the message description for the types actually passed, and reuses the last one when
// nothing changed. The shape holds a type and a length for each parameter: "ABC" and 7 give
// SQL_VARYING + 1, 3, SQL_INT64 + 1, 8. The result belongs to this statement, so the caller must
// not release it.
IMessageMetadata* FbStatement::inputFor(const std::vector<FbParam>& params, const std::vector<std::string>& texts)
{
    std::vector<unsigned> shape;
    shape.reserve(params.size() * 2);
    FbStatus st;
    for (size_t i = 0; i < params.size(); ++i) {
        const auto& v = params[i].value;
        if (std::holds_alternative<std::string>(v)) {
            shape.push_back(SQL_VARYING + 1);
            // An empty text still gets a length of 1, so the described field is never zero bytes
            // wide.
            shape.push_back(static_cast<unsigned>(std::max<size_t>(1, texts[i].size())));
        } else if (std::holds_alternative<std::int64_t>(v)) {
            shape.push_back(SQL_INT64 + 1);
            shape.push_back(sizeof(std::int64_t));
        } else if (std::holds_alternative<double>(v)) {
            shape.push_back(SQL_DOUBLE + 1);
            shape.push_back(sizeof(double));
        } else {
            // A null carries no type of its own, so the type the statement expects is used, with
            // the bit that allows nulls.
            shape.push_back(input_->getType(&st, static_cast<unsigned>(i)) | 1u);
            shape.push_back(0);
        }
    }
    if (lastInput_ && shape == lastInputShape_)
        return lastInput_;
    // The old description goes before the new one is built. If building fails, nothing is
    // remembered and the next call starts afresh.
    releaseInput();

    IMetadataBuilder* builder = input_->getBuilder(&st);
    try {
        for (size_t i = 0; i < params.size(); ++i) {
            const unsigned idx = static_cast<unsigned>(i);
            const unsigned type = shape[2 * i];
            builder->setType(&st, idx, type);
            if (type == SQL_VARYING + 1) {
                builder->setLength(&st, idx, shape[2 * i + 1]);
                builder->setCharSet(&st, idx, 53); // WIN1252
            } else if (type == SQL_INT64 + 1 || type == SQL_DOUBLE + 1) {
                builder->setLength(&st, idx, shape[2 * i + 1]);
                // The parameter may be declared with decimals, but the value is sent unscaled.
                // With a scale of -2 left in place, a 5 would be taken as 0.05.
                builder->setScale(&st, idx, 0);
            }
        }
        lastInput_ = builder->getMetadata(&st);
    } catch (...) {
        // The builder is released on both paths; only the metadata it produced is kept.
        builder->release();
        throw;
    }
    builder->release();
    lastInputShape_ = std::move(shape);
    return lastInput_;
}

// Clears description and shape together, as the shape is valid only for the description it was
// built with.
void FbStatement::releaseInput()
{
    if (lastInput_) {
        lastInput_->release();
        lastInput_ = nullptr;
    }
    lastInputShape_.clear();
}

} // namespace vx
