// Benchmark support: the table every benchmark prints, one line per case beside its floor.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

class QWidget;

// What a case must meet: its ratio to the floor, its own value, or its excess over the floor.
enum class Limit { Ratio, Value, Excess };
struct Target {
    Limit kind;
    double limit;
};

void printHeader();
// One line: both values with their unit, the ratio, the target and whether it is met.
// A spread, where given, follows.
void printRow(const std::string &name, double program, double floor, const std::string &unit,
              Target target, const std::string &spread = "");

// Registers a case and its floor, timed in milliseconds of real time by Google Benchmark.
void registerPair(const std::string &name, const std::function<void(benchmark::State &)> &program,
                  const std::function<void(benchmark::State &)> &floor, Target target);
// Runs the registered pairs and prints their medians, one line per pair.
void runPairs();

double median(std::vector<double> values);
// The distance from the first quartile to the third.
double interquartileRange(std::vector<double> values);

// The process's resident memory now, in KiB.
double residentKiB();

// Program texts as UTF-8, for the bare floors.
template <class Texts> std::vector<std::string> utf8Texts(const Texts &texts) {
    std::vector<std::string> utf8;
    for (const auto &text : texts)
        utf8.push_back(text.ToUtf8());
    return utf8;
}

// Resident memory after ten complete runs (the warm-up done) and after 1,000 (each run given
// its number).
struct RunsMemory {
    double AfterTen;
    double AfterMany;
};
RunsMemory memoryOverRuns(const std::function<void(int)> &completeRun);

// A real left click in the middle of a widget, then the events it queued handled.
void press(QWidget *widget);
// Handles the events queued so far, paints among them.
void settle();
// The floor of an answer press: a click on a bare button whose handler puts the next of a list
// of texts on a bare label and a caption on its window. The window, label and button take the
// size, places and fonts of the program's own statement label and answer button.
void bareAnswerPress(benchmark::State &state, const std::vector<std::string> &texts,
                     const QWidget *programLabel, const QWidget *programButton);
