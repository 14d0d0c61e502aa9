/*
 * Walks a ZIP package from its tail to its parts and stops at the first mismatch. The end record
 * gives the place of the central directory, each directory entry leads to a local header, and the
 * part's data are then streamed in pieces through inflate, CRC-32 and, for XML parts, an XML
 * reader. Both public calls share this one pass, so fetching a single part also checks all the
 * others. Built without the XLSX writer, the same calls answer without opening a file.
 */
#include "report/XlsxPackageCheck.h"
#ifdef VERIXAN_HAVE_XLSX
#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>
#include <cstdint>
#include <zlib.h>
#endif

namespace vx {

#ifndef VERIXAN_HAVE_XLSX

QString XlsxPackageCheck::problem(const QString&)
{
    // No check is made in this build; the empty text is the same answer a whole package gets.
    return {};
}

std::optional<QByteArray> XlsxPackageCheck::part(const QString&, const QString&)
{
    return std::nullopt;
}

#else

namespace {

std::uint32_t le16(const char* p)
{
    // The bytes go through uint8_t first because a signed char of 0x80 or more would otherwise
    // spread its sign into the upper bits. Bytes 50 4B give 0x4B50.
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8;
}

std::uint32_t le32(const char* p)
{
    return le16(p) | le16(p + 2) << 16;
}

// An XML part given piece by piece: whole when its root element closed and
// nothing malformed came before the end of the data.
class XmlPartCheck {
public:
    void add(const QByteArray& bytes)
    {
        reader_.addData(bytes);
        while (!reader_.atEnd()) {
            const QXmlStreamReader::TokenType t = reader_.readNext();
            if (t == QXmlStreamReader::StartElement)
                ++depth_;
            else if (t == QXmlStreamReader::EndElement && --depth_ == 0)
                rootClosed_ = true;
        }
        // Running out of data is expected between pieces: the reader reports a premature end and
        // resumes at the next addData. Any other error is final. A part cut short is caught by
        // whole(), since its root never closed.
        if (reader_.hasError() && reader_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            malformed_ = true;
    }
    bool whole() const { return rootClosed_ && !malformed_; }

private:
    QXmlStreamReader reader_;
    int depth_ = 0;
    bool rootClosed_ = false;
    bool malformed_ = false;
};

const QString kIncomplete = QStringLiteral("a planilha gravada ficou incompleta");

} // namespace

QString XlsxPackageCheck::problem(const QString& path)
{
    return readThrough(path, {}, nullptr, nullptr);
}

std::optional<QByteArray> XlsxPackageCheck::part(const QString& path, const QString& name)
{
    QByteArray bytes;
    bool found = false;
    // The bytes are gathered while the pass is still running, so they count only once the entire
    // package has passed.
    if (!readThrough(path, name, &bytes, &found).isEmpty() || !found)
        return std::nullopt;
    return bytes;
}

QString XlsxPackageCheck::readThrough(const QString& path, const QString& wanted, QByteArray* wantedBytes, bool* found)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("a planilha gravada não pôde ser lida de volta (%1)").arg(file.errorString());
    const qint64 size = file.size();
    // The end of the central directory: 22 bytes, then a comment of at most 64 KB.
    const qint64 tailSize = std::min<qint64>(size, 22 + 65535);
    if (tailSize < 22 || !file.seek(size - tailSize))
        return kIncomplete;
    const QByteArray tail = file.read(tailSize);
    qint64 end = -1;
    for (qint64 i = tail.size() - 22; i >= 0; --i) {
        // The search runs backwards, and the comment length must reach exactly to the end of the
        // file, so a chance signature inside other data is not taken for the end record.
        if (le32(tail.constData() + i) == 0x06054b50u && i + 22 + le16(tail.constData() + i + 20) == tail.size()) {
            end = i;
            break;
        }
    }
    if (end < 0)
        return kIncomplete;
    const char* e = tail.constData() + end;
    const std::uint32_t entries = le16(e + 10);
    const qint64 directorySize = le32(e + 12);
    const qint64 directoryStart = le32(e + 16);
    // The directory must end exactly where the end record begins. With a file of 100000 bytes the
    // tail holds 65557, so a record at tail offset 65535 stands at 34443 + 65535 = 99978.
    if (directoryStart + directorySize != size - tailSize + end || !file.seek(directoryStart))
        return kIncomplete;
    const QByteArray directory = file.read(directorySize);
    if (directory.size() != directorySize)
        return kIncomplete;

