#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console report, keeping each benchmark's fastest run (over repetitions) for the summary
// ratios: on a busy machine the minimum is the steadiest figure. Runs are named by function and
// argument ("BM_JsonReceive/1"), without the repetition count.
class FastestReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // Nanoseconds a run; 0 when the benchmark did not run.
  double get(const std::string& name) const;

 private:
  std::map<std::string, double> times_;
};

// Prints "<label> <value / base><aim>" when both figures exist.
void printRatio(const char* label, double value, double base, const char* aim);

}  // namespace bench
