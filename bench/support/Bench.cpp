// SPDX-License-Identifier: MIT
// Benchmark support: the table, the pairs timed through Google Benchmark and counted under
// callgrind, resident memory.
#include "bench/support/Bench.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Makes this process the run under callgrind that counts the registered pairs.
constexpr const char *kCountingSwitch = "--count-instructions";
bool counting = false;

struct Pair {
    std::string name;
    Target target;
};

std::vector<Pair> &pairs() {
    static std::vector<Pair> registered;
    return registered;
}

std::string floorName(const std::string &name) {
    return name + " (floor)";
}

std::string shown(double value, const std::string &unit) {
    char text[32];
    if (unit == "KiB")
        std::snprintf(text, sizeof text, "%.0f %s", value, unit.c_str());
    else if (unit == "M")
        std::snprintf(text, sizeof text, "%.2f %s", value, unit.c_str());
    else if (unit == "k")
        std::snprintf(text, sizeof text, "%.1f %s", value, unit.c_str());
    else if (value < 10)
        std::snprintf(text, sizeof text, "%.4f %s", value, unit.c_str());
    else
        std::snprintf(text, sizeof text, "%.1f %s", value, unit.c_str());
    return text;
}

// Whether a run went to its end: neither skipped nor stopped by an error. Google Benchmark 1.8
// (Debian 13) says so in the run's skipped, where 1.7 (Debian 12) has error_occurred.
template <class Run> bool ranToItsEnd(const Run &run) {
    if constexpr (requires { run.skipped; })
        return !run.skipped;
    else
        return !run.error_occurred;
}

// Keeps the time of every run of each benchmark, in milliseconds.
class TimesReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && ranToItsEnd(run))
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    }
    std::map<std::string, std::vector<double>> times;
};

struct Registered {
    std::string name;
    Body body;
    Counted counted;
};

std::vector<Registered> &bodies() {
    static std::vector<Registered> registered;
    return registered;
}

class TimedIterations : public Iterations {
public:
    explicit TimedIterations(benchmark::State &state) : state_(state) {}
    bool Next() override { return state_.KeepRunning(); }
    void Pause() override { state_.PauseTiming(); }
    void Resume() override { state_.ResumeTiming(); }

private:
    benchmark::State &state_;
};

// Collects instructions over the counted iterations only, less their pauses, and then writes
// them out as a dump under the case's name.
class CountedIterations : public Iterations {
public:
    CountedIterations(std::string name, Counted counted)
        : name_(std::move(name)), counted_(counted) {}
    bool Next() override {
        if (done_ == counted_.WarmUp && !counting_) {
            counting_ = true;
            CALLGRIND_ZERO_STATS;
            collect(true);
        }
        if (done_ == counted_.WarmUp + counted_.Counted) {
            if (counting_) {
                collect(false);
                CALLGRIND_DUMP_STATS_AT(name_.c_str());
                counting_ = false;
            }
            return false;
        }
        ++done_;
        return true;
    }
    void Pause() override { collect(false); }
    void Resume() override { collect(counting_); }

private:
    void collect(bool on) {
        if (on == collecting_)
            return;
        CALLGRIND_TOGGLE_COLLECT;
        collecting_ = on;
    }

    std::string name_;
    Counted counted_;
    int done_ = 0;
    bool counting_ = false;
    bool collecting_ = false;
};

// The instructions of one iteration of each registered body, in thousands, from this program
// run again under callgrind; empty when that run failed.
std::map<std::string, double> instructionsPerIteration() {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::map<std::string, double> dumps =
        countUnderCallgrind({self, kCountingSwitch}, {"--collect-atstart=no"});
    std::map<std::string, double> perIteration;
    for (const Registered &registered : bodies()) {
        const auto dump = dumps.find(registered.name);
        if (dump == dumps.end() || dump->second <= 0)
            return {};
        perIteration[registered.name] = dump->second / registered.counted.Counted / 1000;
    }
    return perIteration;
}

} // namespace

void initializeBenchmarks(int &argc, char **argv) {
    const auto end = std::remove_if(argv + 1, argv + argc, [](const char *arg) {
        return std::strcmp(arg, kCountingSwitch) == 0;
    });
    counting = end != argv + argc;
    argc = static_cast<int>(end - argv);
    benchmark::Initialize(&argc, argv);
}

bool countingInstructions() {
    return counting;
}

void printHeader() {
    std::printf("%-60s %12s %12s %6s  %-16s %-4s %s\n", "case", "program", "floor", "ratio",
                "target", "met", "spread");
}

void printRow(const std::string &name, double program, double floor, const std::string &unit,
              Target target, const std::string &spread) {
    const double ratio = floor > 0 ? program / floor : 0;
    char limit[32];
    bool met = false;
    switch (target.kind) {
    case Limit::Ratio:
        std::snprintf(limit, sizeof limit, "ratio <= %.2f", target.limit);
        met = ratio <= target.limit;
        break;
    case Limit::Value:
        std::snprintf(limit, sizeof limit, "<= %g %s", target.limit, unit.c_str());
        met = program <= target.limit;
        break;
    case Limit::Excess:
        std::snprintf(limit, sizeof limit, "+%g %s at most", target.limit, unit.c_str());
        met = program - floor <= target.limit;
        break;
    }
    std::printf("%-60s %12s %12s %6.3f  %-16s %-4s %s\n", name.c_str(),
                shown(program, unit).c_str(), shown(floor, unit).c_str(), ratio, limit,
                met ? "yes" : "NO", spread.c_str());
    std::fflush(stdout);
}

