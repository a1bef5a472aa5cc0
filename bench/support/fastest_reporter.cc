/*
 * Records the smallest adjusted real time under each benchmark's name as runs are reported, then
 * lets the console reporter print them, so ratios can be read once all have run.
 */
#include "bench/support/fastest_reporter.h"

#include <cstdio>

namespace bench {

void FastestReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Mean, median and other aggregate rows are not iteration runs and would distort the minimum.
    if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
    const double time = run.GetAdjustedRealTime();
    auto [it, added] = times_.emplace(name, time);
    if (!added && time < it->second) it->second = time;
  }
  ConsoleReporter::ReportRuns(runs);
}

double FastestReporter::get(const std::string& name) const {
  auto it = times_.find(name);
  return it == times_.end() ? 0 : it->second;
}

void printRatio(const char* label, double value, double base, const char* aim) {
  // A benchmark that was filtered out reads as 0 from get, so its ratio is left out instead of
  // dividing by zero.
  if (base > 0 && value > 0) std::printf("%-52s %7.2f%s\n", label, value / base, aim);
}

}  // namespace bench
