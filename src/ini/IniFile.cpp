/*
 * Gives access to single settings in an INI file without holding its contents: each read, lookup
 * or write loads and parses the file again, so changes made elsewhere are seen. A write checks the
 * names and value first, then changes one value in the parsed text and replaces the whole file.
 */
#include "ini/IniFile.h"
#include "core/Errors.h"
#include "ini/FileNameLookup.h"
#include "ini/IniText.h"
#include "ini/SettingsFileBytes.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vx {

namespace {
bool hasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

IniText load(const QString& path)
{
    return IniText::parse(SettingsFileBytes::read(path));
}
} // namespace

IniFile::IniFile(QString path)
    : path_(std::move(path))
{}

IniFile IniFile::inFolder(const QString& folder, const QString& fileName)
{
    return IniFile(FileNameLookup::find(folder, fileName));
}

bool IniFile::exists() const
{
    return QFileInfo(path_).isFile();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    IniText ini = load(path_);
    int k = ini.findKey(section, key);
    // The default stands in only for a missing key; a key present with an empty value does not get
    // it.
    if (k < 0)
        return defaultValue;
    return IniText::unquote(ini.lines[static_cast<size_t>(k)].value);
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return load(path_).findKey(section, key) >= 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) const
{
    const QString where = QStringLiteral(" (arquivo ") + path_ + QStringLiteral(")");
    // Rejects names that would not read back the same: a "]" would end the section header early,
    // and a key "a=b" would be read as key "a".
    if (section.trimmed().isEmpty() || hasLineBreak(section) || section.contains(QLatin1Char(']')))
        throw AppError(
            (QStringLiteral("Nome de seção inválido: \"") + section + QStringLiteral("\"") + where).toStdString());
    if (key.trimmed().isEmpty() || hasLineBreak(key) || key.contains(QLatin1Char('='))
        || key.trimmed().startsWith(QLatin1Char('[')) || key.trimmed().startsWith(QLatin1Char(';')))
        throw AppError(
            (QStringLiteral("Nome de chave inválido: \"") + key + QStringLiteral("\"") + where).toStdString());
    if (hasLineBreak(value))
        throw AppError(
            (QStringLiteral("O valor da chave \"") + key + QStringLiteral("\" não pode conter quebra de linha") + where)
                .toStdString());

    QByteArray old;
    if (QFileInfo::exists(path_)) {
        old = SettingsFileBytes::read(path_);
        // An empty result may mean the file could not be read; going on would replace its contents
        // with this one key.
        if (old.isEmpty() && !QFileInfo(path_).isReadable())
            throw AppError((QStringLiteral("Não foi possível ler o arquivo: ") + path_).toStdString());
    }
    IniText ini = IniText::parse(old);
    ini.setValue(section, key, value);

    // The data goes to a temporary file that takes the old one's place at commit, so a failed
    // write leaves the earlier settings intact.
    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly) || out.write(ini.serialize()) < 0 || !out.commit())
        throw AppError((QStringLiteral("Não foi possível gravar o arquivo: ") + path_).toStdString());
}

} // namespace vx
