#pragma once
// An entity held in memory, for the engine's tests: the test database's
// entity (scripts/make-database.sh) unless the test changes it.
#include "comparison/EntitySource.h"

namespace vx::test {

class MemoryEntity : public EntitySource {
public:
    QString year = QStringLiteral("2024");
    Header header{QStringLiteral("PREF. MUNICIPAL DE SÃO JOSÉ DO VALE"), QStringLiteral("PRAÇA DA MATRIZ, 100 - CENTRO"),
                  QStringLiteral("46.523.015/0001-35"), {}};
    int rollBacks = 0;

    QString exerciseYear() override { return year; }
    void rollBack() override { ++rollBacks; }
    Header reportHeader() override { return header; }
};

} // namespace vx::test
