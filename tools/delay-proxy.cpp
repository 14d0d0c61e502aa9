// A TCP relay on 127.0.0.1 that holds back everything it passes on by a fixed
// time in each direction, as a switched office network would: the benchmark
// runs the database server behind it to time the comparison over a slow link.
// Every piece of data read from one side is written to the other side once
// the delay has passed since it was read, in order.
//
//   verix-delay-proxy PORTA_LOCAL PORTA_DESTINO [ATRASO_EM_MICROSSEGUNDOS=250]
//
// Runs until it is killed. Linux only (a benchmark tool).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::microseconds delay{250};

// One direction of one connection: a reader that stamps what it reads and a
// writer that passes it on when its time has come.
struct Direction {
    int from = -1;
    int to = -1;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<Clock::time_point, std::string>> pending;
    bool ended = false;

    void read()
    {
        std::vector<char> buffer(1 << 16);
        for (;;) {
            const ssize_t n = ::recv(from, buffer.data(), buffer.size(), 0);
            std::lock_guard<std::mutex> lock(mutex);
            if (n <= 0) {
                ended = true;
                changed.notify_all();
                return;
            }
            pending.emplace_back(Clock::now() + delay, std::string(buffer.data(), size_t(n)));
            changed.notify_all();
        }
    }

    void write()
    {
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [this] { return ended || !pending.empty(); });
            if (pending.empty()) {
                ::shutdown(to, SHUT_WR);
                return;
            }
            auto [due, data] = std::move(pending.front());
            pending.pop_front();
            lock.unlock();
            std::this_thread::sleep_until(due);
            for (size_t sent = 0; sent < data.size();) {
                const ssize_t n = ::send(to, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) {
                    ::shutdown(from, SHUT_RD);
                    return;
                }
                sent += size_t(n);
            }
        }
    }
};

int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

void noDelay(int fd)
{
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void relay(int client, int target)
{
    const int server = connectTo(target);
    if (server < 0) {
        ::close(client);
        return;
    }
    noDelay(client);
    noDelay(server);
    Direction up;
    up.from = client;
    up.to = server;
    Direction down;
    down.from = server;
    down.to = client;
    std::thread threads[] = {std::thread(&Direction::read, &up), std::thread(&Direction::write, &up),
                             std::thread(&Direction::read, &down), std::thread(&Direction::write, &down)};
    for (std::thread& t : threads)
        t.join();
    ::close(client);
    ::close(server);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "uso: verix-delay-proxy PORTA_LOCAL PORTA_DESTINO [ATRASO_EM_MICROSSEGUNDOS]\n");
        return 2;
    }
    const int listenPort = std::atoi(argv[1]);
    const int target = std::atoi(argv[2]);
    if (argc == 4)
        delay = std::chrono::microseconds(std::atol(argv[3]));

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(listenPort));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || ::listen(listener, 16) != 0) {
        std::perror("verix-delay-proxy");
        return 1;
    }
    std::printf("verix-delay-proxy: 127.0.0.1:%d -> 127.0.0.1:%d, atraso %ld µs em cada sentido\n", listenPort, target,
                long(delay.count()));
    std::fflush(stdout);
    for (;;) {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client >= 0)
            std::thread(relay, client, target).detach();
    }
}
