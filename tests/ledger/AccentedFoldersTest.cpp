// A clerk's own folders carry accents ("João", "Março 2024"): the program
// folder, the schemas, the files inserted, the saved analysis and the exports
// all under such a folder. Each file's reading still takes the events its
// schema check recorded instead of parsing it again (on Windows every path
// must reach the system as UTF-16 for that: the narrow functions read another
// file name there), the schemas' imports are found, and the analysis saved,
// reloaded and exported is the one compared.
#include "ledger/LedgerTestBase.h"
#include "report/SpreadsheetExport.h"
#include "report/XlsxPackageCheck.h"
#include <QDirIterator>
#include <QFileInfo>

using namespace vx;
using namespace vx::test;

namespace {

// The real schema check, telling after each one whether the reading that
// follows takes what was read along the check.
class ObservedWindow : public TFrmContabil {
public:
    using TFrmContabil::TFrmContabil;
    std::vector<bool> readingTakesTheCheck;

protected:
    bool Valida_xml(const QString& path) override
    {
        const bool valid = TFrmContabil::Valida_xml(path);
        readingTakesTheCheck.push_back(valid && readAlongCheck());
        return valid;
    }
};

void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

class AccentedFolders : public LedgerTestBase {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + QStringLiteral("/Users/João/Documentos/Março 2024/");
        program = makeInstallation(root + QStringLiteral("Instalação Verixan"), QStringLiteral("2024"), false);
        const QString schemas = root + QStringLiteral("Esquemas Oficiais Ação");
        copyFolder(demoSchemaFolder(), schemas);
        ProgramFolder::setOverride(program);
        installDialogService(&ui);
        data = std::make_unique<MemorySources>(schemas);
        dataFolder = RETORNA_CAMINHO(QStringLiteral("D"));
    }

    // A file of the demo samples, copied under the accented folder.
    QString sampleHere(const char* name)
    {
        const QString target = root + QStringLiteral("Balancetes de março/") + QString::fromUtf8(name);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(sourceRoot() + QStringLiteral("/demo/samples/") + QString::fromUtf8(name), target);
        return target;
    }

    QString root;
};

TEST_F(AccentedFolders, InsertSaveReloadAndExportTakeTheFastPaths)
{
    ASSERT_TRUE(dataFolder.contains(QStringLiteral("Março 2024"))) << dataFolder.toStdString();
    ObservedWindow w(sources());
    w.FormShow();
    insert(w, sampleHere("Balancete_conta_contabil_marco_2024_aceito.xml"));
    insert(w, sampleHere("Balancete_conta_contabil_marco_2024_gerado.xml"));
    EXPECT_EQ(takeMessages(),
              QStringList({"Informe o próximo arquivo!", "Arquivos com inconsistências, verifique!!!"}));
    EXPECT_EQ(w.readingTakesTheCheck, std::vector<bool>({true, true}));
    ASSERT_GT(w.CdsCompara.recordCount(), 0);

    w.RzBitBtn4Click();
    EXPECT_EQ(takeMessages(), QStringList{"Arquivo salvo com sucesso!!!"});
    ASSERT_TRUE(QFileInfo(w.savedAnalysisPath()).isFile()) << w.savedAnalysisPath().toStdString();
    const std::string compared = w.CdsCompara.saveToString();

    TFrmContabil reopened(sources());
    reopened.FormShow();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(reopened.CdsCompara.recordCount(), w.CdsCompara.recordCount());
    EXPECT_EQ(reopened.CdsCompara.saveToString(), compared);

    std::vector<ExportColumn> columns;
    for (const GridColumn& c : w.gridColumns())
        columns.push_back({c.field, c.title});
    const SpreadsheetExport sheet(w.CdsCompara, columns);
    const QString reports = root + QStringLiteral("Relatórios/");
    ASSERT_TRUE(QDir().mkpath(reports));
    sheet.writeCsv(reports + QStringLiteral("análise.csv"));
    EXPECT_GT(QFileInfo(reports + QStringLiteral("análise.csv")).size(), 0);
    if (SpreadsheetExport::xlsxAvailable()) {
        sheet.writeXlsx(reports + QStringLiteral("análise.xlsx"));
        EXPECT_EQ(XlsxPackageCheck::problem(reports + QStringLiteral("análise.xlsx")), QString());
    }
    EXPECT_EQ(QDir(reports).entryList(QDir::Files | QDir::Hidden).size(), SpreadsheetExport::xlsxAvailable() ? 2 : 1);
}

} // namespace
