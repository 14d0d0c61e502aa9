// Valida_xml from start to end, with the dialogs scripted: its questions
// asked and its outcome told as the windows do.
#include "BaseNames.h"
#include "core/Errors.h"
#include "core/ProgramFolder.h"
#include "dialogs/ScriptedDialogService.h"
#include "support/NonRegularFiles.h"
#include "support/TestSupport.h"
#include "validation/SchemaCheck.h"
#include "validation/SchemaCheckDialogs.h"
#include "validation/SchemaCheckMessages.h"
#include "xml/SchemaCollection.h"
#include "xml/XmlDocument.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {
// First half of the samples' schemaLocation pair: the namespace, then a space and the schema file.
// sampleWithLocation changes only the second half.
const char* const kLedgerNs = "http://www.tce.sp.gov.br/audesp/xml/balancete";
// Start of the message for an invalid file, up to the line number. Tests append the number and the
// \r after it, so that 21 cannot match 210.
const QString kInvalid = QStringLiteral("Arquivo inválido! \rLINHA:");

// Holds the scripted dialogs, the data module, one document and the program folder for a test.
// Tests change the INI files or the base names to steer the check, and build each SchemaCheck on
// the shared doc, so a document loaded earlier in the same test is reused for the same path until
// setActive(false) drops it.
class ValidaXml : public ::testing::Test {
public:
    QTemporaryDir dir;
    QString program;
    ScriptedDialogService ui;
    std::unique_ptr<TDM> dm;
    XmlDocument doc;

    void SetUp() override
    {
        program = vx::test::makeInstallation(dir.path() + QStringLiteral("/prog"), QStringLiteral("2024"), false);
        ProgramFolder::setOverride(program);
        installDialogService(&ui);
        // The data module is made only after the folder override and the dialog service are in
        // place, so anything it reads or asks on the way meets the test's own.
        dm = std::make_unique<TDM>();
        vx::test::fillBaseNames(*dm, QStringLiteral("2024"));
    }
    void TearDown() override
    {
        // ui and the program folder vanish with the fixture, so the dialog service and the
        // override are withdrawn first.
        installDialogService(nullptr);
        ProgramFolder::setOverride(QString());
    }

    static QString sample(const char* name)
    {
        return vx::test::sourceRoot() + QStringLiteral("/demo/samples/") + QLatin1String(name);
    }
    static QString demoXsd(const char* name)
    {
        return vx::test::demoSchemaFolder() + QStringLiteral("/dadoscontabeis/") + QLatin1String(name);
    }

    // A copy of a demo sample whose schemaLocation names `location`.
    QString sampleWithLocation(const char* name, const QString& location)
    {
        QByteArray bytes = vx::test::readFile(sample(name));
        const QByteArray old = QByteArray(kLedgerNs) + " AUDESP_CONTASCONTABEIS_2024_A.XSD";
        EXPECT_TRUE(bytes.contains(old));
        bytes.replace(old, QByteArray(kLedgerNs) + " " + location.toUtf8());
        // The name depends on the sample alone, so a second call for the same sample overwrites
        // the first copy. The document must then be made inactive, or the old content loaded from
        // that path is reused.
        const QString path = dir.path() + QStringLiteral("/ref_") + QLatin1String(name);
        vx::test::writeFile(path, bytes);
        return path;
    }

    QStringList texts() const { return ui.messageTexts(); }

    // The check with the window's questions, its finding shown as the window
    // shows it; true when the file passed.
    SchemaCheckDialogs asking;
    bool valida(SchemaCheck& check, const QString& path)
    {
        // An AppError leaves here before an outcome box is shown, which is why tests of files that
        // cannot be loaded look at the exception and not at the messages.
        const SchemaCheckOutcome outcome = check.Valida_xml(path, asking);
        if (const std::optional<MessageBoxRequest> box = SchemaCheckMessages::ofOutcome(outcome))
            dialogs().message(*box);
        return outcome.passed();
    }
};
} // namespace

TEST_F(ValidaXml, MissingFileOrFolderIsRefusedAtOnce)
{
    const QString folder = dir.path() + QStringLiteral("/pasta.xml");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Three paths that hold no file: nothing at all, a folder named like an XML file, and a plain
    // folder.
    for (const QString& path : {dir.path() + QStringLiteral("/nao_existe.xml"), folder, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        ui.clear();
        SchemaCheck check(doc, false, vx::test::placeOf(*dm));
        EXPECT_FALSE(valida(check, path));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].request.text, QStringLiteral("Arquivo Xml não Encontrado!"));
        EXPECT_EQ(ui.messages[0].request.icon, MsgIcon::Warning);
        EXPECT_TRUE(ui.waitCaptions.isEmpty());
        EXPECT_FALSE(SchemaCheck::schemaWithoutAsking(path, vx::test::placeOf(*dm)));
    }
}

