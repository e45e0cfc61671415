// SPDX-License-Identifier: MIT
// The relay passes bytes both ways unchanged and reads nothing of them but their timing: a
// connection on which the program has sent something and the spooler has sent nothing since, for
// longer than the relay's patience, means a spooler gone silent.
#include "forms/print/internal/Relay.h"

#include "forms/print/internal/PrivateFolder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// What one side may have waiting for the other before the relay stops reading it.
constexpr std::size_t kBufferedBytes = std::size_t{256} * 1024;
constexpr int kPollMilliseconds = 20;

template <class Address> std::vector<char> bytesOf(const Address &address) {
    const auto *bytes = reinterpret_cast<const char *>(&address);
    return {bytes, bytes + sizeof address};
}

// The spooler's address where it is on this machine.
std::optional<std::vector<char>> localAddress(const std::string &server, int port) {
    if (!server.empty() && server.front() == '/') {
        sockaddr_un address{};
        if (server.size() >= sizeof address.sun_path)
            return std::nullopt;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, server.c_str(), server.size() + 1);
        return bytesOf(address);
    }
    if (port <= 0 || port > 65535)
        return std::nullopt;
    if (server == "localhost" || server == "127.0.0.1") {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return bytesOf(address);
    }
    if (server == "::1" || server == "[::1]") {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(uint16_t(port));
        address.sin6_addr = in6addr_loopback;
        return bytesOf(address);
    }
    return std::nullopt;
}

// Moves what the buffer holds into the socket, as much as it takes; false when it failed.
bool flush(int fd, std::string &buffer) {
    while (!buffer.empty()) {
        const ssize_t sent = ::send(fd, buffer.data(), buffer.size(), MSG_NOSIGNAL);
        if (sent < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        buffer.erase(0, std::size_t(sent));
    }
    return true;
}

// Reads what the socket has into the buffer; false at its end or on a failure.
bool fill(int fd, std::string &buffer) {
    char chunk[16384];
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got > 0) {
        buffer.append(chunk, std::size_t(got));
        return true;
    }
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

} // namespace

struct SpoolerRelay::Link {
    int Client = -1;
    int Spooler = -1;
    bool Connected = false;
    std::string ToSpooler;
    std::string ToClient;
    // Since when the program has been waiting for a first answer to what it sent.
    std::optional<Clock::time_point> Waiting;
    bool Ended = false;

    void Close() {
        for (int *fd : {&Client, &Spooler})
            if (*fd >= 0)
                ::close(std::exchange(*fd, -1));
    }
};

std::unique_ptr<SpoolerRelay> SpoolerRelay::Start(const std::string &server, int port,
                                                  std::chrono::milliseconds patience) {
    std::optional<std::vector<char>> upstream = localAddress(server, port);
    if (!upstream)
        return nullptr;
    // In the session's private runtime folder where there is one, otherwise in /tmp; the
    // folder is the relay's own and only this user's.
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool privateRuntime = runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime);
    std::string pattern = std::string(privateRuntime ? runtime : "/tmp") + "/forms-spooler.XXXXXX";
    if (pattern.size() + std::strlen("/relay") >= sizeof(sockaddr_un{}.sun_path))
        pattern = "/tmp/forms-spooler.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return nullptr;
    const std::string folder = pattern;
    const std::string path = folder + "/relay";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0 ||
        ::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0) {
        if (listener >= 0)
            ::close(listener);
        ::unlink(path.c_str());
        ::rmdir(folder.c_str());
        return nullptr;
    }
    std::unique_ptr<SpoolerRelay> relay(
        new SpoolerRelay(folder, listener, std::move(*upstream), patience));
    if (!relay->thread_.joinable())
        return nullptr;
    return relay;
}

SpoolerRelay::SpoolerRelay(std::string folder, int listener, std::vector<char> upstream,
                           std::chrono::milliseconds patience)
    : folder_(std::move(folder)), path_(folder_ + "/relay"), listener_(listener),
      upstream_(std::move(upstream)), patience_(patience) {
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) == 0)
        thread_ = std::thread([this] { Run(); });
}

