#include "dropproxy.h"

#include <dqreconnect.h>

#include <QSqlError>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

enum class Fault { None, BeforeCommit, AfterCommit, AtStatement, NextCommand, HoldAtCommit, HoldAtStatement };

// A command of the client, as far as the faults care.
enum class Command { Other, Begin, Commit, Rollback, Statement };

const unsigned char kComQuery = 0x03;
const unsigned char kComStmtExecute = 0x17;

// The longest payload of one packet; a longer one goes on in the next.
const size_t kLongestPayload = 0xFFFFFF;

// A side is not read while this much waits to be written to the other.
const size_t kBacklog = size_t(1) << 20;

// The words of an SQL text, upper-cased, without the final ';'.
std::vector<std::string> sqlWords(const char *text, size_t size)
{
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i <= size; ++i) {
        const char c = i < size ? text[i] : ' ';
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        }
    }
    return words;
}

// What a command's first packet (its payload) asks. Qt's driver begins a
// transaction with "BEGIN WORK" and the client library commits with
// "COMMIT", both as COM_QUERY; other spellings are taken too.
Command classify(const char *payload, size_t size)
{
    if (size == 0)
        return Command::Other;
    const unsigned char command = static_cast<unsigned char>(payload[0]);
    if (command == kComStmtExecute)
        return Command::Statement;
    if (command != kComQuery)
        return Command::Other;
    const std::vector<std::string> w = sqlWords(payload + 1, size - 1);
    if (w.empty())
        return Command::Statement;
    // "BEGIN NOT ATOMIC" is a compound statement, not a transaction.
    if (w[0] == "BEGIN" && (w.size() == 1 || (w.size() == 2 && w[1] == "WORK")))
        return Command::Begin;
    if (w[0] == "START" && w.size() >= 2 && w[1] == "TRANSACTION")
        return Command::Begin;
    if (w[0] == "COMMIT")
        return Command::Commit;
    // "ROLLBACK TO SAVEPOINT" keeps the transaction.
    if (w[0] == "ROLLBACK" && std::find(w.begin(), w.end(), "TO") == w.end())
        return Command::Rollback;
    return Command::Statement;
}

// The length of the packet starting at data (at least 4 bytes there).
size_t payloadLength(const char *data)
{
    const auto *b = reinterpret_cast<const unsigned char *>(data);
    return size_t(b[0]) | size_t(b[1]) << 8 | size_t(b[2]) << 16;
}

bool wouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

void setNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

void setNoDelay(int fd)
{
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Closes a socket so that its peer learns at once that it is gone.
void hangUp(int &fd)
{
    if (fd < 0)
        return;
    shutdown(fd, SHUT_RDWR);
    close(fd);
    fd = -1;
}

// A socket bound to 127.0.0.1:port (0: a free one), not yet listening.
// SO_REUSEADDR on every socket of the port lets one that only holds the
// port and the listener share it, and a listener be opened again while the
// connections it took are still open or waiting out TIME_WAIT.
int boundSocket(int port, std::string *why)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *why = std::string("socket: ") + strerror(errno);
        return -1;
    }
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        *why = "bind 127.0.0.1:" + std::to_string(port) + ": " + strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

int boundPort(int fd)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}

// One connection through the proxy: the client's socket and the server's.
struct Link
{
    int client = -1;
    int server = -1;
    // What the client sent of a packet not yet whole.
    std::string fromClient;
    std::string toServer;
    std::string toClient;
    bool inTransaction = false;
    // Statements since the transaction began.
    int statements = 0;
    // The server's answer to a COMMIT is being read, to be dropped with the
    // connection once whole.
    bool swallowing = false;
    bool refuseAfter = false;
    std::string answer;
};

} // namespace

struct DropProxy::State
{
    std::string serverHost;
    std::string serverPort;
    int port = 0;
    int listener = -1;
    // Holds the port while the listener is closed, so that no connection
    // made meanwhile takes it as its own end.
    int holder = -1;
    int wake[2] = {-1, -1};
    std::thread thread;
    // The proxy thread's own.
    std::vector<Link> links;
    // The server's side of sessions whose client's side was closed.
    std::vector<int> held;

    mutable std::mutex mutex;
    std::condition_variable handledChanged;
    // Under mutex.
    QString error;
    Fault fault = Fault::None;
    int statementNo = 0;
    bool refuseAfter = false;
    bool firedLast = false;
    int drops = 0;
    bool refuse = false;
    bool dropAll = false;
    bool releaseHeld = false;
    bool swallowing = false;
    bool stop = false;
    bool running = false;
    quint64 asked = 0;
    quint64 handled = 0;

    void poke()
    {
        const char byte = 0;
        const ssize_t written = write(wake[1], &byte, 1);
        (void)written; // a full pipe wakes the thread all the same
    }

