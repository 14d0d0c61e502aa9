#include "report/ReportTestSupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

namespace vx::test {

void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_report";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    // The reports are set in Arial and Times New Roman, which Windows has.
    // Where they are missing (Linux, Wine) their metric twins stand in, as
    // fontconfig has them on Linux, so the widths the tests measure are theirs.
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")});
}

namespace {

// Runs one of poppler's tools (found by the build: VERIXAN_PDFTOTEXT, ...) on
// the PDF at `path` and gives what it printed. The tool runs under the shell
// in the PDF's folder, is given the file's name only and prints into a file
// there; a second file says it has ended. So the Windows test programs, run
// under Wine, use the same Linux tools: Wine starts a Linux program, but
// gives it no Windows path, no pipe of the test's and no process to wait for.
QByteArray runPdfTool(const QString& tool, const QStringList& before, const QString& path, const QStringList& after)
{
    const QFileInfo pdf(path);
    QDir folder = pdf.absoluteDir();
    const QString out = pdf.fileName() + QStringLiteral(".poppler-%1").arg(QCoreApplication::applicationPid());
    const QString ended = out + QStringLiteral(".ended");
    const QStringList args =
        QStringList{QStringLiteral("-c"), QStringLiteral("out=$1; shift; \"$@\" > \"$out\"; : > \"$out.ended\""),
                    QStringLiteral("sh"), out, tool}
        << before << pdf.fileName() << after;
    if (!QProcess::startDetached(QStringLiteral(VERIXAN_SHELL), args, folder.absolutePath()))
        return {};
    QElapsedTimer waited;
    waited.start();
    while (!folder.exists(ended) && waited.elapsed() < 60000)
        QThread::msleep(20);
    QFile file(folder.filePath(out));
    const QByteArray printed = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    folder.remove(out);
    folder.remove(ended);
    return printed;
}

} // namespace

QString pdfText(const QString& path, int page)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return QString::fromUtf8(runPdfTool(QStringLiteral(VERIXAN_PDFTOTEXT), args, path, {QStringLiteral("-")}));
}

int pdfPageCount(const QString& path)
{
    const QString out = QString::fromUtf8(runPdfTool(QStringLiteral(VERIXAN_PDFINFO), {}, path, {}));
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
