#include "report/SpreadsheetExport.h"
#include "core/ClassicNumericScope.h"
#include "core/Errors.h"
#include "dialogs/LongStep.h"
#include "memtable/MemTable.h"
#include "os/FilePermissions.h"
#include "os/Paths.h"
#include "report/XlsxPackageCheck.h"
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef VERIXAN_HAVE_XLSX
#include <xlsxwriter.h>
#endif

namespace vx {

namespace {

const char* const kStatusField = "SITUACAO";
const char* const kStatusDescriptionField = "DESCSITUACAO";

// Both values go into one arg() call, which fills the places in a single pass: a path that itself
// contains "%2" is kept as it is, where chained calls would put the reason inside it.
[[noreturn]] void failWrite(const QString& path, const QString& reason)
{
    throw AppError(QStringLiteral("Não foi possível gravar o arquivo: %1\r%2").arg(path, reason).toStdString());
}

// Why a file could not be written, in Portuguese, with the system's own words
// when it has any.
QString writeReason(const QFileDevice& file, bool opening)
{
    // The same error code means different things at different moments, so the caller says whether
    // it was creating the file or already writing or replacing it.
    QString reason;
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        reason = opening ? QStringLiteral("não foi possível criar o arquivo na pasta (a pasta não existe, "
                                          "é somente leitura ou não há permissão de escrita)")
                         : QStringLiteral("sem permissão para substituir o arquivo");
        break;
    case QFileDevice::RenameError:
        reason = QStringLiteral("não foi possível substituir o arquivo anterior (em uso por outro programa?)");
        break;
    default: reason = QStringLiteral("erro de escrita (disco cheio ou arquivo grande demais?)"); break;
    }
    // "Unknown error" is Qt's filler when the system gave no text, so it is left out of the
    // message.
    const QString detail = file.errorString();
    if (!detail.isEmpty() && detail != QLatin1String("Unknown error"))
        reason += QStringLiteral(" [%1]").arg(detail);
    return reason;
}

#ifdef VERIXAN_HAVE_XLSX
QString xlsxReason(lxw_error error)
{
    // Codes with the same likely cause share one message; a code not listed falls back on the
    // library's own text.
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("memória insuficiente");
    case LXW_ERROR_CREATING_XLSX_FILE: return QStringLiteral("não foi possível criar o arquivo na pasta");
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("não foi possível criar um arquivo temporário (pasta temporária sem espaço ou "
                              "sem permissão?)");
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("erro de escrita (disco cheio, pasta temporária sem espaço ou arquivo grande demais?)");
    default: return QStringLiteral("erro ao montar a planilha (%1)").arg(QString::fromUtf8(lxw_strerror(error)));
    }
}
#endif

// The export runs as a long step on a worker, the rows counted in the wait
// dialog; "Cancelar" is offered by whoever shows it (the command line
// exports where nobody can cancel).
LongStep::Options exportStep()
{
    return LongStep::Options{"exportar a planilha", false};
}

QString exportAction()
{
    return QStringLiteral("Exportando");
}

// Field names are matched without regard to case, so a column given as "situacao" counts as the
// status column.
bool sameName(const std::string& a, const char* b)
{
    return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

std::filesystem::path fsPath(const QString& p)
{
    return os::fsPath(p.toStdU16String());
}

// How many significant digits a plain decimal number ("-1234.56": an optional
// minus, digits, and a point followed by digits) holds; nothing for any other
// text (blanks, commas, exponents, a point without digits on both sides).
std::optional<size_t> plainDecimalDigits(std::string_view text)
{
    size_t i = 0, digits = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    bool point = false, digitBeforePoint = false, digitAfterPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            (point ? digitAfterPoint : digitBeforePoint) = true;
            // Leading zeros are not significant and are skipped, zeros after the first other digit
            // count: "-0012.50" gives 4 and "0.05" gives 1. "0.00" gives 0, which is still a valid
            // number, so callers must test whether there is a result and not whether it is above
            // zero.
            if (digits > 0 || c != '0')
                ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty text, a lone "-", ".5" and "5.", which pass the loop without digits on the
    // sides that need them.
    if (!digitBeforePoint || (point && !digitAfterPoint))
        return std::nullopt;
    return digits;
}

} // namespace

