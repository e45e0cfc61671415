// Start-up benchmark: each program's harness beside its two floors (a bare one-label dialog of
// its size, and its start screen written directly in the toolkit), a fresh process per sample,
// the three alternating; times from fork to exit, peak resident memory, and the instructions of
// one run of each under callgrind, by phase.
//   bench_startup [--header] PLATFORM-NAME
#include "bench/support/Bench.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSamples = 41;
// The phases a harness marks, in order; what runs after the last one is the exit.
const std::vector<std::string> kPhases = {"main", "application", "screens",
                                          "show", "first paint", "exit"};

struct Sample {
    double milliseconds;
    double peakKiB;
};

// Runs a command to its exit, its output streams to /dev/null if asked; false when it fails.
bool runOnce(const std::vector<std::string> &command, Sample &sample, bool quiet = false) {
    std::vector<char *> args;
    for (const std::string &arg : command)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (quiet) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execvp(args[0], args.data());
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

struct Harness {
    std::vector<std::string> command;
    std::vector<double> times;
    std::vector<double> peaks;
    std::map<std::string, double> phases; // instructions by phase
    double instructions = 0;
};

// One run under callgrind; the instructions of each phase from the dump the phase's end wrote.
bool countInstructions(Harness &harness) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench-callgrind-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<std::string> command = {"valgrind", "--tool=callgrind", "-q",
                                        "--callgrind-out-file=" + (dir / "out").string()};
    command.insert(command.end(), harness.command.begin(), harness.command.end());
    Sample ignored{};
    const bool ran = runOnce(command, ignored, true);
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream dump(entry.path());
        std::string line, phase = "exit";
        double count = 0;
        while (std::getline(dump, line)) {
            const std::string trigger = "desc: Trigger: Client Request: ";
            if (line.rfind(trigger, 0) == 0)
                phase = line.substr(trigger.size());
            else if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0)
                count = std::stod(line.substr(line.find(' ') + 1));
        }
        harness.phases[phase] += count;
        harness.instructions += count;
    }
    std::filesystem::remove_all(dir);
    return ran && harness.instructions > 0;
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
    Sample sample{};
    // One of each first, unrecorded, so that all start from warm file caches.
    for (Harness *harness : all)
        if (!runOnce(harness->command, sample))
            return (void)std::printf("%sfailed\n", prefix.c_str());
    for (int i = 0; i < kSamples; ++i)
        for (Harness *harness : all) {
            if (!runOnce(harness->command, sample))
                return (void)std::printf("%sfailed\n", prefix.c_str());
            harness->times.push_back(sample.milliseconds);
            harness->peaks.push_back(sample.peakKiB);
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
