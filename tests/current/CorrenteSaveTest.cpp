// "Salvar Dados" of the current-account window: the fixed copy first, then
// the data folder; a fixed copy that cannot be written stops the save and
// loses nothing saved before.
#include "current/CurrentTestBase.h"
#include "current/FixedCopyPath.h"
#include <QFile>

using namespace vx;
using namespace vx::test;

// Elsewhere than on Windows the fixed copy's place is a setting (the Windows
// build leaves this file out: its copy is c:\COMPARACORRENTEMES.XML).
namespace {

class CorrenteSaveTest : public CurrentTestBase {
protected:
    void setFixedCopy(const QString& path)
    {
        writeFile(program + "VERIXAN.INI",
                  "[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=tovu\r\n[AUDESP]\r\nCopiaFixaCorrente=" + path.toUtf8()
                      + "\r\n");
    }
};

TEST_F(CorrenteSaveTest, BothCopiesThenReopen)
{
    const QString fixed = dir.path() + "/copia/COMPARACORRENTEMES.XML";
    QDir().mkpath(dir.path() + "/copia");
    setFixedCopy(fixed);
    EXPECT_EQ(FixedCopyPath::path(), fixed);

    Window w(sources());
    w.FormShow();
    insert(w, fixture("corrente_aceito.xml"));
    insert(w, fixture("corrente_gerado.xml"));
    w.RadioButton1 = false;
    w.RadioButton2 = true;
    w.RadioButton2Click();
    ASSERT_EQ(w.CdsCompara.recordCount(), 4);
    takeMessages();

    w.RzBitBtn4Click();
    EXPECT_EQ(takeMessages(), QStringList{"Arquivo salvo com sucesso!!!"});
    EXPECT_EQ(w.CdsCompara.recordCount(), 4);
    const QString saved = dataFolder + "COMPARACORRENTEMES.XML";
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(readFile(fixed), readFile(saved));

    Window reopened(sources());
    reopened.FormShow();
    EXPECT_EQ(slotText(reopened.MES), "0");
    ASSERT_EQ(reopened.CdsCompara.recordCount(), 5);
    ASSERT_TRUE(findByIdentity(reopened.CdsCompara, "33903000"));
    EXPECT_EQ(reopened.CdsCompara.value("SITUACAO"), "DF");
    EXPECT_EQ(reopened.CdsCompara.value("SALDOINICIAL2"), "50.0");
    EXPECT_FALSE(std::string(reopened.CdsCompara.value("CAMPOS")).empty());
    // Slots 3 to 12 belong to the saved table too.
    EXPECT_GE(reopened.CdsCompara.fieldIndex("NATFINAL12"), 0);
    EXPECT_EQ(reopened.CdsCompara.fieldDefs()[size_t(reopened.CdsCompara.field("NATFINAL11"))].width, 11);
}

TEST_F(CorrenteSaveTest, FixedCopyFailingKeepsTheSavedAnalysis)
{
    QDir().mkpath(dir.path() + "/copia");
    setFixedCopy(dir.path() + "/copia/COMPARACORRENTEMES.XML");
    Window w(sources());
    w.FormShow();
    insert(w, fixture("corrente_aceito.xml"));
    w.RzBitBtn4Click();
    const QString saved = dataFolder + "COMPARACORRENTEMES.XML";
    const QByteArray before = readFile(saved);
    ASSERT_FALSE(before.isEmpty());

    insert(w, fixture("corrente_gerado.xml"));
    w.RadioButton1 = false;
    w.RadioButton2 = true;
    w.RadioButton2Click();
    takeMessages();
    setFixedCopy(dir.path() + "/nao/existe/COMPARACORRENTEMES.XML");
    EXPECT_THROW(w.RzBitBtn4Click(), AppError);
    EXPECT_TRUE(takeMessages().isEmpty()); // no success message
    EXPECT_FALSE(ui.waitVisible());
    EXPECT_EQ(readFile(saved), before);       // the data-folder copy was not written
    EXPECT_EQ(w.CdsCompara.recordCount(), 4); // the view is as it was
}

// The data-folder copy is a copy of the fixed one: when it cannot be written
// the error names it and the fixed copy stays complete; when the setting
// names the data-folder file itself, that one file is written once.
TEST_F(CorrenteSaveTest, DataFolderCopyAfterTheFixedOne)
{
    const QString saved = dataFolder + "COMPARACORRENTEMES.XML";
    struct Case {
        const char* name;
        bool fixedIsSaved;   // the setting names the data-folder file
        bool savedIsAFolder; // the data-folder copy cannot be written
    };
    for (const Case& c : {Case{"data folder refused", false, true}, Case{"one file for both", true, false}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(saved);
        QDir(saved).removeRecursively();
        if (c.savedIsAFolder)
            QDir().mkpath(saved);
        QDir().mkpath(dir.path() + "/copia");
        const QString fixed = c.fixedIsSaved ? saved : dir.path() + "/copia/COMPARACORRENTEMES.XML";
        QFile::remove(fixed);
        setFixedCopy(fixed);

        Window w(sources());
        w.FormShow();
        insert(w, fixture("corrente_aceito.xml"));
        insert(w, fixture("corrente_gerado.xml"));
        takeMessages();
        if (c.savedIsAFolder) {
            try {
                w.RzBitBtn4Click();
                ADD_FAILURE() << "no error";
            } catch (const AppError& e) {
                EXPECT_NE(std::string(e.what()).find(saved.toStdString()), std::string::npos) << e.what();
            }
            EXPECT_TRUE(takeMessages().isEmpty());
        } else {
            w.RzBitBtn4Click();
            EXPECT_EQ(takeMessages(), QStringList{"Arquivo salvo com sucesso!!!"});
            Window reopened(sources());
            reopened.FormShow();
            EXPECT_EQ(reopened.CdsCompara.recordCount(), 5);
        }
        w.CdsCompara.saveToFile((dir.path() + "/direto.xml").toStdString());
        EXPECT_EQ(readFile(fixed), readFile(dir.path() + "/direto.xml"));
        QDir(saved).removeRecursively();
    }
}

TEST_F(CorrenteSaveTest, FixedCopyDefaultsToTheHomeFolder)
{
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir.path().toUtf8());
    const QString path = FixedCopyPath::path();
    qputenv("HOME", home);
    EXPECT_EQ(path, dir.path() + "/COMPARACORRENTEMES.XML");
}

} // namespace
