// Benchmark support: the table, the pairs run through Google Benchmark, resident memory.
#include "bench/support/Bench.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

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
    else if (value < 10)
        std::snprintf(text, sizeof text, "%.4f %s", value, unit.c_str());
    else
        std::snprintf(text, sizeof text, "%.1f %s", value, unit.c_str());
    return text;
}

// Keeps the time of every run of each benchmark, in milliseconds.
class TimesReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    }
    std::map<std::string, std::vector<double>> times;
};

struct Registered {
    std::string name;
    std::function<void(benchmark::State &)> body;
};

std::vector<Registered> &bodies() {
    static std::vector<Registered> registered;
    return registered;
}

} // namespace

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

void registerPair(const std::string &name, const std::function<void(benchmark::State &)> &program,
                  const std::function<void(benchmark::State &)> &floor, Target target) {
    bodies().push_back({name, program});
    bodies().push_back({floorName(name), floor});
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
    // Rounds of every case and its floor in turn, so that a busy moment of the machine falls on
    // both alike; each round is one sample.
    constexpr int kRounds = 9;
    for (int round = 0; round < kRounds; ++round)
        for (const Registered &registered : bodies())
            benchmark::RegisterBenchmark(registered.name.c_str(), registered.body)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.05)
                ->UseRealTime();
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Pair &pair : pairs()) {
        const auto program = reporter.times.find(pair.name);
        const auto floor = reporter.times.find(floorName(pair.name));
        if (program == reporter.times.end() || floor == reporter.times.end())
            std::printf("%-60s failed\n", pair.name.c_str());
        else
            printRow(pair.name, median(program->second), median(floor->second), "ms", pair.target);
    }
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

void bareAnswerPress(benchmark::State &state, const std::vector<std::string> &texts,
                     const QWidget *programLabel, const QWidget *programButton) {
    QWidget window;
    window.setFixedSize(programLabel->parentWidget()->size());
    QLabel label(&window);
    label.setGeometry(programLabel->geometry());
    label.setFont(programLabel->font());
    label.setPalette(programLabel->palette());
    label.setWordWrap(static_cast<const QLabel *>(programLabel)->wordWrap());
    label.setAlignment(static_cast<const QLabel *>(programLabel)->alignment());
    const auto *answerButton = static_cast<const QPushButton *>(programButton);
    QPushButton button(answerButton->icon(), answerButton->text(), &window);
    button.setIconSize(answerButton->iconSize());
    button.setGeometry(programButton->geometry());
    button.setFont(programButton->font());
    std::size_t next = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        next = (next + 1) % texts.size();
        label.setText(QString::fromStdString(texts[next]));
        window.setWindowTitle(QStringLiteral("Пункт № ") + QString::number(next + 1));
    });
    window.show();
    settle();
    for (auto _ : state)
        press(&button);
}