    // Hands a change to the proxy thread and waits until it is in force.
    template<typename Change>
    void ask(Change change)
    {
        std::unique_lock<std::mutex> lock(mutex);
        change();
        const quint64 ticket = ++asked;
        if (!running)
            return;
        poke();
        handledChanged.wait(lock, [&] { return handled >= ticket || !running; });
    }

    void arm(Fault armed, int n, bool refuseAfterDrop)
    {
        std::lock_guard<std::mutex> lock(mutex);
        fault = armed;
        statementNo = n;
        refuseAfter = refuseAfterDrop;
        firedLast = false;
    }

    // Takes the armed fault when it is this one (at this statement).
    bool take(Fault which, int statement, bool *refuseAfterDrop)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (fault != which || ((which == Fault::AtStatement || which == Fault::HoldAtStatement) && statement != statementNo))
            return false;
        fault = Fault::None;
        *refuseAfterDrop = refuseAfter;
        return true;
    }

    // Closes or opens the listener again, as asked last.
    void applyRefuse()
    {
        bool wanted;
        {
            std::lock_guard<std::mutex> lock(mutex);
            wanted = refuse;
        }
        if (wanted && listener >= 0) {
            close(listener);
            listener = -1;
        } else if (!wanted && listener < 0) {
            std::string why;
            listener = boundSocket(port, &why);
            if (listener >= 0 && listen(listener, 64) != 0) {
                why = std::string("listen: ") + strerror(errno);
                close(listener);
                listener = -1;
            }
            if (listener < 0) {
                std::lock_guard<std::mutex> lock(mutex);
                error = QString::fromStdString(why);
            }
        }
    }

    // Best effort for what waits to go out, then both sockets closed.
    static void closeLink(Link &link, bool flushFirst)
    {
        if (flushFirst) {
            if (!link.toServer.empty() && link.server >= 0)
                (void)send(link.server, link.toServer.data(), link.toServer.size(), MSG_NOSIGNAL);
            if (!link.toClient.empty() && link.client >= 0)
                (void)send(link.client, link.toClient.data(), link.toClient.size(), MSG_NOSIGNAL);
        }
        hangUp(link.client);
        hangUp(link.server);
    }

    // A fault done: the road closed first when asked, so that the client's
    // next try finds it so.
    void drop(Link &link, bool refuseAfterDrop)
    {
        if (refuseAfterDrop) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                refuse = true;
            }
            applyRefuse();
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++drops;
            firedLast = true;
        }
        closeLink(link, false);
    }

    int connectToServer()
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (getaddrinfo(serverHost.c_str(), serverPort.c_str(), &hints, &found) != 0)
            return -1;
        int fd = -1;
        for (addrinfo *a = found; a && fd < 0; a = a->ai_next) {
            fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
            if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
                close(fd);
                fd = -1;
            }
        }
        freeaddrinfo(found);
        if (fd >= 0) {
            setNonBlocking(fd);
            setNoDelay(fd);
        }
        return fd;
    }

    void acceptAll()
    {
        for (;;) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0)
                return;
            setNoDelay(client);
            const int server = connectToServer();
            if (server < 0) {
                // The client learns at once that there is no server.
                int fd = client;
                hangUp(fd);
                continue;
            }
            Link link;
            link.client = client;
            link.server = server;
            links.push_back(std::move(link));
        }
    }

    // Drops the client's side of the link only: the server's side stays
    // open, never read again (until releaseHeld or the proxy's end).
    void hold(Link &link, bool refuseAfterDrop)
    {
        held.push_back(link.server);
        link.server = -1;
        drop(link, refuseAfterDrop);
    }

    // A command of the client arrived (its first packet's payload): false
    // when the connection was dropped for it.
    bool onCommand(Link &link, const char *payload, size_t size)
    {
        bool refuseAfterDrop = false;
        if (take(Fault::NextCommand, 0, &refuseAfterDrop)) {
            drop(link, refuseAfterDrop);
            return false;
        }
        switch (classify(payload, size)) {
        case Command::Begin:
            link.inTransaction = true;
            link.statements = 0;
            break;
        case Command::Rollback:
            link.inTransaction = false;
            break;
        case Command::Commit:
            link.inTransaction = false;
            if (take(Fault::BeforeCommit, 0, &refuseAfterDrop)) {
                drop(link, refuseAfterDrop);
                return false;
            }
            if (take(Fault::HoldAtCommit, 0, &refuseAfterDrop)) {
                hold(link, refuseAfterDrop);
                return false;
            }
            if (take(Fault::AfterCommit, 0, &refuseAfterDrop)) {
                link.swallowing = true;
                link.refuseAfter = refuseAfterDrop;
            }
            break;
        case Command::Statement: {
            if (!link.inTransaction)
                break;
            const int statement = ++link.statements;
            if (take(Fault::AtStatement, statement, &refuseAfterDrop)) {
                drop(link, refuseAfterDrop);
                return false;
            }
            if (take(Fault::HoldAtStatement, statement, &refuseAfterDrop)) {
                hold(link, refuseAfterDrop);
                return false;
            }
            break;
        }
        case Command::Other:
            break;
        }
        return true;
    }

    void readClient(Link &link)
    {
        char buffer[65536];
        const ssize_t got = recv(link.client, buffer, sizeof buffer, 0);
        if (got < 0 && wouldBlock())
            return;
        if (got <= 0) {
            closeLink(link, true);
            return;
        }
        link.fromClient.append(buffer, size_t(got));
        // Whole packets only go on, each looked at first.
        std::string &in = link.fromClient;
        size_t at = 0;
        while (in.size() - at >= 4) {
            const size_t length = payloadLength(in.data() + at);
            if (in.size() - at < 4 + length)
                break;
            const bool startsCommand = in[at + 3] == 0;
            if (startsCommand && !onCommand(link, in.data() + at + 4, length))
                return;
            link.toServer.append(in, at, 4 + length);
            at += 4 + length;
        }
        in.erase(0, at);
    }

    void readServer(Link &link)
    {
        char buffer[65536];
        const ssize_t got = recv(link.server, buffer, sizeof buffer, 0);
        if (got < 0 && wouldBlock())
            return;
        if (got <= 0) {
            closeLink(link, !link.swallowing);
            return;
        }
        if (!link.swallowing) {
            link.toClient.append(buffer, size_t(got));
            return;
        }
        // Nothing else was on its way to the client when it sent the
        // COMMIT: the answer begins with these bytes and is whole with its
        // first packet shorter than the longest.
        link.answer.append(buffer, size_t(got));
        size_t at = 0;
        while (link.answer.size() - at >= 4) {
            const size_t length = payloadLength(link.answer.data() + at);
            if (link.answer.size() - at < 4 + length)
                return;
            at += 4 + length;
            if (length < kLongestPayload) {
                drop(link, link.refuseAfter);
                return;
            }
        }
    }

    static void flush(int &fd, std::string &pending, Link &link)
    {
        if (pending.empty() || fd < 0)
            return;
        const ssize_t sent = send(fd, pending.data(), pending.size(), MSG_NOSIGNAL);
        if (sent > 0)
            pending.erase(0, size_t(sent));
        else if (sent < 0 && !wouldBlock())
            closeLink(link, false);
    }

    // Takes what the test asked (see ask()); false when the proxy is to stop.
    bool handleRequests()
    {
        char bytes[64];
        while (read(wake[0], bytes, sizeof bytes) > 0) {
        }
        bool dropNow, stopNow, releaseNow;
        quint64 ticket;
        {
            std::lock_guard<std::mutex> lock(mutex);
            dropNow = dropAll;
            dropAll = false;
            releaseNow = releaseHeld;
            releaseHeld = false;
            stopNow = stop;
            ticket = asked;
        }
        if (releaseNow) {
            for (int &fd : held)
                hangUp(fd);
            held.clear();
        }
        applyRefuse();
        if (dropNow) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++drops;
            }
            for (Link &link : links)
                closeLink(link, false);
            links.clear();
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            handled = ticket;
        }
        handledChanged.notify_all();
        return !stopNow;
    }

    void run()
    {
        std::vector<pollfd> watched;
        for (;;) {
            bool quiet;
            {
                std::lock_guard<std::mutex> lock(mutex);
                quiet = swallowing;
            }
            watched.clear();
            watched.push_back({wake[0], POLLIN, 0});
            // Swallowing, nothing is read or sent: what the sides send waits
            // in their sockets, and new connections in the listener's queue.
            if (quiet) {
                if (poll(watched.data(), watched.size(), -1) > 0 && !handleRequests())
                    return;
                continue;
            }
            const size_t first = listener >= 0 ? 2 : 1;
            if (listener >= 0)
                watched.push_back({listener, POLLIN, 0});
            for (const Link &link : links) {
                const short client = short((link.toServer.size() < kBacklog ? POLLIN : 0)
                                           | (link.toClient.empty() ? 0 : POLLOUT));
                const short server = short((link.toClient.size() < kBacklog ? POLLIN : 0)
                                           | (link.toServer.empty() ? 0 : POLLOUT));
                watched.push_back({link.client, client, 0});
                watched.push_back({link.server, server, 0});
            }
            if (poll(watched.data(), watched.size(), -1) < 0)
                continue;
            // A request may close connections: the rest waits for the next
            // round, where it is still there to be read.
            if (watched[0].revents) {
                if (!handleRequests())
                    return;
                continue;
            }
            const size_t count = links.size();
            for (size_t i = 0; i < count; ++i) {
                Link &link = links[i];
                const short client = watched[first + 2 * i].revents;
                const short server = watched[first + 2 * i + 1].revents;
                if (client & (POLLIN | POLLHUP | POLLERR))
                    readClient(link);
                if (link.server >= 0 && (server & (POLLIN | POLLHUP | POLLERR)))
                    readServer(link);
                flush(link.server, link.toServer, link);
                flush(link.client, link.toClient, link);
            }
            for (size_t i = links.size(); i-- > 0;) {
                if (links[i].client < 0 || links[i].server < 0) {
                    closeLink(links[i], false);
                    links.erase(links.begin() + long(i));
                }
            }
            if (first == 2 && (watched[1].revents & POLLIN) && listener >= 0)
                acceptAll();
        }
    }
};

