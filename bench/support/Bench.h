// SPDX-License-Identifier: MIT
// Benchmark support: the table every benchmark prints, one line per case beside its floor.
#pragma once

#include <functional>
#include <map>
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

// The iterations of a case's body: timed by Google Benchmark, or counted under callgrind.
// A body sets up, then runs `while (iterations.Next())` one iteration a turn; what it does
// between Pause and Resume is neither timed nor counted.
class Iterations {
public:
    virtual ~Iterations() = default;
    virtual bool Next() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};
using Body = std::function<void(Iterations &)>;

// How many iterations of a case the run under callgrind makes: first some uncounted, for what
// happens once (fonts loaded, caches filled), then those counted.
struct Counted {
    int WarmUp;
    int Counted;
};

// Takes Google Benchmark's options from the command line, and the switch that makes this
// process the run under callgrind that counts the instructions of the registered pairs.
void initializeBenchmarks(int &argc, char **argv);
// Whether this process is the run under callgrind.
bool countingInstructions();

// Registers a case and its floor, each timed in milliseconds of real time by Google Benchmark
// and counted in instructions per iteration under callgrind.
void registerPair(const std::string &name, const Body &program, const Body &floor, Target target,
                  Counted counted);
// Runs the registered pairs. Timed: their medians, one line per pair, each followed by a line of
// their instructions per iteration from this program run again under callgrind. In the run
// under callgrind: only the counted iterations, written out as callgrind dumps.
void runPairs();

// A process's real time, from fork to exit, and its peak resident memory.
struct ProcessCost {
    double Milliseconds;
    double PeakKiB;
};
// Runs a command to its exit, its output streams to /dev/null if asked; false when it fails.
bool runProcess(const std::vector<std::string> &command, ProcessCost &cost, bool quiet = false);
// Runs a command under callgrind (with the given options besides) and gives the instructions of
// each dump it wrote, by the name of the client request that wrote it, "exit" for the one at
// the end; empty when it failed.
std::map<std::string, double> countUnderCallgrind(const std::vector<std::string> &command,
                                                  const std::vector<std::string> &options = {});

double median(std::vector<double> values);
// The distance from the first quartile to the third.
double interquartileRange(std::vector<double> values);

// The process's resident memory now, in KiB.
double residentKiB();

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
// Lets a window shown next be activated as a newly shown one is. On the offscreen platform a
// window hidden and shown again keeps the toolkit's focus window to itself while no widget
// window is active, so that all its paints take the inactive window's path: a bare window shown
// and hidden in between takes that focus.
void activateElsewhere();
// What an answer press leaves on its screen: the next statement and the window's caption.
struct ShownItem {
    std::string Statement; // UTF-8
    std::string Caption;   // UTF-8
};
// The floor of an answer press: a click on a bare button whose handler puts the next of the
// items the program's presses show, in the same order, on a bare label and in its window's
// caption. The window, label and button take the size, places and fonts of the program's own
// statement label and answer button.
void bareAnswerPress(Iterations &iterations, const std::vector<ShownItem> &shown,
                     const QWidget *programLabel, const QWidget *programButton);
