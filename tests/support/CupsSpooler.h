// SPDX-License-Identifier: MIT
// Test support: a print spooler (cupsd) of the tests' own, with queues that keep every job.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// Starts its own cupsd in a temporary folder, listening on a unix socket there and on a port of
// this machine's loopback address, and points the programs at its socket through CUPS_SERVER;
// create it before the application object. Its own commands (lpadmin, ...) always use the socket.
// Queues are raw or of a given PPD, and their backend keeps each job as submitted, with the number
// of copies asked for.
class CupsSpooler {
public:
    CupsSpooler();
    ~CupsSpooler();
    CupsSpooler(const CupsSpooler &) = delete;
    CupsSpooler &operator=(const CupsSpooler &) = delete;

    // Empty when the spooler runs; otherwise what went wrong.
    const std::string &Error() const { return error_; }

    // A raw queue; with a printer description (PPD) given, a queue of that description whose
    // filter hands PDF to the backend as it is.
    void AddQueue(const std::string &name, const std::string &ppd = {});
    // Sets a queue's option as an administrator would (lpadmin -o name=value): its default
    // paper, say.
    void SetQueueOption(const std::string &queue, const std::string &option);
    // Where it listens on the loopback address, as CUPS_SERVER or client.conf would name it
    // ("127.0.0.1:port").
    std::string TcpServer() const;
    // Points the programs at its socket again.
    void ReachOnSocket();
    // Deletes the queue (lpadmin -x), as an administrator would.
    void RemoveQueue(const std::string &name);
    void SetDefault(const std::string &name);
    // Restarts the spooler with the same queues and none of them the default.
    void ClearDefault();
    void Stop();
    void Start();
    bool Running() const { return pid_ > 0; }
    // Stops the spooler and listens in its place: connections are taken and never answered.
    // Start() ends the silence.
    void Silence();
    // The queue refuses new jobs (cupsreject) until it accepts them again (cupsaccept).
    void Reject(const std::string &queue);
    void Accept(const std::string &queue);
    // The queue takes jobs but holds them (cupsdisable) until it is resumed (cupsenable).
    void Pause(const std::string &queue);
    void Resume(const std::string &queue);
    // The spooler process stops where it is (SIGSTOP), its connections open, until thawed.
    void Freeze();
    void Thaw();
    // Stops the spooler as Freeze does, and thaws it once the pause is over, from a thread of
    // its own: whatever the screens' thread is waiting on meanwhile.
    void FreezeFor(std::chrono::milliseconds pause);
    // Whether the spooler has no job left to print (lpstat -o lists none).
    bool Idle();
    // Points the programs at a proxy in front of the spooler that passes everything on, except
    // that a connection that begins to carry a document then goes silent both ways.
    // Release() stops the proxy and points the programs at the spooler again.
    void HoldAnswersAfterDocuments();
    void Release();

    struct Job {
        int Id = 0;
        int Copies = 0;
        std::string File;
        std::string Options; // as the spooler gave them to the printer: name=value ...
    };
    // The jobs a queue has received so far, in order.
    std::vector<Job> Jobs(const std::string &queue) const;

private:
    bool Run(const std::vector<std::string> &arguments);
    void Fail(const std::string &what);

    std::string root_;
    std::string socket_;
    int port_ = 0;
    pid_t pid_ = 0;
    int silentListener_ = -1;
    std::string error_;
    class Proxy;
    std::unique_ptr<Proxy> proxy_;
    std::thread thawing_;
};