TEST_F(ValidaXml, ValidFileLoadsAndValidatesWithBothWaitCaptions)
{
    SchemaCheck check(doc, false, vx::test::placeOf(*dm));
    const QString path = sample("Balancete_conta_contabil_marco_2024_aceito.xml");
    EXPECT_TRUE(valida(check, path));
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.waitCaptions, (QStringList{QStringLiteral("Carregando Arquivo..."), QStringLiteral("Validando...")}));
    EXPECT_FALSE(ui.waitVisible());
    EXPECT_TRUE(doc.active());
    EXPECT_EQ(QString::fromStdString(doc.fileName()), path);
    EXPECT_EQ(check.parseError().errorCode, 0);
}

TEST_F(ValidaXml, InvalidFileShowsLinePositionCauseAndEveryError)
{
    SchemaCheck check(doc, false, vx::test::placeOf(*dm));
    EXPECT_FALSE(valida(check, sample("Balancete_conta_contabil_marco_2024_fora_do_esquema.xml")));
    ASSERT_EQ(ui.messages.size(), 1u);
    const MessageBoxRequest& box = ui.messages[0].request;
    // A Portuguese sentence leads the validator's own detail.
    EXPECT_TRUE(box.text.startsWith(kInvalid
                                    + QStringLiteral("21\rCARACTER NA POSIÇÃO:27\rCAUSA DO ERRO:Valor fora da lista de "
                                                     "valores aceitos pelo esquema XSD do AUDESP.\rElement")))
        << box.text.toStdString();
    // The detail ends with the offending source line, its indentation included.
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("{'D', 'C'}.\r\n      <NatFinal>X</NatFinal>")))
        << box.text.toStdString();
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_TRUE(box.systemModal);
    const QStringList details = box.details.split(QLatin1Char('\n'));
    ASSERT_EQ(details.size(), 3);
    // One position for the first error: the headline's.
    EXPECT_TRUE(details[0].startsWith(QStringLiteral("Linha 21, posição 27: Valor fora da lista")))
        << details[0].toStdString();
    EXPECT_TRUE(details[0].contains(QStringLiteral("[facet 'enumeration']")));
    EXPECT_TRUE(details[1].startsWith(QStringLiteral("Linha 30, ")));
    EXPECT_TRUE(details[2].startsWith(QStringLiteral("Linha 45, ")));
    EXPECT_EQ(check.parseError().line, 21);
    // parseError keeps position 29 where the box and the details print 27, so the stored and the
    // shown number must not be compared directly.
    EXPECT_EQ(check.parseError().linepos, 29);
    EXPECT_EQ(check.parseError().allErrors.size(), 3);
}

TEST_F(ValidaXml, NotWellFormedFile)
{
    SchemaCheck check(doc, false, vx::test::placeOf(*dm));
    // Broken after the document element's start: the validating load reports it.
    QByteArray bytes = vx::test::readFile(sample("Balancete_conta_contabil_marco_2024_aceito.xml"));
    bytes.replace("</MovimentoMensal>", "</Movimento>");
    const QString late = dir.path() + QStringLiteral("/tarde.xml");
    vx::test::writeFile(late, bytes);
    EXPECT_FALSE(valida(check, late));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].request.text.startsWith(kInvalid + QStringLiteral("103\r")))
        << ui.messages[0].request.text.toStdString();
    EXPECT_TRUE(ui.messages[0].request.text.endsWith(QStringLiteral("</Movimento>")));

    // Broken before it: loading raises, and the wait dialog is gone.
    const QString early = dir.path() + QStringLiteral("/cedo.xml");
    // The attribute value has no quotes, so the root's own start tag cannot be parsed and no
    // document element is ever reached.
    vx::test::writeFile(early, "<?xml version=\"1.0\"?>\n<Raiz a=1>\n");
    EXPECT_THROW(valida(check, early), AppError);
    EXPECT_FALSE(ui.waitVisible());
    EXPECT_EQ(ui.waitCaptions.last(), QStringLiteral("Carregando Arquivo..."));

    // A text file named .xml is no XML at all, and is called so.
    const QString text = dir.path() + QStringLiteral("/relatorio.xml");
    vx::test::writeFile(text, "Relatorio de saldos\r\nConta 111110100: 1.234,56\r\n");
    try {
        valida(check, text);
        // Reached only when nothing was thrown. ADD_FAILURE lets the wait dialog check below still
        // run, where FAIL would leave the test.
        ADD_FAILURE() << "expected an error";
    } catch (const AppError& e) {
        const QString m = QString::fromUtf8(e.what());
        EXPECT_TRUE(m.startsWith(QStringLiteral("O arquivo não é um XML: ") + text)) << e.what();
        // The parser's own English reason must not reach the user in this case.
        EXPECT_FALSE(m.contains(QStringLiteral("Document is empty"))) << e.what();
    }
    EXPECT_FALSE(ui.waitVisible());
}

