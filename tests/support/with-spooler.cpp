// SPDX-License-Identifier: MIT
// Runs a command beside a print spooler of the tests' own and checks the jobs it received:
//   with-spooler QUEUE JOBS COMMAND [ARGS...]
// QUEUE is the only queue and the default; CUPS_SERVER tells the command where the spooler
// listens. Fails unless the command succeeds and QUEUE then holds exactly JOBS jobs. With
// KEEP_LAST_JOB naming a file, the last job's file as the spooler received it is copied there.
#include "tests/support/CupsSpooler.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

int run(char **argv) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execvp(argv[0], argv);
        std::perror(argv[0]);
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: with-spooler QUEUE JOBS COMMAND [ARGS...]\n");
        return 2;
    }
    const std::string queue = argv[1];
    const std::size_t expected = std::strtoul(argv[2], nullptr, 10);
    CupsSpooler spooler;
    spooler.AddQueue(queue);
    spooler.SetDefault(queue);
    if (!spooler.Error().empty()) {
        std::fprintf(stderr, "with-spooler: %s\n", spooler.Error().c_str());
        return 1;
    }
    const int status = run(argv + 3);
    if (status != 0)
        return status;
    // A job reaches the queue's backend a moment after the program has handed it over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::size_t jobs = spooler.Jobs(queue).size();
    while (jobs < expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        jobs = spooler.Jobs(queue).size();
    }
    if (jobs != expected) {
        std::fprintf(stderr, "with-spooler: queue %s received %zu jobs, not %zu\n", queue.c_str(),
                     jobs, expected);
        return 1;
    }
    if (const char *keep = std::getenv("KEEP_LAST_JOB");
        keep != nullptr && *keep != '\0' && jobs > 0) {
        std::error_code error;
        std::filesystem::copy_file(spooler.Jobs(queue).back().File, keep,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            std::fprintf(stderr, "with-spooler: cannot keep the last job in %s: %s\n", keep,
                         error.message().c_str());
            return 1;
        }
    }
    return 0;
}