    qint64 at = 0;
    for (std::uint32_t n = 0; n < entries; ++n) {
        if (at + 46 > directory.size() || le32(directory.constData() + at) != 0x02014b50u)
            return kIncomplete;
        const char* d = directory.constData() + at;
        const std::uint32_t method = le16(d + 10);
        const std::uint32_t crc = le32(d + 16);
        const qint64 packed = le32(d + 20);
        const qint64 unpacked = le32(d + 24);
        const qint64 nameSize = le16(d + 28);
        const qint64 localStart = le32(d + 42);
        // An entry is 46 fixed bytes followed by name, extra field and comment, each of variable
        // length.
        const qint64 next = at + 46 + nameSize + le16(d + 30) + le16(d + 32);
        if (next > directory.size())
            return kIncomplete;
        const QString name = QString::fromUtf8(d + 46, nameSize);
        at = next;
        QByteArray* keep = wantedBytes && !wanted.isEmpty() && name == wanted ? wantedBytes : nullptr;
        if (keep && found)
            *found = true;

        QByteArray local;
        if (!file.seek(localStart) || (local = file.read(30)).size() != 30 || le32(local.constData()) != 0x04034b50u)
            return kIncomplete;
        // The local header has its own name and extra lengths, and the extra field may differ from
        // the directory's, so the data start is worked out from these.
        const qint64 dataStart = localStart + 30 + le16(local.constData() + 26) + le16(local.constData() + 28);
        if (dataStart + packed > directoryStart || !file.seek(dataStart) || (method != 0 && method != 8))
            return kIncomplete;

        const bool xml = name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels"));
        XmlPartCheck part;
        z_stream z{};
        // Negative window bits select raw deflate, as ZIP stores it, without a zlib header.
        if (method == 8 && inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return kIncomplete;
        // Releases the inflate state on every way out of this round, early returns included;
        // stored parts never set one up.
        struct InflateEnd {
            z_stream& z;
            bool on;
            ~InflateEnd()
            {
                if (on)
                    inflateEnd(&z);
            }
        } endInflate{z, method == 8};
        uLong sum = crc32(0, nullptr, 0);
        qint64 produced = 0;
        qint64 left = packed;
        // Stored data carry no end marker, so only the size and checksum decide for them.
        bool streamEnd = method == 0;
        QByteArray out(1 << 16, Qt::Uninitialized);
        while (left > 0) {
            const QByteArray in = file.read(std::min<qint64>(left, 1 << 16));
            if (in.isEmpty())
                return kIncomplete;
            left -= in.size();
            if (method == 0) {
                sum = crc32(sum, reinterpret_cast<const Bytef*>(in.constData()), uInt(in.size()));
                produced += in.size();
                if (xml)
                    part.add(in);
                if (keep)
                    keep->append(in);
                continue;
            }
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
            z.avail_in = uInt(in.size());
            // Inflate until this piece is used up and no output is pending.
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = uInt(out.size());
                const int r = inflate(&z, Z_NO_FLUSH);
                // Not an error: the last output filled the buffer exactly and nothing was pending,
                // so more input is needed.
                if (r == Z_BUF_ERROR && z.avail_in == 0)
                    break;
                if (r != Z_OK && r != Z_STREAM_END)
                    return kIncomplete;
                const qint64 got = out.size() - qint64(z.avail_out);
                sum = crc32(sum, reinterpret_cast<const Bytef*>(out.constData()), uInt(got));
                produced += got;
                if (xml)
                    part.add(QByteArray(out.constData(), got));
                if (keep)
                    keep->append(out.constData(), got);
                streamEnd = r == Z_STREAM_END;
            } while (!streamEnd && (z.avail_in > 0 || z.avail_out == 0));
        }
        if (!streamEnd || produced != unpacked || sum != crc || (xml && !part.whole()))
            return kIncomplete;
    }
    return {};
}

#endif

} // namespace vx
