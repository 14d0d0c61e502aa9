/*
 * Clears the required, key and unique flags of fields picked by name, under two switches kept in
 * one function-local static. Each getter of a switch goes through ensureRead, which parses the
 * application's own arguments if no explicit readCommandLine call came first. Both apply functions
 * ask rulesApply and then edit the caller's vector in place.
 */
#include "data/DatasetRules.h"
#include <QCoreApplication>
#include <QLocale>

namespace vx {

namespace {
struct Switches {
    bool read = false;
    bool design = false;
    bool ignoreKeys = false;
};

Switches& switches()
{
    static Switches s;
    return s;
}
} // namespace

void DatasetRules::readCommandLine(const QStringList& arguments)
{
    Switches& s = switches();
    s.design = arguments.size() > 1 && arguments.at(1) == QStringLiteral("design");
    s.ignoreKeys = arguments.size() > 2 && arguments.at(2) == QStringLiteral("ignorapk");
    s.read = true;
}

void DatasetRules::readCommandLine(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    readCommandLine(args);
}

void DatasetRules::ensureRead()
{
    // With no application object an empty list is parsed: both switches end up false and still
    // count as read.
    if (!switches().read)
        readCommandLine(QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList());
}

bool DatasetRules::designMode()
{
    ensureRead();
    return switches().design;
}

bool DatasetRules::ignoreKeys()
{
    ensureRead();
    return switches().ignoreKeys;
}

bool DatasetRules::rulesApply()
{
    // "design" alone turns the rules off; "design ignorapk" turns them on again. Without "design"
    // they apply whatever the third argument is.
    return !designMode() || ignoreKeys();
}

bool DatasetRules::isKeyName(const QString& name)
{
    return QLocale::system().toUpper(name).startsWith(QStringLiteral("PK_"), Qt::CaseSensitive);
}

bool DatasetRules::isDatabaseNameField(const QString& name)
{
    return QLocale::system().toUpper(name) == QStringLiteral("DB");
}

void DatasetRules::applyToFieldDefs(std::vector<FbFieldDef>& fields)
{
    if (!rulesApply())
        return;
    for (FbFieldDef& f : fields) {
        const QString name = QString::fromStdString(f.name);
        if (isKeyName(name) || isDatabaseNameField(name))
            f.required = false;
    }
}

void DatasetRules::applyToBinding(std::vector<FbFieldDef>& fields)
{
    if (!rulesApply())
        return;
    for (FbFieldDef& f : fields) {
        if (isKeyName(QString::fromStdString(f.name))) {
            f.inKey = false;
            f.unique = false;
        }
    }
}

} // namespace vx
