#pragma once
// A TCP proxy between the program and the test server, on a thread of its
// own, that drops a connection as a network fault does: silently. Armed by
// dropNextStatement(), it forwards nothing more of the next packet the
// program sends on a connection and closes that connection on both sides,
// so that the program's socket says nothing until the statement has gone
// out, and the statement then finds the connection lost (the server never
// saw it). The connections made after it are forwarded as they come.
//
//     DroppingProxy proxy(host, port);
//     db.setPort(proxy.port());  ...open db...
//     proxy.dropNextStatement();
//     ...the statement on db finds the connection lost...
#include <QString>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class DroppingProxy
{
public:
    DroppingProxy(const QString &serverHost, int serverPort)
        : m_host(serverHost.toStdString())
        , m_port(serverPort)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = 0;
        socklen_t size = sizeof at;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0
            || ::listen(m_listen, 8) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&at), &size) != 0
            || ::pipe(m_stop) != 0)
            return;
        m_ownPort = ntohs(at.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~DroppingProxy()
    {
        if (m_thread.joinable()) {
            const char stop = 's';
            if (::write(m_stop[1], &stop, 1) == 1)
                m_thread.join();
            else
                m_thread.detach();
        }
        for (int fd : {m_listen, m_stop[0], m_stop[1]})
            if (fd >= 0)
                ::close(fd);
    }
    DroppingProxy(const DroppingProxy &) = delete;
    DroppingProxy &operator=(const DroppingProxy &) = delete;

    // The port the program connects to; 0 when the proxy could not start.
    int port() const { return m_ownPort; }

    void dropNextStatement() { m_armed = true; }

    // Connections dropped so far.
    int dropped() const { return m_dropped; }

private:
    struct Pair
    {
        int program;
        int server;
    };

    int connectToServer() const
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        const std::string port = std::to_string(m_port);
        if (::getaddrinfo(m_host.c_str(), port.c_str(), &hints, &found) != 0)
            return -1;
        int fd = -1;
        for (addrinfo *a = found; a && fd < 0; a = a->ai_next) {
            fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
            if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
                ::close(fd);
                fd = -1;
            }
        }
        ::freeaddrinfo(found);
        return fd;
    }

    static bool sendAll(int fd, const char *data, ssize_t size)
    {
        while (size > 0) {
            const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            data += sent;
            size -= sent;
        }
        return true;
    }

    void run()
    {
        std::vector<Pair> pairs;
        for (;;) {
            std::vector<pollfd> watch{{m_stop[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
            for (const Pair &p : pairs) {
                watch.push_back({p.program, POLLIN, 0});
                watch.push_back({p.server, POLLIN, 0});
            }
            if (::poll(watch.data(), watch.size(), -1) < 0)
                continue;
            if (watch[0].revents)
                break;
            // The pairs watched in this round; a connection taken now is
            // watched from the next.
            std::vector<Pair> kept;
            for (size_t i = 0; i < pairs.size(); ++i) {
                const Pair p = pairs[i];
                const short fromProgram = watch[2 + 2 * i].revents;
                const short fromServer = watch[3 + 2 * i].revents;
                bool open = true;
                char buffer[16384];
                if (fromProgram) {
                    const ssize_t got = ::recv(p.program, buffer, sizeof buffer, 0);
                    if (got > 0 && m_armed.exchange(false)) {
                        ++m_dropped;
                        open = false;
                    } else {
                        open = got > 0 && sendAll(p.server, buffer, got);
                    }
                }
                if (open && fromServer) {
                    const ssize_t got = ::recv(p.server, buffer, sizeof buffer, 0);
                    open = got > 0 && sendAll(p.program, buffer, got);
                }
                if (open) {
                    kept.push_back(p);
                } else {
                    ::close(p.program);
                    ::close(p.server);
                }
            }
            if (watch[1].revents & POLLIN) {
                const int program = ::accept(m_listen, nullptr, nullptr);
                const int server = program >= 0 ? connectToServer() : -1;
                if (server >= 0)
                    kept.push_back({program, server});
                else if (program >= 0)
                    ::close(program);
            }
            pairs = kept;
        }
        for (const Pair &p : pairs) {
            ::close(p.program);
            ::close(p.server);
        }
    }

    std::string m_host;
    int m_port;
    int m_listen = -1;
    int m_stop[2] = {-1, -1};
    int m_ownPort = 0;
    std::atomic<bool> m_armed{false};
    std::atomic<int> m_dropped{0};
    std::thread m_thread;
};
