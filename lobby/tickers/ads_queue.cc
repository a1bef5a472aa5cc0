/*
 * Hands out texts one at a time: next() marks the queue busy, and only finish() releases it.
 */
#include "lobby/tickers/ads_queue.h"

#include <utility>

namespace tickers {

bool AdsQueue::add(std::string text, int action) {
  if (text.empty()) return false;
  items_.push_front({std::move(text), action});
  while (items_.size() > kMaxWaiting) items_.pop_back();
  return true;
}

AdsQueue::Result AdsQueue::next() {
  if (busy_) return {};
  if (items_.empty()) return {Step::kHide, {}};
  Result result{Step::kShow, std::move(items_.back())};
  items_.pop_back();
  busy_ = true;
  shown_ = true;
  return result;
}

bool AdsQueue::finish() {
  // With A alone, the first finish clears shown_ and stays busy; the second releases, and next()
  // hides. If B arrives between them, the second leads to B.
  if (items_.empty() && shown_) {
    shown_ = false;
    return false;
  }
  busy_ = false;
  return true;
}

}  // namespace tickers
