/*
 * Splits the bytes of an INI file into lines and joins them again, so that an edit touches only
 * the lines it changes. parse settles the encoding first, then cuts the decoded text at line feeds
 * and lets makeLine classify each piece. The lookups use the trimmed names stored there, while
 * serialize reads only text and ending, so a change to name or value alone would not reach the
 * file.
 */
#include "ini/IniText.h"
#include "core/Win1252.h"

namespace vx {

namespace {
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A carriage return is dropped only at the end: a last line without a line feed, or one ending in
// two carriage returns, still carries one in its text.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && (isBlank(s.at(e - 1)) || s.at(e - 1) == QLatin1Char('\r')))
        --e;
    return s.mid(b, e - b);
}

const QByteArray kBom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LE("\xFF\xFE", 2);
const QByteArray kUtf16BE("\xFE\xFF", 2);

QString fromUtf16(const QByteArray& bytes, bool littleEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        // Without the unsigned cast a byte such as 0xE9 could be negative, and its sign bits would
        // spill into the other half.
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        text.append(QChar(littleEndian ? char16_t(a | (b << 8)) : char16_t((a << 8) | b)));
    }
    return text;
}

// The byte-order mark goes first because parse recognises UTF-16 by it. Code units are copied one
// at a time, so surrogate pairs pass through unchanged.
QByteArray toUtf16(const QString& text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? kUtf16LE : kUtf16BE;
    bytes.reserve(2 + text.size() * 2);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}
} // namespace

IniText::Line IniText::makeLine(const QString& text, const QString& ending)
{
    Line line;
    line.text = text;
    line.ending = ending;
    const QString t = trimBlanks(text);
    if (t.startsWith(QLatin1Char('['))) {
        qsizetype close = t.indexOf(QLatin1Char(']'));
        line.isSection = true;
        // Text after the bracket is ignored, and without a bracket the rest of the line is the
        // name: "[ Geral ] x" and "[Geral" both give "Geral".
        line.name = trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
    } else if (!t.startsWith(QLatin1Char(';'))) {
        qsizetype eq = t.indexOf(QLatin1Char('='));
        // A line that starts with the equals sign has no name and stays plain text. Only the first
        // sign splits: "a=b=c" is key "a" with value "b=c".
        if (eq > 0) {
            line.isKey = true;
            line.name = trimBlanks(t.left(eq));
            line.value = trimBlanks(t.mid(eq + 1));
        }
    }
    return line;
}

IniText IniText::parse(const QByteArray& bytes)
{
    IniText ini;
    QString text;
    if (bytes.startsWith(kBom)) {
        ini.encoding = Encoding::Utf8WithBom;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith(kUtf16LE) || bytes.startsWith(kUtf16BE)) {
        const bool little = bytes.startsWith(kUtf16LE);
        ini.encoding = little ? Encoding::Utf16LE : Encoding::Utf16BE;
        text = fromUtf16(bytes.mid(2), little);
    } else {
        std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
        bool ascii = true;
        for (char c : view)
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        // Pure ASCII bytes are the same in both encodings, so they count as WIN1252, and an
        // accented value added later is written in that code page.
        if (!ascii && Win1252::isValidUtf8(view)) {
            ini.encoding = Encoding::Utf8;
            text = QString::fromUtf8(bytes);
        } else {
            ini.encoding = Encoding::Win1252;
            text = Win1252::decode(bytes);
        }
    }
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype nl = text.indexOf(QLatin1Char('\n'), start);
        if (nl < 0) {
            ini.lines.push_back(makeLine(text.mid(start), QString()));
            break;
        }
        qsizetype end = nl;
        QString ending = QStringLiteral("\n");
        if (end > start && text.at(end - 1) == QLatin1Char('\r')) {
            --end;
            ending = QStringLiteral("\r\n");
        }
        ini.lines.push_back(makeLine(text.mid(start, end - start), ending));
        start = nl + 1;
    }
    return ini;
}

QByteArray IniText::serialize() const
{
    QString text;
    for (const Line& l : lines)
        text += l.text + l.ending;
    switch (encoding) {
    case Encoding::Utf8WithBom: return kBom + text.toUtf8();
    case Encoding::Utf8: return text.toUtf8();
    case Encoding::Utf16LE: return toUtf16(text, true);
    case Encoding::Utf16BE: return toUtf16(text, false);
    case Encoding::Win1252: break;
    }
    bool lossless = true;
    QByteArray bytes = Win1252::encode(text, &lossless);
    // A character the code page lacks would be lost: store the file as UTF-8
    // instead, which this reader recognises.
    return lossless ? bytes : text.toUtf8();
}

int IniText::findSection(const QString& section) const
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].isSection && lines[i].name.compare(trimBlanks(section), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int IniText::findKey(const QString& section, const QString& key) const
{
    int s = findSection(section);
    if (s < 0)
        return -1;
    const QString wanted = trimBlanks(key);
    // Stops at the next header, so keys under a second section of the same name are not found.
    for (size_t i = static_cast<size_t>(s) + 1; i < lines.size() && !lines[i].isSection; ++i)
        if (lines[i].isKey && lines[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QString IniText::newLine() const
{
    for (const Line& l : lines)
        if (!l.ending.isEmpty())
            return l.ending;
    return QStringLiteral("\r\n");
}

void IniText::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString nl = newLine();
    int k = findKey(section, key);
    if (k >= 0) {
        Line& l = lines[static_cast<size_t>(k)];
        // The stored name keeps the file's spelling of the key, and going through makeLine keeps
        // text, name and value in step.
        l = makeLine(l.name + QLatin1Char('=') + value, l.ending);
        return;
    }
    int s = findSection(section);
    if (s >= 0) {
        // After the section's last key, before any blank lines that follow it.
        size_t at = static_cast<size_t>(s) + 1;
        // Comment lines count as content here. With the header at 0, a key at 1, a blank line at 2
        // and the next header at 3, the new line goes in at 2.
        for (size_t i = at; i < lines.size() && !lines[i].isSection; ++i)
            if (!trimBlanks(lines[i].text).isEmpty())
                at = i + 1;
        // The text's last line may have no ending; the new key would then run on in that same
        // line.
        if (at > 0 && lines[at - 1].ending.isEmpty())
            lines[at - 1].ending = nl;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     makeLine(trimBlanks(key) + QLatin1Char('=') + value, nl));
        return;
    }
    if (!lines.empty() && lines.back().ending.isEmpty()) {
        if (lines.back().text.isEmpty())
            lines.pop_back();
        else
            lines.back().ending = nl;
    }
    lines.push_back(makeLine(QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']'), nl));
    lines.push_back(makeLine(trimBlanks(key) + QLatin1Char('=') + value, nl));
}

QString IniText::unquote(const QString& value)
{
    // Two characters are needed, or a lone quote would match itself as both first and last.
    if (value.size() >= 2) {
        QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace vx
