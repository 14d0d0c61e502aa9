// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleAttachment.h"
#include "DoubleBlob.h"
#include "DoubleErrors.h"
#include "DoubleStatement.h"
#include "DoubleTransaction.h"

using namespace Firebird;

namespace fbdouble {

DoubleAttachment::DoubleAttachment(std::string host)
    : link_(std::make_shared<DoubleLink>())
{
    link_->host = std::move(host);
}

void DoubleAttachment::addRef()
{
    ++refs_;
}

int DoubleAttachment::release()
{
    if (--refs_ == 0) {
        delete this;
        return 0;
    }
    return 1;
}

bool DoubleAttachment::lost(CheckStatusWrapper* status)
{
    if (!link_->isLost())
        return false;
    reportConnectionLost(status, link_->host);
    return true;
}

void DoubleAttachment::getInfo(CheckStatusWrapper* status, unsigned, const unsigned char*, unsigned, unsigned char*)
{
    reportNotProvided(status, "IAttachment::getInfo");
}

ITransaction* DoubleAttachment::startTransaction(CheckStatusWrapper* status, unsigned, const unsigned char*)
{
    if (lost(status))
        return nullptr;
    return new DoubleTransaction(link_);
}

ITransaction* DoubleAttachment::reconnectTransaction(CheckStatusWrapper* status, unsigned, const unsigned char*)
{
    reportNotProvided(status, "IAttachment::reconnectTransaction");
    return nullptr;
}

IRequest* DoubleAttachment::compileRequest(CheckStatusWrapper* status, unsigned, const unsigned char*)
{
    reportNotProvided(status, "IAttachment::compileRequest");
    return nullptr;
}

void DoubleAttachment::transactRequest(CheckStatusWrapper* status, ITransaction*, unsigned, const unsigned char*,
                                       unsigned, const unsigned char*, unsigned, unsigned char*)
{
    reportNotProvided(status, "IAttachment::transactRequest");
}

IBlob* DoubleAttachment::createBlob(CheckStatusWrapper* status, ITransaction*, ISC_QUAD*, unsigned,
                                    const unsigned char*)
{
    reportNotProvided(status, "IAttachment::createBlob (the program only reads)");
    return nullptr;
}

IBlob* DoubleAttachment::openBlob(CheckStatusWrapper* status, ITransaction* transaction, ISC_QUAD* id, unsigned,
                                  const unsigned char*)
{
    if (lost(status))
        return nullptr;
    std::string bytes;
    {
        std::lock_guard<std::mutex> hold(link_->mutex);
        const auto found = id ? link_->blobs.find(id->gds_quad_low) : link_->blobs.end();
        if (!transaction || found == link_->blobs.end()) {
            reportRefused(status, "the test double of fbclient.dll handed out no such blob");
            return nullptr;
        }
        bytes = found->second;
    }
    return new DoubleBlob(link_, std::move(bytes));
}

int DoubleAttachment::getSlice(CheckStatusWrapper* status, ITransaction*, ISC_QUAD*, unsigned, const unsigned char*,
                               unsigned, const unsigned char*, int, unsigned char*)
{
    reportNotProvided(status, "IAttachment::getSlice");
    return 0;
}

void DoubleAttachment::putSlice(CheckStatusWrapper* status, ITransaction*, ISC_QUAD*, unsigned, const unsigned char*,
                                unsigned, const unsigned char*, int, unsigned char*)
{
    reportNotProvided(status, "IAttachment::putSlice");
}

void DoubleAttachment::executeDyn(CheckStatusWrapper* status, ITransaction*, unsigned, const unsigned char*)
{
    reportNotProvided(status, "IAttachment::executeDyn");
}

IStatement* DoubleAttachment::prepare(CheckStatusWrapper* status, ITransaction* tra, unsigned stmtLength,
                                      const char* sqlStmt, unsigned, unsigned)
{
    if (lost(status))
        return nullptr;
    if (!tra || !sqlStmt) {
        reportRefused(status, "the test double of fbclient.dll prepares a query only within a transaction");
        return nullptr;
    }
    DoubleQuery query(stmtLength ? std::string(sqlStmt, stmtLength) : std::string(sqlStmt));
    if (!query.known()) {
        reportUnknownQuery(status, query.text());
        return nullptr;
    }
    return new DoubleStatement(link_, std::move(query));
}

ITransaction* DoubleAttachment::execute(CheckStatusWrapper* status, ITransaction*, unsigned, const char*, unsigned,
                                        IMessageMetadata*, void*, IMessageMetadata*, void*)
{
    reportNotProvided(status, "IAttachment::execute (the program prepares its queries)");
    return nullptr;
}

IResultSet* DoubleAttachment::openCursor(CheckStatusWrapper* status, ITransaction*, unsigned, const char*, unsigned,
                                         IMessageMetadata*, void*, IMessageMetadata*, const char*, unsigned)
{
    reportNotProvided(status, "IAttachment::openCursor (the program prepares its queries)");
    return nullptr;
}

IEvents* DoubleAttachment::queEvents(CheckStatusWrapper* status, IEventCallback*, unsigned, const unsigned char*)
{
    reportNotProvided(status, "IAttachment::queEvents");
    return nullptr;
}

void DoubleAttachment::cancelOperation(CheckStatusWrapper* status, int)
{
    reportNotProvided(status, "IAttachment::cancelOperation");
}

void DoubleAttachment::ping(CheckStatusWrapper* status)
{
    lost(status);
}

void DoubleAttachment::detach(CheckStatusWrapper* status)
{
    if (lost(status))
        return;
    release();
}

void DoubleAttachment::dropDatabase(CheckStatusWrapper* status)
{
    reportNotProvided(status, "IAttachment::dropDatabase (the program only reads)");
}

} // namespace fbdouble
