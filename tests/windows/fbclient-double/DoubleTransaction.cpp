// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleTransaction.h"
#include "DoubleErrors.h"

using namespace Firebird;

namespace fbdouble {

DoubleTransaction::DoubleTransaction(DoubleLinkPtr link)
    : link_(std::move(link))
{}

void DoubleTransaction::addRef()
{
    ++refs_;
}

int DoubleTransaction::release()
{
    // The count starts at 1, so the caller who gets a new transaction owns it. At zero the object
    // deletes itself and no member may be touched after that. The 1 returned otherwise only says
    // that the object still lives; it is not the count.
    if (--refs_ == 0) {
        delete this;
        return 0;
    }
    return 1;
}

void DoubleTransaction::end(CheckStatusWrapper* status)
{
    // On a lost link the error is reported and no reference is dropped, so the caller still holds
    // the transaction and has to release it.
    if (link_->isLost()) {
        reportConnectionLost(status, link_->host);
        return;
    }
    release();
}

void DoubleTransaction::getInfo(CheckStatusWrapper* status, unsigned, const unsigned char*, unsigned, unsigned char*)
{
    reportNotProvided(status, "ITransaction::getInfo");
}

void DoubleTransaction::prepare(CheckStatusWrapper* status, unsigned, const unsigned char*)
{
    reportNotProvided(status, "ITransaction::prepare");
}

void DoubleTransaction::commit(CheckStatusWrapper* status)
{
    end(status);
}

void DoubleTransaction::commitRetaining(CheckStatusWrapper* status)
{
    // The transaction goes on after a retaining commit, so unlike commit() this drops no
    // reference.
    if (link_->isLost())
        reportConnectionLost(status, link_->host);
}

void DoubleTransaction::rollback(CheckStatusWrapper* status)
{
    end(status);
}

void DoubleTransaction::rollbackRetaining(CheckStatusWrapper* status)
{
    if (link_->isLost())
        reportConnectionLost(status, link_->host);
}

void DoubleTransaction::disconnect(CheckStatusWrapper* status)
{
    end(status);
}

ITransaction* DoubleTransaction::join(CheckStatusWrapper* status, ITransaction*)
{
    reportNotProvided(status, "ITransaction::join");
    return nullptr;
}

ITransaction* DoubleTransaction::validate(CheckStatusWrapper*, IAttachment*)
{
    // The same object comes back without an extra reference, so the result must not be released on
    // its own.
    return this;
}

ITransaction* DoubleTransaction::enterDtc(CheckStatusWrapper* status)
{
    reportNotProvided(status, "ITransaction::enterDtc");
    return nullptr;
}

} // namespace fbdouble
