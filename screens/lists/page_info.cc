/*
 * Tracks how far a tab has been paged. takeRequest hands out nextStart_ once, and onLoad moves it
 * on when the matching reply arrives, which frees the following offset for a request. The set of
 * requested offsets stops repeats.
 */
#include "screens/lists/page_info.h"

#include <limits>

#include "core/message/packet.h"

PageInfo* PageInfo::create(int commandId, int subId, const std::string& rowKey) {
  auto* info = new PageInfo(commandId, subId, rowKey);
  info->autorelease();
  return info;
}

PageInfo::PageInfo(int commandId, int subId, const std::string& rowKey)
    : rows_(rowKey), commandId_(commandId), subId_(subId) {}

bool PageInfo::onLoad(const Packet* packet, int commandId, int subId) {
  if (!packet || commandId != commandId_ || subId != subId_) return false;
  int start = packet->getInt("start", 0);
  scrollToTop_ = !keepPosition_ && start == 0;
  if (start == 0) {
    rows_.clear();
    nextStart_ = 0;
    requested_.clear();
    // Offset 0 counts as asked for, even if this reply came without takeRequest.
    requested_.insert(0);
  }
  int numget = packet->getInt("numget", 0);
  bool emptyPage = false;
  if (start == nextStart_) {
    emptyPage = packet->getChildCount() == 0;
    rows_.addChildren(packet);
    // Counts the rows sent: 100 rows with 3 repeats still move the next start from 0 to 100.
    long long next = static_cast<long long>(nextStart_) + packet->getChildCount();
    nextStart_ = static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max()));
  }
  // Without a "total" the default equals nextStart_, so the paging ends.
  long long total = packet->getInt64("total", nextStart_);
  // A page that brings no rows ends the list: asking again from the same offset would be
  // answered the same way.
  hasMore_ =
      !emptyPage && nextStart_ < total && numget == kPageSize && rows_.size() < RowSet::kMaxRows;
  return true;
}

bool PageInfo::takeRequest(int* start) {
  if (!hasMore_ || !requested_.insert(nextStart_).second) return false;
  if (start) *start = nextStart_;
  return true;
}

void PageInfo::reset() {
  savedOffset_ = 0;
  rows_.clear();
  hasMore_ = true;
  scrollToTop_ = false;
  nextStart_ = 0;
  requested_.clear();
}
