// SPDX-License-Identifier: MIT
// Benchmark support: the in-process benchmarks' start, memory runs and memory row.
#include "bench/support/InProcess.h"

#include "bench/support/Bench.h"
#include "bench/support/Exposed.h"
#include "forms/Application.h"

#include <optional>

void runInProcessBenchmarks(int &argc, char **argv, const InProcessBenchmarks &benchmarks) {
    useOffscreenPlatform();
    initializeBenchmarks(argc, argv);
    TApplication application(argc, argv);
    benchmarks.CreateForms();
    application.ShowMainForm();
    settle();

    // Memory first, while nothing else has run in this process. The run under callgrind takes
    // the state those runs leave from one run: every screen shown once, a run's answers.
    std::optional<RunsMemory> memory;
    if (countingInstructions())
        benchmarks.CompleteRun(0);
    else
        memory = memoryOverRuns(benchmarks.CompleteRun);

    benchmarks.RegisterCases();
    runPairs();
    if (memory)
        printRow("memory after 1000 runs vs 10, " + benchmarks.Program, memory->AfterMany,
                 memory->AfterTen, "KiB", {Limit::Excess, 64});
}
