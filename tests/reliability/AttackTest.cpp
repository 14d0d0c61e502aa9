// Hostile input tried for real: files whose document type or schema reference
// points at a device or a huge file, a settings year that tries to leave the
// data folder, and the database password, which must not appear in anything
// the program prints or writes when the connection fails. What the program
// read is counted (every byte the process reads, and a stand-in for the
// standard input), so a device or a huge file read in part shows as well as
// one read for ever.
#include "data/Credentials.h"
#include "data/TDM.h"
#include "reliability/ReliabilityFixture.h"
#include "settings/Settings.h"
#include "validation/BaseNames.h"
#include "validation/SchemaCheck.h"
#include "validation/SchemaCheckDialogs.h"
#include "validation/SchemaCheckMessages.h"
#include "xml/XmlDocument.h"
#include <QDirIterator>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vx;
using namespace vx::test;

namespace {

const QByteArray kPassword = "Senha-Que-Nao-Pode-Vazar-4412";

class Attacks : public ReliabilityFixture {
protected:
    bool withDatabase() const override { return true; }

    QString sampleWithLocation(const QString& location)
    {
        QByteArray bytes =
            readFile(sourceRoot() + QStringLiteral("/demo/samples/Balancete_conta_contabil_marco_2024_aceito.xml"));
        const QByteArray old = " AUDESP_CONTASCONTABEIS_2024_A.XSD\"";
        EXPECT_TRUE(bytes.contains(old));
        bytes.replace(old, " " + location.toUtf8() + "\"");
        const QString path = tmp.filePath(QStringLiteral("referencia.xml"));
        writeFile(path, bytes);
        return path;
    }
};

// The standard input, while it lasts, is a pipe that holds a known text and
// has no writer: whatever opened /dev/stdin and read it would take the text
// (then the end of the file) instead of waiting on a terminal or reading
// nothing from /dev/null, and the text would be gone.
class StdinStandIn {
public:
    StdinStandIn()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        const bool written = ::write(fds[1], kText, sizeof kText - 1) == ssize_t(sizeof kText - 1);
        ::close(fds[1]);
        saved_ = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
        ready_ = written && ::dup2(fds[0], 0) == 0;
        ::close(fds[0]);
    }
    ~StdinStandIn()
    {
        if (saved_ >= 0) {
            ::dup2(saved_, 0);
            ::close(saved_);
        } else {
            ::close(0);
        }
    }
    StdinStandIn(const StdinStandIn&) = delete;
    StdinStandIn& operator=(const StdinStandIn&) = delete;

    bool ready() const { return ready_; }
    // Whether all of the text is still there, unread.
    bool untouched() const
    {
        int waiting = 0;
        return ::ioctl(0, FIONREAD, &waiting) == 0 && waiting == int(sizeof kText - 1);
    }

private:
    static constexpr char kText[] = "<!-- a entrada padrão do teste, que ninguém deve ler -->\n";
    int saved_ = -1;
    bool ready_ = false;
};

class NullVisitor : public XmlWalkVisitor {
public:
    bool wantsSubtree(std::string_view, std::string_view, int) override { return false; }
    Action element(const XmlElementEvent&) override { return Action::Continue; }
};

// An external document type naming a device is never opened: loading and
// walking read the document (under 100 bytes, a few times over) and nothing
// else, and the standard input is left alone (reading /dev/zero or waiting on
// /dev/stdin would never end).
TEST_F(Attacks, DocumentTypeNamingADeviceIsNotRead)
{
    const std::vector<QByteArray> heads = {
        "<!DOCTYPE r SYSTEM \"/dev/zero\">",
        "<!DOCTYPE r SYSTEM \"/dev/stdin\">",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"/dev/zero\"> %p;]>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"/dev/urandom\">]>",
    };
    for (const QByteArray& head : heads) {
        SCOPED_TRACE(head.toStdString());
        const QString path = tmp.filePath(QStringLiteral("dispositivo.xml"));
        writeFile(path, "<?xml version=\"1.0\"?>\n" + head + "\n<r><a>1</a><b>&x;</b></r>");
        StdinStandIn stdinStandIn;
        ASSERT_TRUE(stdinStandIn.ready());
        const long long before = bytesReadSoFar();
        ASSERT_GE(before, 0) << "/proc/self/io cannot be read";
        try {
            XmlDocument doc;
            doc.loadFromFile(path.toStdString());
            NullVisitor v;
            doc.walk(v);
        } catch (const AppError&) {
            // refused with a message: as good as ignored
        }
        EXPECT_LT(bytesReadSoFar() - before, 2048);
        EXPECT_TRUE(stdinStandIn.untouched());
    }
}

