/*
 * Supports report tests at both ends: feeding rows into a report and reading the finished PDF back
 * as text. A RowTable hands out a ReportSource whose callbacks move the table's cursor, and
 * value() then reads whichever row the cursor stands on. Those callbacks hold the table's address,
 * so the table must stay alive and unmoved while the source is in use.
 */
#include "report/ReportTestSupport.h"
#include <QGuiApplication>
#include <QProcess>

namespace vx::test {

void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    // QGuiApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "test_report";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

QString pdfText(const QString& path, int page)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The final dash sends the text to standard output, where it is read below.
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPageCount(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QString RowTable::value(const QString& column) const
{
    const qsizetype c = columns_.indexOf(column);
    // A cursor outside the rows or an unknown column gives an empty string.
    if (current_ < 0 || current_ >= int(rows_.size()) || c < 0)
        return {};
    return rows_[size_t(current_)].value(c);
}

ReportSource RowTable::source(const QString& groupColumn)
{
    ReportSource s;
    s.rowCount = [this] { return int(rows_.size()); };
    s.moveTo = [this](int i) { current_ = i; };
    if (!groupColumn.isEmpty())
        s.groupKey = [this, groupColumn] { return value(groupColumn); };
    return s;
}

ReportItem textItem(double left, double top, double width, std::function<QString()> value, int pointSize)
{
    ReportItem it;
    it.kind = ReportItem::Kind::Text;
    // The box height follows the font: 8 points gives 8 * 0.3528 * 1.35, about 3.81 mm.
    it.mm = QRectF(left, top, width, pointSize * 0.3528 * 1.35);
    it.font = QFont(QStringLiteral("Arial"));
    it.font.setPointSize(pointSize);
    it.value = std::move(value);
    return it;
}

} // namespace vx::test
