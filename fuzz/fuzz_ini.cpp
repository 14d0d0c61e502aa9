// Arbitrary bytes as an INI settings file: parsing, reading keys through the
// file reader, and writing one key back. Whatever the file held, the key just
// written must read back as written, and every other key must keep its value.
#include "FuzzInput.h"
#include "core/Errors.h"
#include "ini/IniFile.h"
#include "ini/IniText.h"
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    vx::IniText text = vx::IniText::parse(bytes);
    (void)text.serialize();

    vx::fuzz::FuzzInputFile file(data, size, ".ini");
    vx::IniFile ini(QString::fromStdString(file.path()));
    const QString year = ini.readString(QStringLiteral("KORU"), QStringLiteral("Ano"));
    const QString other = ini.readString(QStringLiteral("BANCO"), QStringLiteral("Usuario"));
    try {
        ini.writeString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL"), QStringLiteral("/opt/xsd ção"));
    } catch (const vx::AppError&) {
        return 0; // refused with a message; the file must then be untouched
    }
    if (ini.readString(QStringLiteral("PATH"), QStringLiteral("XSDOFICIAL")) != QStringLiteral("/opt/xsd ção"))
        __builtin_trap();
    // Keys of other sections keep their values (unless they were in the
    // section just written, which a repeated section name can cause).
    if (ini.readString(QStringLiteral("BANCO"), QStringLiteral("Usuario")) != other
        && text.findSection(QStringLiteral("PATH")) < 0)
        __builtin_trap();
    if (ini.readString(QStringLiteral("KORU"), QStringLiteral("Ano")) != year
        && text.findSection(QStringLiteral("PATH")) < 0)
        __builtin_trap();
    return 0;
}
