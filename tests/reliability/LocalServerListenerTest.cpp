// A database given as a file on this machine and whatever listens on the
// loopback: no server is tried unless the settings name one, the server named
// is offered Srp only (Legacy_Auth when the settings ask for it), and one that
// accepts the connection and never answers does not hold the program.
#include "core/Errors.h"
#include "data/TDM.h"
#include "reliability/ReliabilityFixture.h"
#include <atomic>
#include <mutex>
#include <string>
#include <vector>
#include <thread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vx;
using namespace vx::test;

namespace {

// Accepts connections on the loopback, keeps what they send and never answers.
class SilentListener {
public:
    explicit SilentListener(int wantedPort = 0)
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(wantedPort));
        socklen_t len = sizeof addr;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0
            || getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~SilentListener()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            close(fd_);
    }
    int port() const { return port_; } // 0: could not listen
    int connections() const { return connections_; }
    std::string received() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return bytes_;
    }

private:
    void run()
    {
        // Bounded: a few minutes at most, whatever happens.
        std::vector<int> peers;
        for (int pass = 0; pass < 1800 && !stop_; ++pass) {
            std::vector<pollfd> fds{{fd_, POLLIN, 0}};
            for (int p : peers)
                fds.push_back({p, POLLIN, 0});
            if (poll(fds.data(), fds.size(), 100) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int peer = accept(fd_, nullptr, nullptr);
                if (peer >= 0) {
                    peers.push_back(peer);
                    ++connections_;
                }
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP)))
                    continue;
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    bytes_.append(buffer, static_cast<size_t>(n));
                }
            }
        }
        for (int p : peers)
            close(p);
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::string bytes_;
};

class LocalServerListener : public ReliabilityFixture {
protected:
    bool withDatabase() const override { return true; }

    void writeSettings(const QString& extraKeys)
    {
        writeFile(program + QStringLiteral("VERIXAN.INI"),
                  (QStringLiteral("[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=tovu\r\n") + extraKeys).toUtf8());
    }
};

// The usual Firebird port held by someone else: with the installed settings
// the program opens the file itself and never speaks to it.
TEST_F(LocalServerListener, NoServerIsTriedUnlessTheSettingsNameOne)
{
    SilentListener usualPort(3050);
    if (usualPort.port() == 0)
        GTEST_SKIP() << "port 3050 of the loopback is in use here";
    TDM dm;
    dm.openConnection();
    EXPECT_TRUE(dm.connected());
    EXPECT_EQ(usualPort.connections(), 0);
}

// A named local server that accepts and never answers: the program gives up
// on it and opens the file itself; what it offered to sign in follows the
// settings.
TEST_F(LocalServerListener, SilentServerIsLeftAndOffersFollowTheSettings)
{
    struct Case {
        const char* legacyKey;
        bool offersLegacy;
    };
    for (const Case& c : {Case{"", false}, Case{"AutenticacaoLegada=N\r\n", false},
                          Case{"AutenticacaoLegada=S\r\n", true}}) {
        SCOPED_TRACE(c.legacyKey);
        SilentListener listener;
        ASSERT_NE(listener.port(), 0);
        writeSettings(QStringLiteral("ServidorLocal=127.0.0.1/%1\r\n").arg(listener.port())
                      + QString::fromLatin1(c.legacyKey));
        TDM dm;
        dm.openConnection();
        EXPECT_TRUE(dm.connected());
        EXPECT_EQ(listener.connections(), 1);
        const std::string offered = listener.received();
        EXPECT_NE(offered.find("Srp"), std::string::npos);
        EXPECT_EQ(offered.find("Legacy_Auth") != std::string::npos, c.offersLegacy);
        EXPECT_EQ(offered.find("tovu"), std::string::npos); // never the password itself
        dm.closeConnection();
    }
}

// Settings that cannot be used stop the connection with a message naming the key.
TEST_F(LocalServerListener, UnusableSettingsAreRefusedByName)
{
    struct Case {
        const char* keys;
        const char* named;
    };
    for (const Case& c : {Case{"ServidorLocal=evil:/etc/passwd\r\n", "ServidorLocal"},
                          Case{"ServidorLocal=host/porta\r\n", "ServidorLocal"},
                          Case{"AutenticacaoLegada=talvez\r\n", "AutenticacaoLegada"}}) {
        SCOPED_TRACE(c.keys);
        writeSettings(QString::fromLatin1(c.keys));
        TDM dm;
        try {
            dm.openConnection();
            ADD_FAILURE() << "unusable settings were taken";
        } catch (const AppError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("inválido"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(dm.connected());
    }
}

} // namespace
