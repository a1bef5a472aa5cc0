#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// What a ratio should come to: at most or at least a figure, or nothing (shown for information).
struct Aim {
  enum class Kind { None, AtMost, AtLeast };
  Kind kind = Kind::None;
  double value = 0;

  static Aim atMost(double value) { return {Kind::AtMost, value}; }
  static Aim atLeast(double value) { return {Kind::AtLeast, value}; }
  bool met(double ratio) const;
  std::string text() const;  // "at most 1.20", "at least 3.00" or ""
};

// Median, minimum and maximum over the repetitions.
struct Spread {
  double median = 0;
  double min = 0;
  double max = 0;
};

Spread spreadOf(std::vector<double> samples);

// One measured pair: the ratio value / base of each repetition, and each side's time a call.
struct Interleaved {
  Spread ratio;
  Spread valueNs;
  Spread baseNs;
};

// Times `value` and `base` in turn, `repetitions` times each (the order swapped every repetition,
// so a drift of the machine's speed falls on both sides alike); each turn is a batch of calls
// lasting about `seconds`, its size found once beforehand. A machine that moves by a third between
// runs still gives a steady median when both sides share every stretch of it.
Interleaved measureInterleaved(const std::function<void()>& value,
                               const std::function<void()>& base, int repetitions = 7,
                               double seconds = 0.04);

// The ratios a program reports: printed as one table at its end, and appended as tab-separated
// lines (program, label, median, min, max, aim, verdict) to the file named by the environment
// variable VEXMORA_BENCH_RATIOS when it is set, so that `./dev bench` can end with one table of
// every program's ratios.
class RatioTable {
 public:
  explicit RatioTable(std::string program) : program_(std::move(program)) {}
  // Adds a row and prints it at once.
  void add(const std::string& label, const Spread& ratio, Aim aim = {});
  // Prints every row again as one table and writes them to the shared file.
  void finish() const;

 private:
  struct Row {
    std::string label;
    Spread ratio;
    Aim aim;
  };
  std::string program_;
  std::vector<Row> rows_;
};

}  // namespace bench
