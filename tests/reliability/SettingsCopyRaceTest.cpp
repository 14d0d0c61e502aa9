// Several instances of the program starting at once on a terminal server, each
// making the per-user copy of the settings file: whichever wins, the copy is
// whole (never half-written, never two files mixed), no temporary file is left
// behind, and every instance reads either the copy or the program folder's file.
#include "reliability/ReliabilityFixture.h"
#include "settings/Settings.h"
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace vx;
using namespace vx::test;

namespace {

class SettingsCopyRace : public ReliabilityFixture {};

TEST_F(SettingsCopyRace, InstancesStartingTogetherMakeOneWholeCopy)
{
    // A large settings file widens the window in which a copy is half made.
    QByteArray koru = readFile(program + QStringLiteral("KORU.INI"));
    koru.replace("[KORU]\r\n", "[KORU]\r\nTERMINAL_SERVICES=S\r\n");
    for (int i = 0; i < 4000; ++i)
        koru += "; linha de comentário " + QByteArray::number(i) + " para um arquivo grande\r\n";
    writeFile(program + QStringLiteral("KORU.INI"), koru);

    struct ForgetAppData {
        ~ForgetAppData() { unsetenv("APPDATA"); }
    } forgetAtEnd;
    constexpr int kInstances = 4;
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE(round);
        const QString appData = tmp.filePath(QStringLiteral("appdata%1").arg(round));
        ASSERT_TRUE(QDir().mkpath(appData));
        ASSERT_EQ(setenv("APPDATA", appData.toLocal8Bit().constData(), 1), 0);
        const QString userFolder = appData + QStringLiteral("/Norvale/KORU_8/");

        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<std::pair<pid_t, int>> children;
        for (int i = 0; i < kInstances; ++i) {
            int out[2];
            ASSERT_EQ(pipe(out), 0);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(start[1]);
                close(out[0]);
                char go;
                (void)!read(start[0], &go, 1); // every instance waits for the same moment
                std::string folder;
                try {
                    folder = RETORNA_PASTA_INI(QStringLiteral("KORU.INI")).toStdString();
                } catch (const std::exception& e) {
                    folder = std::string("erro: ") + e.what();
                }
                (void)!write(out[1], folder.data(), folder.size());
                _exit(0);
            }
            close(out[1]);
            children.emplace_back(pid, out[0]);
        }
        close(start[0]);
        close(start[1]); // releases every waiting instance at once

        for (auto [pid, fd] : children) {
            std::string folder;
            char buf[512];
            for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
                folder.append(buf, size_t(n));
            close(fd);
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            const QString answer = QString::fromStdString(folder);
            EXPECT_TRUE(answer == userFolder || answer == program) << folder;
        }
        EXPECT_EQ(readFile(userFolder + QStringLiteral("KORU.INI")), koru);
        EXPECT_EQ(entries(userFolder), QStringList{QStringLiteral("KORU.INI")});
        // A later start reads the copy.
        EXPECT_EQ(RETORNA_PASTA_INI(QStringLiteral("KORU.INI")), userFolder);
    }
}

} // namespace
