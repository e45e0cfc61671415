// SPDX-License-Identifier: MIT
// Benchmark support: a program's benchmarks in process, from its start to the memory row, as
// both programs run them.
#pragma once

#include <functional>
#include <string>

struct InProcessBenchmarks {
    std::string Program; // as the rows name it
    // Creates the program's screens, and whatever its cases need besides.
    std::function<void()> CreateForms;
    // One complete run from the start screen back to it, by clicks; each run is given its number.
    std::function<void(int)> CompleteRun;
    // Registers the program's cases.
    std::function<void()> RegisterCases;
};

// Starts the program on the offscreen platform with its main screen shown, measures resident
// memory over complete runs while nothing else has run in the process, then runs the cases and
// prints the memory row beside them. The run under callgrind makes one complete run instead.
void runInProcessBenchmarks(int &argc, char **argv, const InProcessBenchmarks &benchmarks);
