#pragma once
// The entity a comparison is made for, as the engine asks about it: the
// exercise year its files must belong to, and what the printed analyses show
// of it in their header.
#include <QByteArray>
#include <QString>

namespace vx {

class EntitySource {
public:
    // What a report's header shows of the entity.
    struct Header {
        QString name;    // CLNT1
        QString address; // ENDERE
        QString cnpj;    // CGC
        QByteArray logo; // image data; empty when the entity has none
    };

    virtual ~EntitySource();

    // The exercise year the entity works in (CADCLI's MEXER), read afresh at
    // every call: the year may change between two files.
    virtual QString exerciseYear() = 0;
    // Ends the work in progress on the entity's data without keeping it (a
    // file of another year is refused).
    virtual void rollBack() = 0;
    // The entity's name, address, CNPJ and logo, as they are now.
    virtual Header reportHeader() = 0;
};

} // namespace vx
