// "Salvar Dados" of the current-account window: the fixed copy first, then
// the data folder; a fixed copy that cannot be written stops the save and
// loses nothing saved before.
#include "current/CurrentTestBase.h"
#include "current/FixedCopyPath.h"
#include <QFile>

using namespace vx;
using namespace vx::test;

// Elsewhere than on Windows the fixed copy's place is a setting.
#ifndef Q_OS_WIN
namespace {

class CorrenteSaveTest : public CurrentTestBase {
protected:
    void setFixedCopy(const QString& path)
    {
        writeFile(program + "VERIXAN.INI",
                  "[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=tovu\r\n[AUDESP]\r\nCopiaFixaCorrente=" + path.toUtf8() + "\r\n");
    }
};

TEST_F(CorrenteSaveTest, BothCopiesThenReopen)
{
    const QString fixed = dir.path() + "/copia/COMPARACORRENTEMES.XML";
    QDir().mkpath(dir.path() + "/copia");
    setFixedCopy(fixed);
    EXPECT_EQ(FixedCopyPath::path(), fixed);

    Window w;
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

    Window reopened;
    reopened.FormShow();
    EXPECT_EQ(reopened.MES, "0");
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
    Window w;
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
    EXPECT_EQ(readFile(saved), before);    // the data-folder copy was not written
    EXPECT_EQ(w.CdsCompara.recordCount(), 4); // the view is as it was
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
#endif
