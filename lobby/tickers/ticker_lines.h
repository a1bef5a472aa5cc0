#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Obj;

namespace tickers {

// Texts of the tickers.
inline constexpr int kNothingCachedText = 70;
inline constexpr int kStatusZeroText = 22;
inline constexpr int kNoCountdownText = 23;
inline constexpr int kOtherStatusText = 24;
inline constexpr int kHoursLeftText = 12;    // %d hours %d minutes
inline constexpr int kMinutesLeftText = 13;  // %d minutes
inline constexpr int kEndingText = 14;

// Colours of the tickers, by the lobby data's "status".
inline constexpr uint32_t kIdleColour = 0xFFFFCC;          // status 0, and nothing known
inline constexpr uint32_t kTourRunningColour = 0x37D8E2;   // status 1, countdown mode
inline constexpr uint32_t kEventRunningColour = 0xA2EC67;  // status 1, plain mode
inline constexpr uint32_t kOtherStatusColour = 0xFF4B4B;

// The text of a countdown with `remaining` seconds left (negative counts as 0).
std::string countdownText(long long remaining);

// What a ticker cycles through, without a node: an ordered list of lines (fixed texts and at
// most one countdown), the line shown and the colour. Times are local times of day in seconds
// (secondsOfDay); a countdown that runs past midnight keeps counting.
class TickerLines {
 public:
  // A server cannot make a ticker grow without bound through push.
  static constexpr size_t kMaxLines = 16;

  explicit TickerLines(bool countdown) : countdown_(countdown) {}

  bool isCountdown() const { return countdown_; }
  size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  void clear();
  // Appends a fixed line; an empty text, or a full list, adds nothing.
  void push(const std::string& text);
  // Appends the countdown line, ending `remaining` seconds after `now`.
  void pushCountdown(long long remaining, int now);

  // The text of line i at `now`; "" outside the list.
  std::string textAt(size_t i, int now) const;
  // Back to the first line.
  void start() { index_ = 0; }
  size_t index() const { return index_; }
  // To the next line, back to the first after the last; returns the new index.
  size_t advance();

  uint32_t colour() const { return colour_; }
  void setColour(uint32_t colour) { colour_ = colour & 0xFFFFFF; }

  // Replaces the lines and colour from the lobby data ("title", "predominate", "status",
  // "remain", all optional). Returns false, changing nothing, when data is not a map.
  bool load(const Obj* data, int now);

 private:
  struct Line {
    std::string text;
    bool countdown = false;
  };

  bool countdown_;
  std::vector<Line> lines_;
  size_t index_ = 0;
  uint32_t colour_ = kIdleColour;
  long long end_ = 0;  // time of day the countdown reaches 0 (may lie past midnight)
  int loadedAt_ = 0;   // time of day it was set
};

}  // namespace tickers
