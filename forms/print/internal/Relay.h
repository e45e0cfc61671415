// SPDX-License-Identifier: MIT
// Inside the printing support: a relay between the screens' thread and a spooler on this machine.
// The toolkit's print dialog asks the spooler from the screens' thread, where the spooler's
// library waits a fixed second for some answers whatever its settings; pointed at this relay
// instead, every such wait ends as soon as the relay gives the spooler up.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class SpoolerRelay {
public:
    // A relay to the spooler at the address the library names (a socket's path, or this
    // machine's name with the port), listening on a socket of its own in a private folder; none
    // where the spooler is on another machine (which expects to be named as itself) or no socket
    // can be made.
    static std::unique_ptr<SpoolerRelay> Start(const std::string &server, int port,
                                               std::chrono::milliseconds patience);
    ~SpoolerRelay();
    SpoolerRelay(const SpoolerRelay &) = delete;
    SpoolerRelay &operator=(const SpoolerRelay &) = delete;

    // The relay's socket, as the library is to be pointed at it.
    const std::string &Path() const { return path_; }
    // Whether a request has gone unanswered for the patience given: from then on every
    // connection is closed at once, and so is every one made later.
    bool Silent() const { return silent_; }

private:
    struct Link;
    SpoolerRelay(std::string folder, int listener, std::vector<char> upstream,
                 std::chrono::milliseconds patience);
    void Run();
    int ConnectUpstream() const;

    std::string folder_;
    std::string path_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::vector<char> upstream_; // the spooler's address (a sockaddr of its length)
    std::chrono::milliseconds patience_;
    std::atomic<bool> silent_{false};
    std::thread thread_;
};
