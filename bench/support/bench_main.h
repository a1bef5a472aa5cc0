#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

// What every benchmark program's main does before its summary: takes the command line, runs
// `check` (wrong inputs make the figures meaningless) and then the benchmarks through
// `reporter` (the console's when null). False when an argument is unknown or the check fails.
bool runBenchmarks(int argc, char** argv, const std::function<bool()>& check = {},
                   benchmark::BenchmarkReporter* reporter = nullptr);

}  // namespace bench