// A schema reference naming a huge file (sparse, 4 GB) or a device: refused
// or failed with a message, without reading it whole: what is read is the
// sample (8 KB) and at most the start of the schema, and the standard input
// is left alone.
TEST_F(Attacks, SchemaReferenceToAHugeFileOrADevice)
{
    TDM dm;
    dm.openConnection();
    const QString huge = tmp.filePath(QStringLiteral("enorme.xsd"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (!f.resize(qint64(4) << 30))
            GTEST_SKIP() << "no sparse files here";
    }
    for (const QString& target : {huge, QStringLiteral("/dev/stdin"), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(target.toStdString());
        dialogs.clear();
        XmlDocument doc;
        SchemaCheck check(doc, false, placeOf(dm));
        const QString sample = sampleWithLocation(target);
        StdinStandIn stdinStandIn;
        ASSERT_TRUE(stdinStandIn.ready());
        const long long before = bytesReadSoFar();
        ASSERT_GE(before, 0) << "/proc/self/io cannot be read";
        bool ok = true;
        SchemaCheckDialogs asking;
        const bool threw = runAsCommand([&] {
            // Its finding shown as the window shows it.
            const SchemaCheckOutcome outcome = check.Valida_xml(sample, asking);
            if (const std::optional<MessageBoxRequest> box = SchemaCheckMessages::ofOutcome(outcome))
                vx::dialogs().message(*box);
            ok = outcome.passed();
        });
        EXPECT_LT(bytesReadSoFar() - before, 1 << 20);
        EXPECT_TRUE(stdinStandIn.untouched());
        EXPECT_TRUE(threw || !ok);
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_FALSE(dialogs.messages[0].request.text.trimmed().isEmpty());
    }
}

// Settings files that are not regular files, or far too large to be one: a
// named pipe (which would block the reading for ever), a link to /dev/zero
// (read without end), a folder and a 2 MB file. Each is refused at once with
// a message that names it, by the reading the program does of that file:
// before anything of it is read (what is read at all stays under 4 KB, the
// other settings files included).
TEST_F(Attacks, SettingsFilesThatAreNotRegularFilesOrHugeAreRefusedAtOnce)
{
    qunsetenv("ISC_PASSWORD");
    TDM dm;
    struct Reader {
        const char* file;
        std::function<void()> read;
    };
    const Reader readers[] = {
        {"KORU.INI", [] { RETORNA_CAMINHO(QStringLiteral("D")); }},
        {"VERIXAN.INI", [] { Credentials::password(); }},
        {"AUDESP.INI", [&] { dm.RETORNA_CAMINHO_AUDESP(); }},
    };
    struct Attack {
        const char* what;
        std::function<bool(const QString&)> make;
    };
    const Attack attacks[] = {
        {"named pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"link to /dev/zero", [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"folder", [](const QString& path) { return QDir().mkdir(path); }},
        {"2 MB file",
         [](const QString& path) {
             writeFile(path, "[KORU]\r\nAno=2024\r\n" + QByteArray(2 << 20, ';'));
             return true;
         }},
    };
    for (const Reader& reader : readers) {
        const QString path = program + QString::fromLatin1(reader.file);
        const QByteArray original = readFile(path);
        for (const Attack& attack : attacks) {
            SCOPED_TRACE(std::string(reader.file) + ", " + attack.what);
            QFile::remove(path);
            ASSERT_TRUE(attack.make(path));
            const long long before = bytesReadSoFar();
            ASSERT_GE(before, 0) << "/proc/self/io cannot be read";
            try {
                reader.read();
                ADD_FAILURE() << "read without a word";
            } catch (const AppError& e) {
                EXPECT_NE(std::string(e.what()).find(path.toStdString()), std::string::npos) << e.what();
            }
            EXPECT_LT(bytesReadSoFar() - before, 4096);
            if (!QFile::remove(path))
                QDir().rmdir(path);
        }
        writeFile(path, original);
    }
}

// The year in KORU.INI names the data folder ("ARQ" + year). A year that
// carries a folder separator would put the saved analyses (and the database
// looked for) outside the data root: it is refused with a message.
TEST_F(Attacks, YearThatLeavesTheDataFolderIsRefused)
{
    const QString data = program + QStringLiteral("dados/KORU_8/");
    for (const char* year : {"../../etc", "/../../tmp", "2024/../../..", "..\\..\\Windows"}) {
        SCOPED_TRACE(year);
        writeFile(program + QStringLiteral("KORU.INI"),
                  QStringLiteral("[KORU]\r\nAno=%1\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n")
                      .arg(QLatin1String(year), data)
                      .toUtf8());
        try {
            const QString folder = RETORNA_CAMINHO(QStringLiteral("D"));
            EXPECT_TRUE(QFileInfo(folder).absoluteFilePath().startsWith(QFileInfo(data).absoluteFilePath()))
                << folder.toStdString();
        } catch (const AppError& e) {
            EXPECT_NE(std::string(e.what()).find("Ano"), std::string::npos) << e.what();
        }
    }
    // A plain year is still the folder it always was.
    writeFile(program + QStringLiteral("KORU.INI"),
              QStringLiteral("[KORU]\r\nAno=2024\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n")
                  .arg(data)
                  .toUtf8());
    EXPECT_EQ(RETORNA_CAMINHO(QStringLiteral("D")), data + QStringLiteral("ARQ2024/"));
}

// The command-line program against a server that is not there and with a
// password of its own: neither its messages nor any file it leaves behind
// carry the password.
TEST_F(Attacks, PasswordNeverLeavesTheSettings)
{
    const QString data = program + QStringLiteral("dados/KORU_8/");
    writeFile(program + QStringLiteral("KORU.INI"),
              QStringLiteral("[KORU]\r\nAno=2024\r\nServidor=127.0.0.1/1\r\nSO_Servidor=LINUX\r\n"
                             "Caminho_Base_Dados=%1\r\nDiretorio_Servidor=%1\r\n")
                  .arg(data)
                  .toUtf8());
    writeFile(program + QStringLiteral("VERIXAN.INI"), "[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=" + kPassword + "\r\n");
    const QString work = tmp.filePath(QStringLiteral("trabalho"));
    ASSERT_TRUE(QDir().mkpath(work));
    const QString sample =
        sourceRoot() + QStringLiteral("/demo/samples/Balancete_conta_contabil_marco_2024_aceito.xml");

    for (const QStringList& extra :
         {QStringList{}, QStringList{QStringLiteral("--salvar"), work + QStringLiteral("/a.xml")}}) {
        QProcess p;
        p.setWorkingDirectory(work);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("ISC_PASSWORD"));
        env.remove(QStringLiteral("ISC_USER"));
        env.insert(QStringLiteral("HOME"), work);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VERIXAN_BINARY_ROOT) + QStringLiteral("/bin/verixduo-compare"),
                QStringList{QStringLiteral("contabil"), sample, sample, QStringLiteral("--pasta-programa"), program}
                    + extra);
        ASSERT_TRUE(p.waitForFinished(120000));
        const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(out.contains("Erro ao Efetuar a Conexao com a Base de Dados!")) << out.toStdString();
        EXPECT_FALSE(out.contains(kPassword)) << out.toStdString();
    }
    // Every file below the installation and the working folder, except the
    // settings file that holds the password.
    for (QDirIterator it(tmp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (QFileInfo(file).fileName() == QStringLiteral("VERIXAN.INI") || file.endsWith(QStringLiteral(".FDB")))
            continue;
        EXPECT_FALSE(readFile(file).contains(kPassword)) << file.toStdString();
    }
}

} // namespace
