/*
 * Turns a packet into a Notice and keeps notices in a deque with the newest in front. readNotice
 * fixes the expiry once as an absolute time and NoticeList::expire compares it with the time
 * passed in, so both need the same clock. Ids come from a counter that clear and removal never
 * rewind.
 */
#include "lobby/notices/notice_list.h"

#include <algorithm>
#include <limits>

#include "core/message/packet.h"

namespace notices {

Notice readNotice(const Packet& packet, const std::string& ownUser, long long now) {
  Notice notice;
  notice.user = packet.getString("username", ownUser);
  notice.reskey = packet.getString("reskey", "");
  notice.version = packet.getString("version", "");
  notice.from = packet.getString("from", "");
  notice.message = packet.getString("message", "");
  notice.type = packet.getInt("type", 0);
  notice.contentType = packet.getInt("contenttype", -1);
  notice.action = packet.getInt("action", kNone);
  const long long expire = packet.getInt64("expire", 0);
  if (expire > 0) {
    // Tests by subtracting, since now + expire could itself overflow; a sum too large is held at
    // the maximum. With now 1000 and expire 60 the result is 1060.
    notice.expiresAt = now > std::numeric_limits<long long>::max() - expire
                           ? std::numeric_limits<long long>::max()
                           : now + expire;
  }
  return notice;
}

bool NoticeList::add(Notice notice) {
  if (notice.type == kAdsType) return false;
  // The repeats go first, so that a repeat never pushes out an unrelated oldest notice.
  std::erase_if(items_, [&](const Notice& kept) { return kept.message == notice.message; });
  if (items_.size() >= kMaxNotices) items_.pop_back();
  notice.id = std::to_string(nextId_++);
  items_.push_front(std::move(notice));
  return true;
}

bool NoticeList::remove(const std::string& id) {
  return std::erase_if(items_, [&](const Notice& kept) { return kept.id == id; }) != 0;
}

int NoticeList::removeForAction(int action) {
  return static_cast<int>(
      std::erase_if(items_, [&](const Notice& kept) { return kept.action == action; }));
}

int NoticeList::expire(long long now) {
  // Strictly less: a notice with expiresAt 1060 is still kept at 1060 and goes at 1061.
  return static_cast<int>(std::erase_if(
      items_, [&](const Notice& kept) { return kept.expiresAt != 0 && kept.expiresAt < now; }));
}

const Notice* NoticeList::find(const std::string& id) const {
  auto found =
      std::find_if(items_.begin(), items_.end(), [&](const Notice& n) { return n.id == id; });
  // Points into the deque, so a caller must copy what it needs before removing notices.
  return found == items_.end() ? nullptr : &*found;
}

}  // namespace notices
