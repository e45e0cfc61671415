// Start-up benchmark: each program's harness beside a bare dialog of its size, a fresh process
// per sample, program and floor alternating; times from fork to exit, peak resident memory.
//   bench_startup [--header] PLATFORM-NAME
#include "bench/support/Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSamples = 61;

struct Sample {
    double milliseconds;
    double peakKiB;
};

// Runs one harness to its exit; false when it fails.
bool runOnce(const std::vector<std::string> &command, Sample &sample) {
    std::vector<char *> args;
    for (const std::string &arg : command)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::execv(args[0], args.data());
        std::perror(args[0]);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child)
        return false;
    const auto end = std::chrono::steady_clock::now();
    sample.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    sample.peakKiB = static_cast<double>(usage.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startupCase(const std::string &name, const std::vector<std::string> &program,
                 const std::vector<std::string> &floor, const std::string &platform) {
    std::vector<double> programTimes, floorTimes, programPeaks, floorPeaks;
    Sample sample{};
    // One of each first, unrecorded, so that both start from warm file caches.
    if (!runOnce(program, sample) || !runOnce(floor, sample)) {
        std::printf("start-up %s (%s): failed\n", name.c_str(), platform.c_str());
        return;
    }
    for (int i = 0; i < kSamples; ++i) {
        if (!runOnce(program, sample))
            return (void)std::printf("start-up %s (%s): failed\n", name.c_str(), platform.c_str());
        programTimes.push_back(sample.milliseconds);
        programPeaks.push_back(sample.peakKiB);
        if (!runOnce(floor, sample))
            return (void)std::printf("start-up %s (%s): failed\n", name.c_str(), platform.c_str());
        floorTimes.push_back(sample.milliseconds);
        floorPeaks.push_back(sample.peakKiB);
    }
    printRow("start-up " + name + ", " + platform + ", time", median(programTimes),
             median(floorTimes), "ms", {Limit::Ratio, 1.15});
    printRow("start-up " + name + ", " + platform + ", peak memory", median(programPeaks),
             median(floorPeaks), "KiB", {Limit::Ratio, 1.15});
}

} // namespace

int main(int argc, char **argv) {
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--header") == 0) {
        printHeader();
        first = 2;
    }
    if (argc <= first)
        return 0;
    const std::string platform = argv[first];
    const std::filesystem::path here =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string bare = (here / "bench_start_bare").string();
    // The floors have the client size of each program's start screen.
    startupCase("Anxiety", {(here / "bench_start_anxiety").string()}, {bare, "339", "255"},
                platform);
    startupCase("Depression", {(here / "bench_start_depression").string()}, {bare, "351", "246"},
                platform);
    return 0;
}