TEST_F(ValidaXml, LoadedDocumentIsReusedOnlyForTheSamePathWhileActive)
{
    const QString path = dir.path() + QStringLiteral("/mesmo.xml");
    vx::test::writeFile(path, vx::test::readFile(sample("Balancete_conta_contabil_marco_2024_aceito.xml")));
    // Loaded here and not by the check, so that the file can change on disk before the check looks
    // at it.
    doc.loadFromFile(path.toStdString());
    // Now the file breaks before its document element; a reload would raise.
    vx::test::writeFile(path, QByteArray("<?xml version=\"1.0\"?>\n<Raiz xmlns=\"") + kLedgerNs + "\" a=1>\n");
    SchemaCheck check(doc, false, vx::test::placeOf(*dm));
    EXPECT_FALSE(valida(check, path)); // not reloaded: the validating load finds the fault
    // An inactive document forces a load, which meets the broken start tag and raises: the same
    // content that gave only false a moment ago.
    doc.setActive(false);
    EXPECT_THROW(valida(check, path), AppError);
}

TEST_F(ValidaXml, ReferenceNamingAFileIsUsedAsItIs)
{
    // Base names and folder that would lead nowhere: the table is not consulted.
    vx::test::fillBaseNames(*dm, QStringLiteral("1900"));
    // Without AUDESP.INI there is no stored schema folder either, so a lookup through the table
    // would have to ask, and texts() would not be empty.
    QFile::remove(program + QStringLiteral("AUDESP.INI"));
    SchemaCheck check(doc, false, vx::test::placeOf(*dm));
    EXPECT_TRUE(valida(check, sampleWithLocation("Balancete_conta_contabil_marco_2024_aceito.xml",
                                                    demoXsd("AUDESP_CONTASCONTABEIS_2024_A.XSD"))));
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('|')).toStdString();

    // A relative reference is taken against the current folder.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(vx::test::demoSchemaFolder());
    doc.setActive(false);
    const bool ok =
        valida(check, sampleWithLocation("Balancete_conta_contabil_marco_2024_fora_do_esquema.xml",
                                            QStringLiteral("dadoscontabeis/AUDESP_CONTASCONTABEIS_2024_A.XSD")));
    // Restored before the assertions, because ASSERT_EQ leaves the function at once and later
    // tests in the process would inherit the folder.
    QDir::setCurrent(saved);
    // This sample would pass if only its well-formedness counted, so false shows that the relative
    // path was found and the schema applied.
    EXPECT_FALSE(ok);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts()[0].startsWith(kInvalid + QStringLiteral("21\r")));
}

TEST_F(ValidaXml, ReferenceToADeviceOrPipeIsRefusedWithoutHanging)
{
    const std::vector<std::string> targets = vx::test::nonRegularFiles(dir.path());
    if (targets.empty())
        GTEST_SKIP() << "no device or pipe with a path here";
    for (const std::string& special : targets) {
        const QString target = QString::fromStdString(special);
        SchemaCheck check(doc, false, vx::test::placeOf(*dm));
        // Each turn writes its copy under the same name, so the earlier document must be dropped
        // for the new reference to be read.
        doc.setActive(false);
        // Opening a pipe that nobody writes to can block, so a check that went for the content
        // would hang here rather than fail.
        try {
            valida(check, sampleWithLocation("Balancete_conta_contabil_marco_2024_aceito.xml", target));
            ADD_FAILURE() << "expected a refusal for " << target.toStdString();
        } catch (const AppError& e) {
            EXPECT_NE(std::string(e.what()).find("não é um arquivo comum"), std::string::npos) << e.what();
        }
    }
}

