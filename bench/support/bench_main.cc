/*
 * Runs one Google Benchmark session in order, giving up with false before any benchmark has run.
 */
#include "bench/support/bench_main.h"

namespace bench {

bool runBenchmarks(int argc, char** argv, const std::function<bool()>& check,
                   benchmark::BenchmarkReporter* reporter) {
  // Initialize removes the flags it knows from argv, leaving the unknown ones.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  if (check && !check()) return false;
  if (reporter) {
    benchmark::RunSpecifiedBenchmarks(reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return true;
}

}  // namespace bench
