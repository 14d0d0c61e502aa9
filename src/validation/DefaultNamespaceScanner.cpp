/*
 * Extracts a namespace by scanning bytes, without parsing any XML. It searches for the word, skips
 * two characters, then collects the value. This state lives outside the read loop, so a word or
 * value split between two reads is still found whole. The first occurrence decides the result, and
 * a file without one gives an empty text.
 */
#include "validation/DefaultNamespaceScanner.h"
#include "core/Errors.h"
#include <QFile>
#include <QFileInfo>
#include <string>

namespace vx {

namespace {
// Longest value kept: a namespace is a short text; a broken file without a
// closing quote must not fill the memory.
constexpr size_t kMaxValue = 4096;

char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

QString decode(const std::string& bytes)
{
    // Bytes that are not valid UTF-8 decode to replacement characters; the whole value is then
    // read as Latin-1, which has a character for every byte.
    const QString utf8 = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (!utf8.contains(QChar::ReplacementCharacter))
        return utf8;
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
} // namespace

QString DefaultNamespaceScanner::scan(const QString& path)
{
    const QFileInfo info(path);
    // A path that does not exist passes here and fails at the open below, whose message carries
    // the reason.
    if (info.exists() && !info.isFile())
        throw AppError(("Não foi possível ler o arquivo " + path + ": não é um arquivo comum.").toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(("Não foi possível abrir o arquivo " + path + ": " + file.errorString()).toStdString());

    static const char kWord[] = "XMLNS";
    enum class State { Searching, Skipping, Value } state = State::Searching;
    int matched = 0; // letters of "XMLNS" matched so far on this line
    int toSkip = 0;  // the equals sign and the opening quote
    std::string value;
    char buf[65536];
    for (;;) {
        const qint64 n = file.read(buf, sizeof buf);
        if (n < 0)
            throw AppError(("Erro ao ler o arquivo " + path + ": " + file.errorString()).toStdString());
        if (n == 0)
            break;
        for (qint64 i = 0; i < n; ++i) {
            const char c = buf[i];
            switch (state) {
            case State::Searching:
                if (isLineBreak(c)) {
                    matched = 0;
                } else if (upperAscii(c) == kWord[matched]) {
                    if (++matched == 5) {
                        state = State::Skipping;
                        toSkip = 2;
                    }
                } else {
                    // The character that broke the match may itself start the word: in "xxmlns"
                    // the second x counts as the first letter again.
                    matched = upperAscii(c) == kWord[0] ? 1 : 0;
                }
                break;
            case State::Skipping:
                if (isLineBreak(c))
                    return QString(); // the line ends before the value starts
                if (--toSkip == 0)
                    state = State::Value;
                break;
            case State::Value:
                if (c == '"' || isLineBreak(c) || value.size() >= kMaxValue)
                    return decode(value);
                value += c;
                break;
            }
        }
    }
    // The file may end inside the value, which is then returned without a closing quote.
    return state == State::Value ? decode(value) : QString();
}

} // namespace vx