std::optional<double> SpreadsheetExport::amountValue(std::string_view text)
{
    // Numbers as the files write amounts; anything else stays text. Beyond
    // fifteen digits a number cell would not hold the value exactly. Read
    // with a dot whatever the process locale.
    const std::optional<size_t> digits = plainDecimalDigits(text);
    // "-1234.56" has six digits and goes on to be parsed. A text of sixteen significant digits
    // gives nothing, so the XLSX writer stores it as text with every digit kept.
    if (!digits || *digits > 15)
        return std::nullopt;
    double value = 0;
    // from_chars would also take exponents and "inf", which the check above has already ruled out.
    // The end pointer must reach the end of the text, so a partly read value is never returned.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string SpreadsheetExport::csvAmount(std::string_view text, CsvDecimal decimal)
{
    std::string out(text);
    // There is no digit limit here, unlike in amountValue, because the text is never converted: a
    // twenty-digit amount still gets its comma. "-1234.56" becomes "-1234,56", while "1.234,56" is
    // not a plain number and passes unchanged.
    if (decimal == CsvDecimal::Comma && plainDecimalDigits(text)) {
        const size_t point = out.find('.');
        if (point != std::string::npos)
            out[point] = ',';
    }
    return out;
}

SpreadsheetExport::SpreadsheetExport(const MemTable& table, std::vector<ExportColumn> columns)
    : table_(table)
    , columns_(std::move(columns))
{}

bool SpreadsheetExport::xlsxAvailable()
{
#ifdef VERIXAN_HAVE_XLSX
    return true;
#else
    return false;
#endif
}

std::vector<SpreadsheetExport::ResolvedColumn> SpreadsheetExport::resolvedColumns() const
{
    std::vector<ResolvedColumn> out;
    bool hasStatus = false, hasDescription = false;
    for (const ExportColumn& c : columns_) {
        out.push_back({table_.field(c.field), c.title, c.amount});
        hasStatus = hasStatus || sameName(c.field, kStatusField);
        hasDescription = hasDescription || sameName(c.field, kStatusDescriptionField);
    }
    if (!hasStatus)
        out.push_back({table_.field(kStatusField), QString::fromLatin1(kStatusField)});
    if (!hasDescription)
        out.push_back({table_.field(kStatusDescriptionField), QString::fromLatin1(kStatusDescriptionField)});
    return out;
}

QByteArray SpreadsheetExport::csvField(const QByteArray& utf8)
{
    const bool quote = utf8.contains(';') || utf8.contains('"') || utf8.contains('\r') || utf8.contains('\n');
    if (!quote)
        return utf8;
    // Quotes inside the field are doubled and the whole is wrapped in quotes: a"b;c becomes
    // "a""b;c". The reserve covers the outer quotes only; the array grows for the doubled ones.
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out.append('"');
    for (char c : utf8) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
    return out;
}

void SpreadsheetExport::writeCsv(const QString& path, CsvDecimal decimal) const
{
    const std::vector<ResolvedColumn> columns = resolvedColumns();
    // The order and filter are worked out here: the worker only reads the table.
    const int rows = table_.recordCount();
    LongStep::run(exportStep(), [&](LongStep& step) { writeCsvRows(path, decimal, columns, rows, step); });
}

void SpreadsheetExport::writeCsvRows(const QString& path, CsvDecimal decimal,
                                     const std::vector<ResolvedColumn>& columns, int rows, LongStep& step) const
{
    const auto progress = step.progressOf(exportAction(), WaitProgress::Unit::Rows);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failWrite(path, writeReason(file, true));

    QByteArray buffer("\xEF\xBB\xBF");
    auto endLine = [&] {
        buffer.append("\r\n");
        if (buffer.size() > (1 << 20)) {
            if (file.write(buffer) != buffer.size())
                failWrite(path, writeReason(file, false));
            buffer.clear();
        }
    };
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            buffer.append(';');
        buffer.append(csvField(columns[c].title.toUtf8()));
    }
    endLine();
    for (int r = 0; r < rows; ++r) {
        progress(r, rows);
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                buffer.append(';');
            const std::string_view v = table_.valueAt(r, columns[c].field);
            if (columns[c].amount) {
                const std::string amount = csvAmount(v, decimal);
                buffer.append(csvField(QByteArray(amount.data(), qsizetype(amount.size()))));
            } else {
                buffer.append(csvField(QByteArray(v.data(), qsizetype(v.size()))));
            }
        }
        endLine();
    }
    progress(rows, rows);
    if (file.write(buffer) != buffer.size())
        failWrite(path, writeReason(file, false));
    if (!file.commit())
        failWrite(path, writeReason(file, false));
}

