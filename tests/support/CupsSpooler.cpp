// SPDX-License-Identifier: MIT
// Test support: starts, stops and configures a cupsd of the tests' own.
#include "tests/support/CupsSpooler.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path &path, const std::string &contents) {
    std::ofstream(path) << contents;
}

std::string readFile(const fs::path &path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

sockaddr_un addressOf(const std::string &socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    return address;
}

int connectTo(const std::string &socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(socketPath);
    if (fd >= 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool accepts(const std::string &socketPath) {
    const int fd = connectTo(socketPath);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A socket listening at the path, with room for that many connections waiting; -1 if none.
int listenOn(const std::string &socketPath, int backlog) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(socketPath);
    ::unlink(socketPath.c_str());
    if (fd >= 0 && (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
                    ::listen(fd, backlog) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A free port of the loopback address, or 0.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// Runs the command with its output appended to the file; with a server given, the command
// reaches the spooler there whatever the programs are pointed at.
pid_t spawn(const std::vector<std::string> &arguments, const std::string &output,
            const std::string &server = {}) {
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char **variable = environ; *variable != nullptr; ++variable)
        if (server.empty() || std::strncmp(*variable, "CUPS_SERVER=", 12) != 0)
            variables.emplace_back(*variable);
    if (!server.empty())
        variables.push_back("CUPS_SERVER=" + server);
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

} // namespace

// Passes each connection on to the spooler. Once a client has sent more than a request's worth
// on a connection, a document, nothing more passes on it either way: the end of the document
// never reaches the spooler, nor its answer the client.
class CupsSpooler::Proxy {
public:
    Proxy(const std::string &listenPath, const std::string &spoolerPath)
        : path_(listenPath), spooler_(spoolerPath) {
        listener_ = listenOn(path_, 16);
        if (listener_ < 0 || ::pipe(stop_) != 0)
            return;
        thread_ = std::thread([this] { Run(); });
    }
    ~Proxy() {
        if (thread_.joinable()) {
            [[maybe_unused]] const auto written = ::write(stop_[1], "x", 1);
            thread_.join();
        }
        for (const Link &link : links_) {
            ::close(link.Client);
            ::close(link.Spooler);
        }
        for (const int fd : {listener_, stop_[0], stop_[1]})
            if (fd >= 0)
                ::close(fd);
        ::unlink(path_.c_str());
    }
    bool Running() const { return thread_.joinable(); }

private:
    static constexpr std::size_t kDocumentBytes = 2048;
    struct Link {
        int Client = -1;
        int Spooler = -1;
        std::size_t Sent = 0;
    };

    void Run() {
        for (;;) {
            std::vector<pollfd> waits = {{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (const Link &link : links_) {
                waits.push_back({link.Client, POLLIN, 0});
                waits.push_back({link.Spooler, POLLIN, 0});
            }
            if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR)
                return;
            if (waits[0].revents != 0)
                return;
            if (waits[1].revents & POLLIN) {
                const int client = ::accept(listener_, nullptr, nullptr);
                const int spooler = client >= 0 ? connectTo(spooler_) : -1;
                if (spooler >= 0)
                    links_.push_back({client, spooler, 0});
                else if (client >= 0)
                    ::close(client);
            }
            for (std::size_t i = 0; i < links_.size() && 2 + 2 * i + 1 < waits.size(); ++i) {
                Link &link = links_[i];
                char buffer[8192];
                if (waits[2 + 2 * i].revents != 0) {
                    const ssize_t got = ::read(link.Client, buffer, sizeof buffer);
                    if (got > 0)
                        link.Sent += got;
                    // Ended, or not passed on: closed below.
                    if (got <= 0 ||
                        (link.Sent <= kDocumentBytes && ::write(link.Spooler, buffer, got) != got))
                        link.Sent = SIZE_MAX;
                }
                if (waits[2 + 2 * i + 1].revents != 0) {
                    const ssize_t got = ::read(link.Spooler, buffer, sizeof buffer);
                    if (got <= 0)
                        link.Sent = SIZE_MAX;
                    else if (link.Sent <= kDocumentBytes) [[maybe_unused]]
                        const auto passed = ::write(link.Client, buffer, got);
                }
            }
            std::erase_if(links_, [](const Link &link) {
                if (link.Sent != SIZE_MAX)
                    return false;
                ::close(link.Client);
                ::close(link.Spooler);
                return true;
            });
        }
    }

    std::string path_;
    std::string spooler_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    std::vector<Link> links_;
    std::thread thread_;
};

CupsSpooler::CupsSpooler() {
    char pattern[] = "/tmp/cups-test.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        Fail("no temporary folder");
        return;
    }
    root_ = pattern;
    socket_ = root_ + "/cups.sock";
    const bool asRoot = ::geteuid() == 0;
    for (const char *folder : {"conf", "bin/backend", "spool/tmp", "cache", "state", "log", "jobs"})
        fs::create_directories(root_ + "/" + folder);
    // cupsd runs its helpers from its own ServerBin: the system's daemon helpers and the backend.
    fs::create_directory_symlink(CUPS_SERVER_BIN "/daemon", root_ + "/bin/daemon");
    const fs::path backend = root_ + "/bin/backend/keep";
    fs::copy_file(CUPS_KEEP_BACKEND, backend);
    // As root, cupsd runs a backend as root (so it may write the tests' folder) only when the
    // file is private to root; otherwise it would run it as the unprivileged "lp" user.
    fs::permissions(backend, asRoot ? fs::perms::owner_all
                                    : fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);

    port_ = freePort();
    writeFile(root_ + "/cupsd.conf", "LogLevel warn\n"
                                     "Listen " +
                                         socket_ +
                                         "\n"
                                         "Listen 127.0.0.1:" +
                                         std::to_string(port_) +
                                         "\n"
                                         "Browsing No\n"
                                         "BrowseLocalProtocols none\n"
                                         "WebInterface No\n"
                                         "DefaultShared No\n"
                                         "DefaultAuthType None\n"
                                         "<Location />\n  Order allow,deny\n  Allow all\n"
                                         "</Location>\n"
                                         "<Policy default>\n  <Limit All>\n"
                                         "    Order deny,allow\n  </Limit>\n</Policy>\n");
    writeFile(root_ + "/cups-files.conf",
              "ServerRoot " + root_ + "/conf\n" + "ServerBin " + root_ + "/bin\n" + "RequestRoot " +
                  root_ + "/spool\n" + "TempDir " + root_ + "/spool/tmp\n" + "CacheDir " + root_ +
                  "/cache\n" + "StateDir " + root_ + "/state\n" + "AccessLog " + root_ +
                  "/log/access_log\n" + "ErrorLog " + root_ + "/log/error_log\n" + "PageLog " +
                  root_ + "/log/page_log\n" + "FileDevice No\n" +
                  (asRoot ? "SystemGroup root\n" : ""));
    ::setenv("CUPS_SERVER", socket_.c_str(), 1);
    // The user's own printer choices must not leak in.
    ::unsetenv("PRINTER");
    ::unsetenv("LPDEST");
    Start();
}

CupsSpooler::~CupsSpooler() {
    Release();
    Thaw();
    Stop();
    if (silentListener_ >= 0)
        ::close(silentListener_);
    if (!root_.empty()) {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
}

void CupsSpooler::Fail(const std::string &what) {
    if (error_.empty())
        error_ = what + " (spooler log: " + root_ + "/log)";
}

void CupsSpooler::Start() {
    if (silentListener_ >= 0) {
        ::close(silentListener_);
        silentListener_ = -1;
        ::unlink(socket_.c_str());
    }
    if (pid_ > 0 || root_.empty())
        return;
    pid_ = spawn({CUPSD, "-f", "-c", root_ + "/cupsd.conf", "-s", root_ + "/cups-files.conf"},
                 root_ + "/log/cupsd-output");
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!accepts(socket_)) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            Fail("cupsd ended at start-up");
            return;
        }
        if (Clock::now() > deadline) {
            Fail("cupsd does not answer");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void CupsSpooler::Stop() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    ::unlink(socket_.c_str());
}

void CupsSpooler::Silence() {
    Stop();
    // Connections wait in the backlog, taken by the system and never read or answered.
    silentListener_ = listenOn(socket_, 64);
    if (silentListener_ < 0)
        Fail("no silent listener");
}

void CupsSpooler::Reject(const std::string &queue) {
    Run({CUPSREJECT, queue});
}

void CupsSpooler::Accept(const std::string &queue) {
    Run({CUPSACCEPT, queue});
}

bool CupsSpooler::Run(const std::vector<std::string> &arguments) {
    const pid_t pid = spawn(arguments, root_ + "/log/lpadmin-output", socket_);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        Fail(arguments.front() + " failed");
        return false;
    }
    return true;
}

void CupsSpooler::AddQueue(const std::string &name, const std::string &ppd) {
    const std::string folder = root_ + "/jobs/" + name;
    fs::create_directories(folder);
    Run({LPADMIN, "-p", name, "-E", "-v", "keep:" + folder, ppd.empty() ? "-m" : "-P",
         ppd.empty() ? "raw" : ppd});
}

void CupsSpooler::SetQueueOption(const std::string &queue, const std::string &option) {
    Run({LPADMIN, "-p", queue, "-o", option});
}

std::string CupsSpooler::TcpServer() const {
    return "127.0.0.1:" + std::to_string(port_);
}

void CupsSpooler::ReachOnSocket() {
    ::setenv("CUPS_SERVER", socket_.c_str(), 1);
}

void CupsSpooler::RemoveQueue(const std::string &name) {
    Run({LPADMIN, "-x", name});
}

void CupsSpooler::Pause(const std::string &queue) {
    Run({CUPSDISABLE, queue});
}

void CupsSpooler::Resume(const std::string &queue) {
    Run({CUPSENABLE, queue});
}

void CupsSpooler::Freeze() {
    if (pid_ > 0)
        ::kill(pid_, SIGSTOP);
}

void CupsSpooler::Thaw() {
    if (thawing_.joinable())
        thawing_.join();
    if (pid_ > 0)
        ::kill(pid_, SIGCONT);
}

void CupsSpooler::FreezeFor(std::chrono::milliseconds pause) {
    Thaw();
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGSTOP);
    const pid_t pid = pid_;
    thawing_ = std::thread([pid, pause] {
        std::this_thread::sleep_for(pause);
        ::kill(pid, SIGCONT);
    });
}

bool CupsSpooler::Idle() {
    const std::string listing = root_ + "/log/lpstat-output";
    std::error_code ignored;
    fs::remove(listing, ignored);
    const pid_t pid = spawn({LPSTAT, "-o"}, listing, socket_);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0 && readFile(listing).empty();
}

void CupsSpooler::HoldAnswersAfterDocuments() {
    Release();
    const std::string path = root_ + "/proxy.sock";
    proxy_ = std::make_unique<Proxy>(path, socket_);
    if (!proxy_->Running())
        Fail("no proxy");
    ::setenv("CUPS_SERVER", path.c_str(), 1);
}

void CupsSpooler::Release() {
    if (proxy_ == nullptr)
        return;
    proxy_.reset();
    ::setenv("CUPS_SERVER", socket_.c_str(), 1);
}

void CupsSpooler::SetDefault(const std::string &name) {
    Run({LPADMIN, "-d", name});
}

void CupsSpooler::ClearDefault() {
    Stop();
    const fs::path printers = root_ + "/conf/printers.conf";
    std::string text = readFile(printers);
    for (auto at = text.find("<DefaultPrinter "); at != std::string::npos;
         at = text.find("<DefaultPrinter "))
        text.replace(at, std::strlen("<DefaultPrinter "), "<Printer ");
    writeFile(printers, text);
    Start();
}

std::vector<CupsSpooler::Job> CupsSpooler::Jobs(const std::string &queue) const {
    std::vector<Job> jobs;
    std::error_code failed;
    for (const auto &entry : fs::directory_iterator(root_ + "/jobs/" + queue, failed)) {
        if (entry.path().extension() != ".job")
            continue;
        Job job;
        job.Id = std::atoi(entry.path().stem().c_str());
        job.File = entry.path().string();
        fs::path copies = entry.path();
        copies.replace_extension(".copies");
        job.Copies = std::atoi(readFile(copies).c_str());
        fs::path options = entry.path();
        options.replace_extension(".options");
        job.Options = readFile(options);
        jobs.push_back(job);
    }
    std::sort(jobs.begin(), jobs.end(), [](const Job &a, const Job &b) { return a.Id < b.Id; });
    return jobs;
}