// Each case runs twice, with the file dialog cancelled and with a schema chosen in it, and must
// name the expected path in its first box.
TEST_F(ValidaXml, MissingExpectedSchemaAsksForTheFile)
{
    const QString sep = nativeSeparator();
    // For 2006 fillBaseNames leaves the LOA_INICIAL name empty, so the path asked for ends in a
    // bare .XSD: folder, pecasplanejamento, then nothing before the extension. Without AUDESP.INI
    // the folder is the empty part instead, and the path begins with the separator before
    // dadoscontabeis.
    const struct {
        const char* label;
        std::function<void(ValidaXml&)> setup;
        QString reference; // "" = keep the sample's
        QString expectedBox;
    } cases[] = {
        {"no AUDESP.INI: the path starts with the separator",
         [](ValidaXml& t) { QFile::remove(t.program + QStringLiteral("AUDESP.INI")); }, QString(),
         QStringLiteral("Localize o ARQUIVOXSD ") + sep + QStringLiteral("dadoscontabeis") + sep
             + QStringLiteral("AUDESP_CONTASCONTABEIS_2024_A.XSD")},
        {"year 2006: empty base name", [](ValidaXml& t) { vx::test::fillBaseNames(*t.dm, QStringLiteral("2006")); },
         QStringLiteral("AUDESP_LOA_INICIAL_2006_A.XSD"),
         QStringLiteral("Localize o ARQUIVOXSD ") + vx::test::demoSchemaFolder() + sep
             + QStringLiteral("pecasplanejamento") + sep + QStringLiteral(".XSD")},
        {"unrecognised reference: shown as written", [](ValidaXml&) {}, QStringLiteral("Esquema_Proprio.xsd"),
         QStringLiteral("Localize o ARQUIVOXSD Esquema_Proprio.xsd")},
    };
    for (const auto& c : cases) {
        for (const bool choose : {false, true}) {
            ui.clear();
            // An earlier turn may have deleted AUDESP.INI or emptied a base name. Both are
            // rebuilt, since dm and the program folder outlive the turn.
            vx::test::fillBaseNames(*dm, QStringLiteral("2024"));
            vx::test::makeInstallation(dir.path() + QStringLiteral("/prog"), QStringLiteral("2024"), false);
            c.setup(*this);
            // With nothing queued, the scripted file dialog counts as cancelled.
            if (choose)
                ui.queueFile(demoXsd("AUDESP_CONTASCONTABEIS_2024_A.XSD"));
            const QString file = c.reference.isEmpty()
                ? sampleWithLocation("Balancete_conta_contabil_marco_2024_fora_do_esquema.xml",
                                     QStringLiteral("AUDESP_CONTASCONTABEIS_2024_A.XSD"))
                : sampleWithLocation("Balancete_conta_contabil_marco_2024_fora_do_esquema.xml", c.reference);
            SchemaCheck check(doc, false, vx::test::placeOf(*dm));
            doc.setActive(false); // as the windows do before each call
            const bool result = valida(check, file);
            ASSERT_GE(texts().size(), 1) << c.label;
            EXPECT_EQ(texts()[0].toStdString(), c.expectedBox.toStdString()) << c.label;
            EXPECT_EQ(ui.messages[0].request.icon, MsgIcon::Warning) << c.label;
            EXPECT_EQ(ui.fileDialogFilters, QStringList{QStringLiteral("*.XSD")}) << c.label;
            // The filter is set for the one dialog and must be gone afterwards, so that it does
            // not carry over to the next use of asking, which the checks share.
            EXPECT_TRUE(asking.opFileFilter().isEmpty()) << c.label;
            // Cancelled: no schema, so only well-formedness counts; chosen: the schema finds the faults.
            EXPECT_EQ(result, !choose) << c.label;
            EXPECT_EQ(ui.waitCaptions.last(), QStringLiteral("Validando...")) << c.label;
            // Cancelled, the user is told once that the schema did not check the file.
            const QStringList unchecked = texts().filter(QStringLiteral("não será validado pelo esquema"));
            EXPECT_EQ(unchecked.size(), choose ? 0 : 1) << c.label;
            if (!choose)
                EXPECT_EQ(texts().value(1), unchecked.value(0)) << c.label << ": right after the file dialog";
        }
    }
}

