#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace tickers {

// The message bar's order of texts, without a node. Texts wait in arrival order; the one shown
// runs until the label reports it has scrolled out: once more when nothing waits (then the bar
// hides), else the next text follows.
class AdsQueue {
 public:
  // The most texts that wait; a flood drops the oldest waiting ones.
  static constexpr size_t kMaxWaiting = 32;

  struct Item {
    std::string text;
    int action = -1;
  };
  enum class Step {
    kNone,  // busy: nothing changes
    kShow,  // show the item
    kHide,  // nothing left: hide the bar
  };
  struct Result {
    Step step = Step::kNone;
    Item item;
  };

  // Queues a text; false (nothing queued) when it is empty.
  bool add(std::string text, int action);
  // The next thing the bar does.
  Result next();
  // The shown text has scrolled out; true when the bar should take its next step.
  bool finish();

  bool isBusy() const { return busy_; }
  size_t waiting() const { return items_.size(); }

 private:
  std::deque<Item> items_;  // newest at the front
  bool busy_ = false;
  bool shown_ = false;
};

}  // namespace tickers