SpoolerRelay::~SpoolerRelay() {
    if (thread_.joinable()) {
        [[maybe_unused]] const ssize_t woken = ::write(wake_[1], "x", 1);
        thread_.join();
    }
    for (const int fd : {listener_, wake_[0], wake_[1]})
        if (fd >= 0)
            ::close(fd);
    ::unlink(path_.c_str());
    ::rmdir(folder_.c_str());
}

int SpoolerRelay::ConnectUpstream() const {
    const auto *address = reinterpret_cast<const sockaddr *>(upstream_.data());
    const int fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A full backlog (EAGAIN) is a spooler that takes no more connections: given up at once.
    if (::connect(fd, address, socklen_t(upstream_.size())) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void SpoolerRelay::Run() {
    std::vector<Link> links;
    for (;;) {
        std::vector<pollfd> waits = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Link &link : links) {
            short client = link.ToClient.empty() ? 0 : POLLOUT;
            if (link.ToSpooler.size() < kBufferedBytes)
                client |= POLLIN;
            short spooler = !link.Connected || !link.ToSpooler.empty() ? POLLOUT : 0;
            if (link.Connected && link.ToClient.size() < kBufferedBytes)
                spooler |= POLLIN;
            waits.push_back({link.Client, client, 0});
            waits.push_back({link.Spooler, spooler, 0});
        }
        if (::poll(waits.data(), waits.size(), kPollMilliseconds) < 0 && errno != EINTR)
            break;
        if (waits[0].revents != 0)
            break;
        const Clock::time_point now = Clock::now();

        for (std::size_t i = 0; i < links.size(); ++i) {
            Link &link = links[i];
            const short client = waits[2 + 2 * i].revents;
            const short spooler = waits[2 + 2 * i + 1].revents;
            if (!link.Connected && spooler != 0) {
                int failure = 0;
                socklen_t length = sizeof failure;
                ::getsockopt(link.Spooler, SOL_SOCKET, SO_ERROR, &failure, &length);
                link.Connected = failure == 0;
                link.Ended = failure != 0;
                continue;
            }
            if (client & (POLLIN | POLLHUP | POLLERR)) {
                const std::size_t before = link.ToSpooler.size();
                if (!fill(link.Client, link.ToSpooler))
                    link.Ended = true; // the program hung up: nothing more to pass on
                else if (link.ToSpooler.size() > before && !link.Waiting)
                    link.Waiting = now;
            }
            if (link.Connected && (spooler & (POLLIN | POLLHUP | POLLERR))) {
                const std::size_t before = link.ToClient.size();
                const bool open = fill(link.Spooler, link.ToClient);
                if (link.ToClient.size() > before)
                    link.Waiting.reset();
                if (!open) {
                    // The spooler's last words still reach the program before it is hung up on.
                    flush(link.Client, link.ToClient);
                    link.Ended = true;
                }
            }
            if (link.Connected && !flush(link.Spooler, link.ToSpooler))
                link.Ended = true;
            if (!flush(link.Client, link.ToClient))
                link.Ended = true;
            if (link.Waiting && now - *link.Waiting > patience_)
                silent_ = true;
        }
        if (silent_)
            for (Link &link : links)
                link.Ended = true;
        std::erase_if(links, [](Link &link) {
            if (link.Ended)
                link.Close();
            return link.Ended;
        });

        if (waits[1].revents & POLLIN) {
            for (int client; (client = ::accept4(listener_, nullptr, nullptr,
                                                 SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                const int spooler = silent_ ? -1 : ConnectUpstream();
                if (spooler < 0) {
                    ::close(client);
                    continue;
                }
                Link link;
                link.Client = client;
                link.Spooler = spooler;
                links.push_back(std::move(link));
            }
        }
    }
    for (Link &link : links)
        link.Close();
}