DropProxy::DropProxy(const QString &host, int port)
    : d(new State)
{
    d->serverHost = (host.isEmpty() ? qEnvironmentVariable("TORVO_DB_HOST", QStringLiteral("127.0.0.1")) : host)
                        .toStdString();
    d->serverPort = std::to_string(port > 0 ? port : qEnvironmentVariableIntValue("TORVO_DB_PORT"));
    std::string why;
    d->listener = boundSocket(0, &why);
    if (d->listener >= 0) {
        d->port = boundPort(d->listener);
        d->holder = d->port > 0 ? boundSocket(d->port, &why) : -1;
        if (d->holder < 0 || listen(d->listener, 64) != 0 || pipe2(d->wake, O_NONBLOCK | O_CLOEXEC) != 0) {
            if (why.empty())
                why = std::string("listen: ") + strerror(errno);
            d->port = 0;
        }
    }
    if (d->port == 0) {
        d->error = QString::fromStdString(why);
        return;
    }
    d->running = true;
    d->thread = std::thread([this] { d->run(); });
}

DropProxy::~DropProxy()
{
    if (d->thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(d->mutex);
            d->stop = true;
        }
        d->poke();
        d->thread.join();
    }
    for (Link &link : d->links)
        State::closeLink(link, false);
    for (int &fd : d->held)
        hangUp(fd);
    for (int *fd : {&d->listener, &d->holder, &d->wake[0], &d->wake[1]}) {
        if (*fd >= 0)
            close(*fd);
    }
}