void SpreadsheetExport::writeXlsx(const QString& path, const QString& sheetName) const
{
#ifndef VERIXAN_HAVE_XLSX
    (void)path;
    (void)sheetName;
    throw AppError("A exportação para planilha XLSX não está disponível nesta instalação.");
#else
    const std::vector<ResolvedColumn> columns = resolvedColumns();
    // The order and filter are worked out here: the worker only reads the table.
    const int rows = table_.recordCount();
    LongStep::run(exportStep(), [&](LongStep& step) { writeXlsxRows(path, sheetName, columns, rows, step); });
#endif
}

void SpreadsheetExport::writeXlsxRows(const QString& path, const QString& sheetName,
                                      const std::vector<ResolvedColumn>& columns, int rows, LongStep& step) const
{
#ifndef VERIXAN_HAVE_XLSX
    (void)path;
    (void)sheetName;
    (void)columns;
    (void)rows;
    (void)step;
#else
    const auto progress = step.progressOf(exportAction(), WaitProgress::Unit::Rows);
    // The writer formats numbers (cells, column widths) with the C library:
    // under a Portuguese locale it would write a comma, which the format
    // does not allow and spreadsheet programs read wrongly.
    const ClassicNumericScope classicNumbers;

    // A name beside the target for the new file; it replaces the target only
    // when the workbook has been written whole.
    const QFileInfo target(path);
    QString temporary;
    {
        QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.verixan-XXXXXX.xlsx"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            failWrite(path, writeReason(reserve, true));
        temporary = reserve.fileName();
    }
    struct RemoveOnFailure {
        QString file;
        bool keep = false;
        ~RemoveOnFailure()
        {
            if (!keep)
                QFile::remove(file);
        }
    } cleanup{temporary};

    // The writer opens its file with the C library's narrow functions.
    const std::string temporaryName = os::narrowPathForCLibrary(fsPath(temporary));
    if (temporaryName.empty())
        failWrite(path, QStringLiteral("o nome da pasta tem caracteres que a gravação de planilhas não aceita; "
                                       "escolha outra pasta."));
    // Its own temporary files go to the system's temporary folder, named the same way.
    std::string scratchFolder = os::narrowPathForCLibrary(fsPath(QDir::tempPath()));
    lxw_workbook_options options{};
    options.tmpdir = scratchFolder.empty() ? nullptr : scratchFolder.data();
    lxw_workbook* book = workbook_new_opt(temporaryName.c_str(), &options);
    if (!book)
        failWrite(path, QStringLiteral("a planilha não pôde ser criada."));
    // A workbook left unwritten (a cancel, an error) is freed without writing it.
    struct FreeUnclosed {
        lxw_workbook*& book;
        ~FreeUnclosed()
        {
            if (book)
                lxw_workbook_free(book);
        }
    } unclosed{book};
    const auto close = [&book] { return workbook_close(std::exchange(book, nullptr)); };
    const QByteArray sheetUtf8 = sheetName.left(31).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetUtf8.isEmpty() ? nullptr : sheetUtf8.constData());

    lxw_format* heading = workbook_add_format(book);
    format_set_bold(heading);
    lxw_format* marked = workbook_add_format(book);
    format_set_pattern(marked, LXW_PATTERN_SOLID);
    format_set_bg_color(marked, 0xFF0000);
    format_set_font_color(marked, 0xFFFFFF);
    // Amounts: number cells shown with two decimals, so they can be added up.
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0.00");
    lxw_format* markedAmount = workbook_add_format(book);
    format_set_num_format(markedAmount, "#,##0.00");
    format_set_pattern(markedAmount, LXW_PATTERN_SOLID);
    format_set_bg_color(markedAmount, 0xFF0000);
    format_set_font_color(markedAmount, 0xFFFFFF);

    lxw_error status = LXW_NO_ERROR;
    auto keep = [&](lxw_error e) {
        if (status == LXW_NO_ERROR && e != LXW_NO_ERROR)
            status = e;
    };

    // Column widths in characters: the longest text of the column, within limits.
    std::vector<qsizetype> widths(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        const QByteArray title = columns[c].title.toUtf8();
        widths[c] = columns[c].title.size();
        keep(worksheet_write_string(sheet, 0, lxw_col_t(c), title.constData(), heading));
    }

    const int statusColumn = table_.field(kStatusField);
    if (rows >= int(LXW_ROW_MAX)) {
        close();
        throw AppError(QStringLiteral("A planilha comporta no máximo %1 linhas; a análise tem %2.")
                           .arg(LXW_ROW_MAX - 1)
                           .arg(rows)
                           .toStdString());
    }
    std::string cell;
    for (int r = 0; r < rows; ++r) {
        progress(r, rows);
        lxw_format* format = table_.valueAt(r, statusColumn) == "DF" ? marked : nullptr;
        for (size_t c = 0; c < columns.size(); ++c) {
            const std::string_view v = table_.valueAt(r, columns[c].field);
            // Amounts that are numbers become numbers; every other value
            // stays text exactly as the files wrote it.
            const std::optional<double> number = columns[c].amount ? amountValue(v) : std::nullopt;
            if (number) {
                keep(worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c), *number,
                                            format ? markedAmount : amount));
            } else {
                cell.assign(v.data(), v.size());
                keep(worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), cell.c_str(), format));
            }
            widths[c] = std::max<qsizetype>(widths[c], QString::fromUtf8(v.data(), qsizetype(v.size())).size());
        }
    }
    for (size_t c = 0; c < columns.size(); ++c)
        keep(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                                  double(std::clamp<qsizetype>(widths[c], 8, 80)) + 2, nullptr));
    worksheet_freeze_panes(sheet, 1, 0);
    progress(rows, rows);

    const lxw_error closed = close();
    keep(closed);
    if (status != LXW_NO_ERROR)
        failWrite(path, xlsxReason(status));
    // The writer misses some failed writes of its temporary files: the
    // package is read back before it replaces the earlier file.
    if (const QString problem = XlsxPackageCheck::problem(temporary); !problem.isEmpty())
        failWrite(path, problem + QStringLiteral(" (disco cheio, pasta temporária sem espaço ou arquivo grande demais?)"));

    // The temporary name was made private; the workbook gets what the target
    // had, or what a new file of the user gets.
    os::giveTargetPermissions(fsPath(temporary), fsPath(path));
    std::error_code ec;
    std::filesystem::rename(fsPath(temporary), fsPath(path), ec);
    if (ec)
        failWrite(path, QString::fromLocal8Bit(ec.message().c_str()));
    cleanup.keep = true;
#endif
}

} // namespace vx
