/*
 * Reads a whole settings file into memory in two variants, one on POSIX calls and one on Qt for
 * Windows. Both return empty bytes when the file cannot be opened, throw for something that is not
 * a regular file, and check the size twice: once as reported beforehand and once on the bytes
 * actually read.
 */
#include "ini/SettingsFileBytes.h"
#include "core/Errors.h"
#include <QFile>
#include <QFileInfo>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

#ifndef _WIN32

QByteArray SettingsFileBytes::read(const QString& path)
{
    // Opened without waiting (a named pipe with no writer would block the
    // open itself), then checked on the open file, so that what is read is
    // what was checked.
    const QByteArray native = QFile::encodeName(path);
    int fd = -1;
    do {
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return {};
    // Closes the descriptor on each way out from here, including the exceptions thrown by
    // notRegular and tooLarge.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        notRegular(path);
    if (st.st_size > maxBytes)
        tooLarge(path);

    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // A failed read drops the bytes gathered so far, so the caller gets an empty result
            // rather than part of a file.
            return {};
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
        if (bytes.size() > maxBytes) // grew while being read
            tooLarge(path);
    }
    return bytes;
}

#else

QByteArray SettingsFileBytes::read(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (!info.isFile())
        notRegular(path);
    if (info.size() > maxBytes)
        tooLarge(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // One byte past the limit is asked for, so 1,048,576 bytes pass and 1,048,577 show that the
    // file is too large.
    QByteArray bytes = f.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        tooLarge(path);
    return bytes;
}

#endif

} // namespace vx
