/*
 * Reads a settings file through the bounded reader and turns its outcome into bytes or a
 * Portuguese error. A missing file gives an empty array, the same as an empty file, so callers
 * cannot tell the two apart here.
 */
#include "ini/SettingsFileBytes.h"
#include "core/Errors.h"
#include "os/BoundedFileRead.h"
#include "os/Paths.h"

namespace vx {

namespace {

[[noreturn]] void notRegular(const QString& path)
{
    throw AppError((QStringLiteral("O arquivo de configuração ") + path
                    + QStringLiteral(" não é um arquivo comum (pasta, dispositivo ou canal); corrija-o ou "
                                     "substitua-o por um arquivo de texto."))
                       .toStdString());
}

[[noreturn]] void tooLarge(const QString& path)
{
    throw AppError((QStringLiteral("O arquivo de configuração ") + path
                    + QStringLiteral(" é grande demais (mais de 1 MB) para ser um arquivo de configuração."))
                       .toStdString());
}

} // namespace

QByteArray SettingsFileBytes::read(const QString& path)
{
    std::string bytes;
    switch (os::readBoundedFile(os::fsPath(path.toStdU16String()), maxBytes, bytes)) {
    case os::BoundedRead::Read: return QByteArray(bytes.data(), qsizetype(bytes.size()));
    case os::BoundedRead::Missing: return {};
    // Both helpers are noreturn and throw, so this case does not fall through into the next one.
    case os::BoundedRead::NotRegular: notRegular(path);
    case os::BoundedRead::TooLarge: tooLarge(path);
    }
    return {};
}

} // namespace vx
