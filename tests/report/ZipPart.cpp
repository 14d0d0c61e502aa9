/*
 * Takes one named part out of a ZIP package held whole in memory. zipPart finds the end record
 * from the back, walks the central directory to the name, and follows its offset to the data,
 * which inflated unpacks when compressed. A failure at any step gives empty bytes, the same as an
 * empty part.
 */
#include "report/ZipPart.h"
#include <QFile>
#include <cstdint>
#include <zlib.h>

namespace vx::test {

namespace {

std::uint32_t le16(const QByteArray& b, qsizetype at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}

// The low half comes first: bytes 50 4B 05 06 give 0x06054B50.
std::uint32_t le32(const QByteArray& b, qsizetype at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

QByteArray inflated(const QByteArray& packed, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    z_stream z{};
    // Negative window bits mean raw deflate data, since ZIP entries carry no zlib header.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int r = inflate(&z, Z_FINISH);
    // A short or overlong result counts as failure.
    const bool whole = r == Z_STREAM_END && z.total_out == uLong(size);
    inflateEnd(&z);
    return whole ? out : QByteArray();
}

} // namespace

QByteArray zipPart(const QString& package, const QString& part)
{
    QFile file(package);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = file.readAll();
    // The end of the central directory: 22 bytes and a comment of at most 64 KB.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && end >= zip.size() - 22 - 65535 && le32(zip, end) != 0x06054b50u)
        --end;
    if (end < 0 || le32(zip, end) != 0x06054b50u)
        return {};
    const std::uint32_t entries = le16(zip, end + 10);
    qsizetype at = le32(zip, end + 16);
    const QByteArray name = part.toUtf8();
    for (std::uint32_t n = 0; n < entries; ++n) {
        if (at + 46 > end || le32(zip, at) != 0x02014b50u)
            return {};
        const std::uint32_t method = le16(zip, at + 10);
        const qsizetype packedSize = le32(zip, at + 20);
        const qsizetype size = le32(zip, at + 24);
        const qsizetype nameSize = le16(zip, at + 28);
        const qsizetype local = le32(zip, at + 42);
        if (zip.mid(at + 46, nameSize) == name) {
            if (local + 30 > end || le32(zip, local) != 0x04034b50u)
                return {};
            // The local header's own lengths are used, as its extra field may differ from the
            // directory's.
            const qsizetype data = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
            if (data + packedSize > end)
                return {};
            const QByteArray packed = zip.mid(data, packedSize);
            if (method == 0)
                return packed;
            return method == 8 ? inflated(packed, size) : QByteArray();
        }
        // A 24-byte name without extra field or comment moves on 70 bytes.
        at += 46 + nameSize + le16(zip, at + 30) + le16(zip, at + 32);
    }
    return {};
}

} // namespace vx::test
