#pragma once

#include <string>
#include <vector>

// The lines of a seat's hint bubble, newest first. A new line keeps at most the three newest
// earlier lines, and only those younger than delay × 0.5 seconds.
class HintLines {
 public:
  struct Line {
    double time;  // game clock, seconds
    std::string text;
  };

  static constexpr size_t kKeptEarlier = 3;

  // Adds a line at `now`; false, and nothing changes, for an empty text.
  bool append(double now, const std::string& text);
  // The texts joined by "\n", newest first.
  std::string text() const;
  const std::vector<Line>& lines() const { return lines_; }

  float getDelay() const { return delay_; }
  void setDelay(float seconds) { delay_ = seconds; }

 private:
  std::vector<Line> lines_;
  float delay_ = 2.0f;
};