bool DropProxy::listening() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->port > 0 && d->error.isEmpty();
}

QString DropProxy::error() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->error;
}

QString DropProxy::host() const
{
    return QStringLiteral("127.0.0.1");
}

int DropProxy::port() const
{
    return d->port;
}

void DropProxy::dropBeforeCommit(bool refuseAfter)
{
    d->arm(Fault::BeforeCommit, 0, refuseAfter);
}

void DropProxy::dropAfterCommit(bool refuseAfter)
{
    d->arm(Fault::AfterCommit, 0, refuseAfter);
}

void DropProxy::dropAtStatement(int n, bool refuseAfter)
{
    d->arm(Fault::AtStatement, n, refuseAfter);
}

void DropProxy::dropAtNextCommand(bool refuseAfter)
{
    d->arm(Fault::NextCommand, 0, refuseAfter);
}

void DropProxy::holdAtCommit(bool refuseAfter)
{
    d->arm(Fault::HoldAtCommit, 0, refuseAfter);
}

void DropProxy::holdAtStatement(int n, bool refuseAfter)
{
    d->arm(Fault::HoldAtStatement, n, refuseAfter);
}

void DropProxy::releaseHeld()
{
    d->ask([&] { d->releaseHeld = true; });
}

void DropProxy::swallow(bool on)
{
    d->ask([&] { d->swallowing = on; });
}

void DropProxy::dropAllNow(bool refuseAfter)
{
    d->ask([&] {
        d->dropAll = true;
        if (refuseAfter)
            d->refuse = true;
    });
}

void DropProxy::refuseNewConnections(bool refuse)
{
    d->ask([&] { d->refuse = refuse; });
}

void DropProxy::back()
{
    refuseNewConnections(false);
}

bool DropProxy::fired() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->firedLast;
}

int DropProxy::drops() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->drops;
}

ThroughProxy::ThroughProxy(DropProxy &proxy, const QString &connectionName)
    : m_proxy(proxy)
    , m_db(QSqlDatabase::database(connectionName, false))
    , m_host(m_db.hostName())
    , m_port(m_db.port())
{
    if (!proxy.listening()) {
        m_error = QStringLiteral("the proxy does not listen: ") + proxy.error();
        return;
    }
    m_db.setHostName(proxy.host());
    m_db.setPort(proxy.port());
    m_opened = DQReconnect::reopen(m_db);
    if (!m_opened)
        m_error = m_db.lastError().text();
}

ThroughProxy::~ThroughProxy()
{
    m_proxy.back();
    m_db.setHostName(m_host);
    m_db.setPort(m_port);
    DQReconnect::reopen(m_db);
}
