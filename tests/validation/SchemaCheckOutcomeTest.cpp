// What the schema check finds and asks, with no dialog at all: a message box
// or a file dialog reaching the dialog service fails the test.
#include "BaseNames.h"
#include "core/ProgramFolder.h"
#include "support/NoMessages.h"
#include "support/TestSupport.h"
#include "validation/SchemaCheck.h"
#include "xml/XmlDocument.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// Answers as set, and keeps the questions asked in order.
class Answers : public SchemaCheckChoices {
public:
    bool validate = true;
    // No value and an empty string are distinct answers; the test table tries both and expects
    // NotLocated for each.
    std::optional<QString> located;
    QStringList asked;

    bool validateFile() override
    {
        asked << QStringLiteral("validar");
        return validate;
    }
    std::optional<QString> locateSchema(const QString& missing) override
    {
        asked << QStringLiteral("localizar ") + missing;
        return located;
    }
    // Recorded like a question, so an unexpected failure shows up as a mismatch in the asked list.
    void collectionFailed(const QString& failure, bool) override { asked << QStringLiteral("falhou ") + failure; }
};

// Gives each test a fresh program folder without a database, noMessages as the dialog service, and
// a schema place aimed straight at the demo schemas.
class SchemaCheckOutcomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ProgramFolder::setOverride(vx::test::makeInstallation(dir.path(), QStringLiteral("2024"), false));
        installDialogService(&noMessages);
        vx::test::fillBaseNames(place.names, QStringLiteral("2024"));
        // The folder is answered directly, with neither AUDESP.INI nor a data module in between.
        place.folder = [] { return vx::test::demoSchemaFolder(); };
    }
    void TearDown() override
    {
        // The service was handed over as a pointer to a member of this fixture, so it is withdrawn
        // before the fixture is destroyed.
        installDialogService(nullptr);
        ProgramFolder::setOverride(QString());
    }

    static QString sample(const char* name)
    {
        return vx::test::sourceRoot() + QStringLiteral("/demo/samples/") + QLatin1String(name);
    }
    static QString officialXsd()
    {
        // The parts after the demo folder are joined with the native separator because schemaFile
        // is compared as text, not as a path.
        return vx::test::demoSchemaFolder() + nativeSeparator() + QStringLiteral("dadoscontabeis")
            + nativeSeparator() + QStringLiteral("AUDESP_CONTASCONTABEIS_2024_A.XSD");
    }
    // A copy of a ledger sample whose schema reference is `reference` (none when empty).
    QString withReference(const char* name, const QByteArray& reference)
    {
        QByteArray bytes = vx::test::readFile(sample(name));
        const QByteArray old = "xsi:schemaLocation=\"http://www.tce.sp.gov.br/audesp/xml/balancete "
                               "AUDESP_CONTASCONTABEIS_2024_A.XSD\"";
        // If the sample no longer held this exact attribute, the replacement would do nothing and
        // the test would run against the wrong reference.
        EXPECT_TRUE(bytes.contains(old));
        bytes.replace(old, reference.isEmpty() ? QByteArray()
                                               : "xsi:schemaLocation=\"http://www.tce.sp.gov.br/audesp/xml/balancete "
                                                   + reference + "\"");
        // The counter keeps the names apart: the table makes four copies of the same sample before
        // its first case runs.
        const QString path = dir.filePath(QStringLiteral("ref%1_").arg(++copies) + QLatin1String(name));
        vx::test::writeFile(path, bytes);
        return path;
    }

    QTemporaryDir dir;
    int copies = 0;
    vx::test::NoMessages noMessages;
    SchemaPlace place;
};

