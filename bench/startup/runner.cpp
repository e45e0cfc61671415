// SPDX-License-Identifier: MIT
// Start-up benchmark: each program's harness beside its two floors (a bare one-label dialog of
// its size, and its start screen written directly in the toolkit), a fresh process per sample,
// the three alternating; times from fork to exit, peak resident memory, and the instructions of
// one run of each under callgrind, by phase.
//   bench_startup [--header] PLATFORM-NAME
#include "bench/support/Bench.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kSamples = 41;
// The phases a harness marks, in order; what runs after the last one is the exit.
const std::vector<std::string> kPhases = {"main", "application", "screens",
                                          "show", "first paint", "exit"};

struct Harness {
    std::vector<std::string> command;
    std::vector<double> times;
    std::vector<double> peaks;
    std::map<std::string, double> phases; // instructions by phase
    double instructions = 0;
};

// One run under callgrind; the instructions of each phase from the dump the phase's end wrote.
bool countInstructions(Harness &harness) {
    harness.phases = countUnderCallgrind(harness.command);
    for (const auto &[phase, count] : harness.phases)
        harness.instructions += count;
    return harness.instructions > 0;
}

std::string spread(const std::vector<double> &values) {
    char text[24];
    std::snprintf(text, sizeof text, "%.0f%%", 100 * interquartileRange(values) / median(values));
    return text;
}

void startupCase(const std::string &name, Harness program, Harness oneLabel, Harness sameScreen,
                 double oneLabelLimit, const std::string &platform) {
    const std::string prefix = "start-up " + name + ", " + platform + ", ";
    std::vector<Harness *> all = {&program, &oneLabel, &sameScreen};
    ProcessCost sample{};
    // One of each first, unrecorded, so that all start from warm file caches.
    for (Harness *harness : all)
        if (!runProcess(harness->command, sample))
            return (void)std::printf("%sfailed\n", prefix.c_str());
    for (int i = 0; i < kSamples; ++i)
        for (Harness *harness : all) {
            if (!runProcess(harness->command, sample))
                return (void)std::printf("%sfailed\n", prefix.c_str());
            harness->times.push_back(sample.Milliseconds);
            harness->peaks.push_back(sample.PeakKiB);
        }
    bool counted = true;
    for (Harness *harness : all)
        counted = countInstructions(*harness) && counted;

    struct Floor {
        const char *name;
        const Harness &harness;
        double limit;
    };
    for (const Floor &floor :
         {Floor{"1 label", oneLabel, oneLabelLimit}, Floor{"same screen", sameScreen, 1.03}}) {
        const std::string vs = std::string(" / ") + floor.name;
        printRow(prefix + "time" + vs, median(program.times), median(floor.harness.times), "ms",
                 {Limit::Ratio, floor.limit},
                 "IQR " + spread(program.times) + " / " + spread(floor.harness.times));
        printRow(prefix + "peak memory" + vs, median(program.peaks), median(floor.harness.peaks),
                 "KiB", {Limit::Ratio, floor.limit});
        if (counted)
            printRow(prefix + "instructions" + vs, program.instructions / 1e6,
                     floor.harness.instructions / 1e6, "M", {Limit::Ratio, floor.limit});
    }
    if (!counted) {
        std::printf("%sinstructions: callgrind failed (valgrind)\n", prefix.c_str());
        return;
    }
    std::printf("  M instructions by phase (%s):     program   1 label  same screen\n",
                name.c_str());
    for (const std::string &phase : kPhases)
        std::printf("  %-34s %9.2f %9.2f %12.2f\n", phase.c_str(), program.phases[phase] / 1e6,
                    oneLabel.phases[phase] / 1e6, sameScreen.phases[phase] / 1e6);
    std::fflush(stdout);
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
    const auto harness = [&here](const std::string &file, std::vector<std::string> args = {}) {
        Harness made;
        made.command = {(here / file).string()};
        made.command.insert(made.command.end(), args.begin(), args.end());
        return made;
    };
    // The one-label floors have the client size of each program's start screen.
    startupCase("Anxiety", harness("bench_start_anxiety"),
                harness("bench_start_bare", {"339", "255"}), harness("bench_screen_anxiety"), 1.15,
                platform);
    startupCase("Depression", harness("bench_start_depression"),
                harness("bench_start_bare", {"351", "246"}), harness("bench_screen_depression"),
                1.05, platform);
    return 0;
}
