/*
 * Times two callables against each other and reports how their costs compare. measureInterleaved
 * sizes a batch for each side, times the batches in alternating order and reduces the figures per
 * call to spreads. RatioTable keeps such spreads with their aims, prints each as it is added, and
 * in finish prints them all again and appends them to a shared file. The median alone decides
 * whether an aim is met.
 */
#include "bench/support/interleaved_ratio.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& call, long count) {
  const Clock::time_point start = Clock::now();
  for (long i = 0; i < count; ++i) call();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Calls a batch needs to last about `seconds`, from doubling trial batches.
long batchFor(const std::function<void()>& call, double seconds) {
  long count = 1;
  for (;;) {
    const double took = secondsOf(call, count);
    // A quarter of the wanted time is enough to scale up from; the cap of 2^30 calls ends the
    // doubling for a call too short to measure. With 0.04 s wanted and 1 us a call, doubling stops
    // at 16384 calls (about 16 ms) and the result is about 40000.
    if (took >= seconds / 4 || count >= (1L << 30)) {
      const double each = took / static_cast<double>(count);
      // The floor of 1e-12 keeps a measured time of zero from dividing by zero; a call longer than
      // `seconds` still gets a batch of one.
      return std::max(1L, static_cast<long>(seconds / std::max(each, 1e-12)));
    }
    count *= 2;
  }
}

const char* verdict(const Aim& aim, double ratio) {
  if (aim.kind == Aim::Kind::None) return "";
  return aim.met(ratio) ? "met" : "MISSED";
}

}  // namespace

bool Aim::met(double ratio) const {
  switch (kind) {
    case Kind::AtMost:
      return ratio <= value;
    case Kind::AtLeast:
      return ratio >= value;
    case Kind::None:
      break;
  }
  // Without an aim there is nothing to miss, so any ratio counts as met.
  return true;
}

std::string Aim::text() const {
  if (kind == Kind::None) return "";
  char text[48];
  std::snprintf(text, sizeof text, "%s %.2f", kind == Kind::AtMost ? "at most" : "at least", value);
  return text;
}

// Takes the samples by value because sorting reorders them. No samples give a spread of zeros.
Spread spreadOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const size_t n = samples.size();
  // An even count averages the two middle samples: 1, 2, 4, 9 gives 3.
  const double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
  return {median, samples.front(), samples.back()};
}

Interleaved measureInterleaved(const std::function<void()>& value,
                               const std::function<void()>& base, int repetitions, double seconds) {
  const long valueCalls = batchFor(value, seconds);
  const long baseCalls = batchFor(base, seconds);
  std::vector<double> ratios, valueNs, baseNs;
  for (int i = 0; i < repetitions; ++i) {
    double valueSeconds = 0;
    double baseSeconds = 0;
    // Even repetitions time `value` first, odd ones `base`; with the default of 7, `value` leads
    // four times and `base` three.
    if (i % 2 == 0) {
      valueSeconds = secondsOf(value, valueCalls);
      baseSeconds = secondsOf(base, baseCalls);
    } else {
      baseSeconds = secondsOf(base, baseCalls);
      valueSeconds = secondsOf(value, valueCalls);
    }
    // The batches usually differ in size, so each time is divided by its own count before the two
    // are compared.
    const double valueEach = valueSeconds / static_cast<double>(valueCalls);
    const double baseEach = baseSeconds / static_cast<double>(baseCalls);
    // Taken within one repetition, so the reported median is a median of ratios, not a ratio of
    // the two median times.
    ratios.push_back(valueEach / baseEach);
    valueNs.push_back(valueEach * 1e9);
    baseNs.push_back(baseEach * 1e9);
  }
  return {spreadOf(std::move(ratios)), spreadOf(std::move(valueNs)), spreadOf(std::move(baseNs))};
}

void RatioTable::add(const std::string& label, const Spread& ratio, Aim aim) {
  rows_.push_back({label, ratio, aim});
  std::printf("%-58s %7.2f  (min %.2f, max %.2f)  %s %s\n", label.c_str(), ratio.median, ratio.min,
              ratio.max, aim.text().c_str(), verdict(aim, ratio.median));
  // Flushed so that the row shows while the next pair is still being measured.
  std::fflush(stdout);
}

void RatioTable::finish() const {
  std::printf("\n%s: median of interleaved repetitions\n", program_.c_str());
  std::printf("%-58s %7s %7s %7s  %-16s %s\n", "ratio", "median", "min", "max", "aim", "");
  for (const Row& row : rows_) {
    std::printf("%-58s %7.2f %7.2f %7.2f  %-16s %s\n", row.label.c_str(), row.ratio.median,
                row.ratio.min, row.ratio.max, row.aim.text().c_str(),
                verdict(row.aim, row.ratio.median));
  }
  std::fflush(stdout);
  const char* path = std::getenv("VEXMORA_BENCH_RATIOS");
  if (!path || !*path) return;
  // Append mode keeps the lines other programs wrote before; a file that cannot be opened is
  // passed over without a message.
  if (FILE* file = std::fopen(path, "a")) {
    for (const Row& row : rows_) {
      // Empty fields as "-", so that the table's columns stay in line.
      const std::string aim = row.aim.kind == Aim::Kind::None ? "-" : row.aim.text();
      const char* met = row.aim.kind == Aim::Kind::None ? "-" : verdict(row.aim, row.ratio.median);
      std::fprintf(file, "%s\t%s\t%.2f\t%.2f\t%.2f\t%s\t%s\n", program_.c_str(), row.label.c_str(),
                   row.ratio.median, row.ratio.min, row.ratio.max, aim.c_str(), met);
    }
    std::fclose(file);
  }
}

}  // namespace bench