TEST_F(SchemaCheckOutcomeTest, EachFindingWithWhatItAsked)
{
    using Kind = SchemaCheckOutcome::Kind;
    using Schema = SchemaCheckOutcome::Schema;
    const char* const accepted = "Balancete_conta_contabil_marco_2024_aceito.xml";
    const char* const outside = "Balancete_conta_contabil_marco_2024_fora_do_esquema.xml";
    const QString locate = QStringLiteral("localizar Esquema_Proprio.xsd");
    // The fields from file to located are the input and the scripted answers; those from kind to
    // asked are what must come out.
    struct Case {
        const char* what;
        QString file;
        bool asksConfirmation;
        bool validate;
        std::optional<QString> located;
        Kind kind;
        Schema schema;
        QString schemaFile;
        QStringList asked;
    };
    // Where no schema is applied, the sample that breaks the schema still gives Valid, which shows
    // that only well-formedness was judged. Once the request for Esquema_Proprio.xsd is answered
    // with the official file, the same content turns Invalid.
    const Case cases[] = {
        {"valid", sample(accepted), false, true, {}, Kind::Valid, Schema::Found, officialXsd(), {}},
        {"outside the schema", sample(outside), false, true, {}, Kind::Invalid, Schema::Found, officialXsd(), {}},
        {"missing file", dir.filePath(QStringLiteral("nao_existe.xml")), false, true, {}, Kind::FileMissing,
         Schema::None, {}, {}},
        {"no reference: only well-formed", withReference(outside, {}), false, true, {}, Kind::Valid, Schema::None, {},
         {}},
        {"schema missing, located", withReference(outside, "Esquema_Proprio.xsd"), false, true, officialXsd(),
         Kind::Invalid, Schema::Located, officialXsd(), {locate}},
        {"schema missing, not located", withReference(outside, "Esquema_Proprio.xsd"), false, true, std::nullopt,
         Kind::Valid, Schema::NotLocated, {}, {locate}},
        {"schema missing, an empty answer", withReference(outside, "Esquema_Proprio.xsd"), false, true, QString(),
         Kind::Valid, Schema::NotLocated, {}, {locate}},
        {"current-account window, not validated", sample(outside), true, false, {}, Kind::NotValidated,
         Schema::Found, officialXsd(), {QStringLiteral("validar")}},
        {"current-account window, validated", sample(outside), true, true, {}, Kind::Invalid, Schema::Found,
         officialXsd(), {QStringLiteral("validar")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Document and check are made anew, so a document loaded by one case cannot be reused by
        // the next.
        XmlDocument doc;
        SchemaCheck check(doc, c.asksConfirmation, place);
        // The marker tells a callback never made from one made with an empty name, as the case
        // without a reference expects.
        QString chosen = QStringLiteral("<não chamado>");
        check.schemaChosen = [&chosen](const QString& schema) { chosen = schema; };
        Answers answers;
        answers.validate = c.validate;
        answers.located = c.located;
        const SchemaCheckOutcome o = check.Valida_xml(c.file, answers);
        EXPECT_EQ(o.kind, c.kind);
        // A file left unvalidated at the user's answer passes too; Invalid and FileMissing do not.
        EXPECT_EQ(o.passed(), c.kind == Kind::Valid || c.kind == Kind::NotValidated);
        EXPECT_EQ(o.schema, c.schema);
        EXPECT_EQ(o.schemaFile.toStdString(), c.schemaFile.toStdString());
        EXPECT_EQ(answers.asked, c.asked);
        // An error code comes with Invalid alone; a missing file is told by its kind and carries
        // none.
        EXPECT_EQ(o.error.errorCode != 0, c.kind == Kind::Invalid);
        if (c.schema == Schema::NotLocated)
            EXPECT_EQ(o.missing, QStringLiteral("Esquema_Proprio.xsd"));
        // The schema the file is validated against is named before the validation, and only then.
        const bool validated = c.kind == Kind::Valid || c.kind == Kind::Invalid;
        // In the NotValidated case the schema is Found, yet the marker must stay in place.
        EXPECT_EQ(chosen.toStdString(), validated ? c.schemaFile.toStdString() : "<não chamado>");
    }
}

} // namespace