// The check run ahead on a file whose turn has not come never asks anything:
// with the stored schema folder gone it is left to the file's own check,
// which asks for the folder once.
TEST_F(ValidaXml, CheckAheadLeavesAMissingSchemaFolderToTheFilesOwnCheck)
{
    const QString path = sample("Balancete_conta_contabil_marco_2024_aceito.xml");
    EXPECT_TRUE(SchemaCheck::schemaWithoutAsking(path, vx::test::placeOf(*dm))) << "folder known";

    // Points the stored folder at a path that was never made, as though the folder had been
    // removed since it was saved.
    vx::test::writeFile(
        program + QStringLiteral("AUDESP.INI"),
        QStringLiteral("[PATH]\r\nXSDOFICIAL=%1\r\n").arg(dir.path() + QStringLiteral("/sumiu")).toUtf8());
    EXPECT_FALSE(SchemaCheck::schemaWithoutAsking(path, vx::test::placeOf(*dm)));
    EXPECT_TRUE(ui.messages.empty()) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.folderDialogs, 0);

    SchemaCheck check(doc, false, vx::test::placeOf(*dm));
    valida(check, path);
    EXPECT_EQ(texts().filter(QStringLiteral("Indique a pasta onde estão informados os arquivos XSD!")).size(), 1);
    EXPECT_EQ(ui.folderDialogs, 1);
}

TEST_F(ValidaXml, CurrentAccountWindowAsksBeforeValidating)
{
    const QString question =
        QStringLiteral("Deseja efetuar a validação do arquivo?\rEste processo pode ser demorado!!!!");
    // The sample breaks the schema on purpose: passing after No shows that validation was skipped,
    // and failing after Yes that it ran.
    const QString invalid = sample("Balancete_conta_contabil_marco_2024_fora_do_esquema.xml");
    {
        SchemaCheck check(doc, true, vx::test::placeOf(*dm));
        ui.queueAnswer(MsgAnswer::No);
        EXPECT_TRUE(valida(check, invalid));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].request.text, question);
        EXPECT_EQ(ui.messages[0].request.buttons, MsgButtons::YesNo);
        EXPECT_EQ(ui.messages[0].request.defaultAnswer, MsgAnswer::No);
        EXPECT_EQ(ui.messages[0].request.icon, MsgIcon::None);
        EXPECT_FALSE(ui.waitCaptions.contains(QStringLiteral("Validando...")));
    }
    ui.clear();
    {
        // The document from the first half is still loaded under the same path; the new check must
        // ask again all the same.
        SchemaCheck check(doc, true, vx::test::placeOf(*dm));
        ui.queueAnswer(MsgAnswer::Yes);
        EXPECT_FALSE(valida(check, invalid));
        EXPECT_EQ(texts().size(), 2);
        EXPECT_TRUE(ui.waitCaptions.contains(QStringLiteral("Validando...")));
    }
}

// Answered No, the file is not validated, but a file that is not well-formed
// after its document element still fails here, with the load's message
// (reason, line and the offending text), not later in the reading.
TEST_F(ValidaXml, AnsweredNoAFileBrokenAfterItsRootStillFailsAsNotWellFormed)
{
    QByteArray bytes = vx::test::readFile(sample("Balancete_conta_corrente_marco_2024_aceito.xml"));
    // The last end tag is the root's, so the unclosed element is opened inside the root, whose end
    // tag then no longer matches.
    const int cut = bytes.lastIndexOf("</");
    ASSERT_GT(cut, 0);
    bytes.insert(cut, "<Quebrado>");
    const QString broken = dir.path() + QStringLiteral("/quebrado.xml");
    vx::test::writeFile(broken, bytes);

    SchemaCheck check(doc, true, vx::test::placeOf(*dm));
    ui.queueAnswer(MsgAnswer::No);
    // Without validation the late fault is raised as an exception, while the validating load in
    // NotWellFormedFile returns it as an invalid outcome.
    try {
        valida(check, broken);
        FAIL() << "accepted";
    } catch (const AppError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.startsWith(QStringLiteral("Arquivo XML mal formado: ") + broken + QStringLiteral("\r")))
            << e.what();
        EXPECT_TRUE(message.contains(QStringLiteral("\rLinha "))) << e.what();
    }
    EXPECT_FALSE(ui.waitVisible());
    EXPECT_FALSE(ui.waitCaptions.contains(QStringLiteral("Validando...")));

    // A well-formed file answered No passes, without validation.
    ui.clear();
    ui.queueAnswer(MsgAnswer::No);
    // The same check and doc are used again after the failure, so the failed load must not have
    // left them unusable.
    EXPECT_TRUE(valida(check, sample("Balancete_conta_corrente_marco_2024_aceito.xml")));
}