void registerPair(const std::string &name, const Body &program, const Body &floor, Target target,
                  Counted counted) {
    bodies().push_back({name, program, counted});
    bodies().push_back({floorName(name), floor, counted});
    pairs().push_back({name, target});
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double interquartileRange(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty())
        return 0;
    const auto at = [&values](double share) {
        return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
    };
    return at(0.75) - at(0.25);
}

void runPairs() {
    if (counting) {
        for (const Registered &registered : bodies()) {
            CountedIterations iterations(registered.name, registered.counted);
            registered.body(iterations);
        }
        return;
    }
    // Rounds of every case and its floor in turn, so that a busy moment of the machine falls on
    // both alike; each round is one sample.
    constexpr int kRounds = 9;
    for (int round = 0; round < kRounds; ++round)
        for (const Registered &registered : bodies())
            benchmark::RegisterBenchmark(registered.name.c_str(),
                                         [&registered](benchmark::State &state) {
                                             TimedIterations iterations(state);
                                             registered.body(iterations);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.05)
                ->UseRealTime();
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::map<std::string, double> instructions = instructionsPerIteration();
    for (const Pair &pair : pairs()) {
        const auto program = reporter.times.find(pair.name);
        const auto floor = reporter.times.find(floorName(pair.name));
        if (program == reporter.times.end() || floor == reporter.times.end())
            std::printf("%-60s failed\n", pair.name.c_str());
        else
            printRow(pair.name, median(program->second), median(floor->second), "ms", pair.target);
        const std::string counted = pair.name + ", instructions";
        if (instructions.empty())
            std::printf("%-60s callgrind failed (valgrind)\n", counted.c_str());
        else
            printRow(counted, instructions.at(pair.name), instructions.at(floorName(pair.name)),
                     "k", pair.target);
    }
}

bool runProcess(const std::vector<std::string> &command, ProcessCost &cost, bool quiet) {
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
    cost.Milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    cost.PeakKiB = static_cast<double>(usage.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::map<std::string, double> countUnderCallgrind(const std::vector<std::string> &command,
                                                  const std::vector<std::string> &options) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench-callgrind-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The toolkit's hashes seeded alike in every run, so that the counts repeat.
    std::vector<std::string> run = {"env",      "QT_HASH_SEED=0",
                                    "valgrind", "--tool=callgrind",
                                    "-q",       "--callgrind-out-file=" + (dir / "out").string()};
    run.insert(run.end(), options.begin(), options.end());
    run.insert(run.end(), command.begin(), command.end());
    ProcessCost ignored{};
    const bool ran = runProcess(run, ignored, true);
    std::map<std::string, double> dumps;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream dump(entry.path());
        std::string line, name = "exit";
        double count = 0;
        while (std::getline(dump, line)) {
            const std::string trigger = "desc: Trigger: Client Request: ";
            if (line.rfind(trigger, 0) == 0)
                name = line.substr(trigger.size());
            else if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0)
                count = std::stod(line.substr(line.find(' ') + 1));
        }
        dumps[name] += count;
    }
    std::filesystem::remove_all(dir);
    if (!ran)
        return {};
    return dumps;
}

double residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

RunsMemory memoryOverRuns(const std::function<void(int)> &completeRun) {
    int run = 0;
    for (; run < 10; ++run)
        completeRun(run);
    settle();
    const double afterTen = residentKiB();
    for (; run < 1000; ++run)
        completeRun(run);
    settle();
    return {afterTen, residentKiB()};
}

void press(QWidget *widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    settle();
}

void settle() {
    QCoreApplication::processEvents();
}

void activateElsewhere() {
    static QWidget elsewhere;
    elsewhere.show();
    settle();
    elsewhere.hide();
    settle();
}

void bareAnswerPress(Iterations &iterations, const std::vector<ShownItem> &shown,
                     const QWidget *programLabel, const QWidget *programButton) {
    QWidget window;
    window.setFixedSize(programLabel->parentWidget()->size());
    QLabel label(&window);
    label.setGeometry(programLabel->geometry());
    label.setFont(programLabel->font());
    label.setPalette(programLabel->palette());
    const auto *statementLabel = static_cast<const QLabel *>(programLabel);
    label.setTextFormat(statementLabel->textFormat());
    label.setWordWrap(statementLabel->wordWrap());
    label.setAlignment(statementLabel->alignment());
    const auto *answerButton = static_cast<const QPushButton *>(programButton);
    QPushButton button(answerButton->icon(), answerButton->text(), &window);
    button.setIconSize(answerButton->iconSize());
    button.setGeometry(programButton->geometry());
    button.setFont(programButton->font());
    std::size_t next = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        label.setText(QString::fromStdString(shown[next].Statement));
        window.setWindowTitle(QString::fromStdString(shown[next].Caption));
        next = (next + 1) % shown.size();
    });
    window.show();
    settle();
    while (iterations.Next())
        press(&button);
}
