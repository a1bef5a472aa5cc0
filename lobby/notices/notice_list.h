#pragma once

#include <cstddef>
#include <deque>
#include <string>

class Packet;

namespace notices {

// What a tap on a notice opens (the home screen's onNotifyClicked); -1 opens nothing.
enum Action {
  kNone = -1,
  kWeeklyEvent = 0,
  kArena = 1,
  kLottery = 2,
  kFootball = 3,
  kLuckyEnvelopes = 4,
  kSpin = 5,
  kTopUp = 6,
  kNews = 7,
  kMail = 8,
  kOwnProfile = 11,
};

// How a notice shows: 0 and 2 drop the banner, 1 toasts, 3 runs in the message bar only.
inline constexpr int kAdsType = 3;

// One server notice (command 72) as the centre keeps it.
struct Notice {
  std::string id;  // given by the list, unique for the run
  std::string user;
  std::string reskey;
  std::string version;
  std::string from;
  std::string message;
  int type = 0;
  int contentType = -1;
  int action = kNone;
  // Wall-clock seconds after which the notice is gone; 0 never. Wall-clock time rather than a
  // time of day, so that a notice kept across midnight still expires.
  long long expiresAt = 0;
};

// Reads a notice; "username" defaults to ownUser, "expire" (seconds from now, > 0) becomes
// now + expire. A wrong-kind attribute takes its default.
Notice readNotice(const Packet& packet, const std::string& ownUser, long long now);

// The centre's notices, newest first, at most kMaxNotices, without a node.
class NoticeList {
 public:
  static constexpr size_t kMaxNotices = 17;

  // Adds at the front, dropping the oldest when full and every older notice of the same
  // message. A message-bar notice (type 3) is never listed: false, nothing changes.
  bool add(Notice notice);
  // False when no notice has the id.
  bool remove(const std::string& id);
  // The number removed.
  int removeForAction(int action);
  // Removes what expired by now; the number removed.
  int expire(long long now);
  void clear() { items_.clear(); }

  const Notice* find(const std::string& id) const;
  const std::deque<Notice>& items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::deque<Notice> items_;
  long long nextId_ = 1;
};

}  // namespace notices
