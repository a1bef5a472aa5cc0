#pragma once

#include <set>
#include <string>

#include "engine/base/object.h"
#include "screens/lists/row_set.h"

class Packet;

// The paging state of one tab of a server-fed list: the rows loaded so far, the request that
// fills it (command id and a second key, -1 for none), whether more rows can be asked for, and
// where its grid stood when the tab was left.
//
// A reply carries "start" (the offset of its first row), "numget" (the rows asked for) and
// "total"; its children are the rows. Offsets count the rows the server sent, not the rows kept,
// so a repeated or keyless row that is not shown does not shift the next page.
class PageInfo : public engine::Object {
 public:
  static constexpr int kPageSize = 100;

  // Autoreleased; has more is true.
  static PageInfo* create(int commandId, int subId, const std::string& rowKey = "");
  PageInfo(int commandId, int subId, const std::string& rowKey = "");

  // Merges a reply when command and sub are this tab's (false otherwise, nothing changes):
  // "start" 0 replaces the rows (and asks the grid to jump to the top unless keep position is
  // set); "start" equal to nextStart() appends; any other start (negative, a gap, a page already
  // held) adds nothing. Has more = (nextStart() < "total") and ("numget" is a full page); a
  // negative "total" or "numget" ends the paging.
  bool onLoad(const Packet* packet, int commandId, int subId);

  // Gives the offset of the next page to ask for, once: true only while has more holds and that
  // offset has not been asked for yet, so repeated scroll rests send one request per page.
  bool takeRequest(int* start);
  // Whether the next page has been asked for and has not arrived.
  bool isWaiting() const { return hasMore_ && requested_.count(nextStart_) != 0; }

  // Back to an empty tab that has more rows: rows, requests, saved offset and flags cleared.
  void reset();

  int getCommandId() const { return commandId_; }
  int getSubId() const { return subId_; }
  const RowSet& rows() const { return rows_; }
  // The offset the next page starts at: rows the server has sent, repeats included.
  int nextStart() const { return nextStart_; }
  bool hasMore() const { return hasMore_; }
  void setHasMore(bool hasMore) { hasMore_ = hasMore; }
  bool keepPosition() const { return keepPosition_; }
  void setKeepPosition(bool keep) { keepPosition_ = keep; }
  bool scrollToTop() const { return scrollToTop_; }
  float savedOffset() const { return savedOffset_; }
  void setSavedOffset(float offset) { savedOffset_ = offset; }

 private:
  float savedOffset_ = 0;
  RowSet rows_;
  int commandId_;
  int subId_;
  bool hasMore_ = true;
  bool keepPosition_ = false;
  bool scrollToTop_ = false;
  int nextStart_ = 0;
  std::set<int> requested_;
};
