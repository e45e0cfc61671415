// Test support: a print spooler (cupsd) of the tests' own, with raw queues that keep every job.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Starts its own cupsd in a temporary folder, listening on a unix socket there, and points the
// programs at it through CUPS_SERVER; create it before the application object. Queues are raw
// and their backend keeps each job as submitted, with the number of copies asked for.
class CupsSpooler {
public:
    CupsSpooler();
    ~CupsSpooler();
    CupsSpooler(const CupsSpooler &) = delete;
    CupsSpooler &operator=(const CupsSpooler &) = delete;

    // Empty when the spooler runs; otherwise what went wrong.
    const std::string &Error() const { return error_; }

    void AddQueue(const std::string &name);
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

    struct Job {
        int Id = 0;
        int Copies = 0;
        std::string File;
    };
    // The jobs a queue has received so far, in order.
    std::vector<Job> Jobs(const std::string &queue) const;

private:
    bool Run(const std::vector<std::string> &arguments);
    void Fail(const std::string &what);

    std::string root_;
    std::string socket_;
    pid_t pid_ = 0;
    int silentListener_ = -1;
    std::string error_;
};
