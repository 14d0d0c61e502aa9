#pragma once
// The text of an INI file split into lines, each kept exactly as it was read
// (its own line ending included), with the section and key that each line
// holds. IniFile reads and edits files through it.
#include <QByteArray>
#include <QString>
#include <vector>

namespace vx {

class IniText {
public:
    // UTF-16 files (with their byte order mark) are those Windows' own
    // editors save as "Unicode"; Windows reads and writes them as such.
    enum class Encoding { Win1252, Utf8, Utf8WithBom, Utf16LE, Utf16BE };

    struct Line {
        QString text;   // the line without its ending
        QString ending; // "\r\n", "\n" or "" (last line without one)
        bool isSection = false;
        bool isKey = false;
        QString name;  // section name or key name, trimmed
        QString value; // the key's value, trimmed (quotes kept)
    };

    static IniText parse(const QByteArray& bytes);
    QByteArray serialize() const;

    // Index of the first line that holds the key in the first section of that
    // name, or -1.
    int findKey(const QString& section, const QString& key) const;
    int findSection(const QString& section) const;
    // Sets the key's value: replaces its line in place, or adds a line at the
    // end of the section's keys, or adds the section at the end of the text.
    void setValue(const QString& section, const QString& key, const QString& value);

    // A value as Windows hands it out: one pair of matching quotes removed.
    static QString unquote(const QString& value);

    Encoding encoding = Encoding::Win1252;
    std::vector<Line> lines;

private:
    QString newLine() const;
    static Line makeLine(const QString& text, const QString& ending);
};

} // namespace vx