namespace {

// A schema collection that cannot be made, as when the validation component
// is missing: making it raises `message`.
SchemaCheck::CollectionMaker failingCollection(const QString& message)
{
    // Fails when the maker is called, not when it is handed over, so a check that needs no
    // collection runs through untouched. The message is captured by value because the call comes
    // after this function has returned.
    return [message]() -> std::unique_ptr<SchemaCollection> { throw AppError(message.toStdString()); };
}

} // namespace

TEST_F(ValidaXml, SchemaCollectionFailure)
{
    // The text of the failure decides whether the installer is offered: the failures that contain
    // "classe", in whatever letter case, bring the question, and "Falta de memória" does not.
    const struct {
        const char* label;
        QString failure;
        QByteArray setting; // VERIXAN.INI [AUDESP] DownloadMSXML ("" = not set)
        MsgAnswer answer;
        bool asks;
        // A setting that is not a web address opens nothing even after Yes; the default address is
        // not used in its place.
        QString opened; // "" = nothing opened
    } cases[] = {
        {"unregistered class, Yes", QStringLiteral("Classe não registrada"), "", MsgAnswer::Yes, true,
         QStringLiteral("http://www.norvale.com.br/koru8/msxml6.msi")},
        {"unregistered class, No", QStringLiteral("Classe não registrada"), "", MsgAnswer::No, true, QString()},
        {"address from the settings", QStringLiteral("CLASSE inexistente"),
         "https://downloads.exemplo.com.br/koru8/msxml6.msi", MsgAnswer::Yes, true,
         QStringLiteral("https://downloads.exemplo.com.br/koru8/msxml6.msi")},
        {"setting that is not a web address", QStringLiteral("classe"), "file:///bin/sh", MsgAnswer::Yes, true,
         QString()},
        {"any other error", QStringLiteral("Falta de memória"), "", MsgAnswer::Yes, false, QString()},
    };
    for (const auto& c : cases) {
        ui.clear();
        // The INI is written anew for each case, so that an address set by one does not reach the
        // next.
        QByteArray ini = "[BANCO]\r\nUsuario=KORUDBA8\r\n";
        if (!c.setting.isEmpty())
            ini += "[AUDESP]\r\nDownloadMSXML=" + c.setting + "\r\n";
        vx::test::writeFile(program + QStringLiteral("VERIXAN.INI"), ini);
        SchemaCheck check(doc, false, vx::test::placeOf(*dm), failingCollection(c.failure));
        ui.queueAnswer(c.answer);
        // Whatever the answer, the check ends in an exception: accepting the offer to install does
        // not rescue the current run.
        EXPECT_THROW(valida(check, sample("Balancete_conta_contabil_marco_2024_aceito.xml")), AppError) << c.label;
        const MessageBoxRequest& last = ui.messages.back().request;
        EXPECT_EQ(last.text, QStringLiteral("O seguinte erro ocorreu:") + c.failure) << c.label;
        EXPECT_TRUE(last.applicationStyle) << c.label;
        EXPECT_EQ(last.icon, MsgIcon::None) << c.label;
        const bool asked = !ui.messages.empty() && ui.messages[0].request.buttons == MsgButtons::YesNo;
        EXPECT_EQ(asked, c.asks) << c.label;
        if (asked)
            EXPECT_TRUE(ui.messages[0].request.text.startsWith(QStringLiteral("É necessário instalar o MSXML6")))
                << c.label;
        EXPECT_EQ(ui.openedUrls, c.opened.isEmpty() ? QStringList() : QStringList{c.opened}) << c.label;
    }

    // A file without schema reference never creates the collection.
    ui.clear();
    const QString plain = dir.path() + QStringLiteral("/sem_ref.xml");
    vx::test::writeFile(plain, "<?xml version=\"1.0\"?>\n<Raiz xmlns=\"urn:x\"><a>1</a></Raiz>\n");
    // The failing maker is handed over here too, so passing without an exception shows that it was
    // not called.
    SchemaCheck check(doc, false, vx::test::placeOf(*dm), failingCollection(QStringLiteral("Classe não registrada")));
    EXPECT_TRUE(valida(check, plain));
    EXPECT_TRUE(texts().isEmpty());
}
