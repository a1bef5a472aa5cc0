#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The local events that answer GameManager::nextIp.
enum ServerListEvent : int {
  // Text: the next address to try, "host:port".
  kNextServerEvent = -999999,
  // No (further) address: the list is used up, empty, or its download failed.
  kNoServerEvent = -999998,
};

// The game-server addresses of the IP-list service, handed out one at a time.
//
// The service's reply is text in which every entry stands between "<ip>" and "</ip>"; anything
// outside the tags is ignored, and an opening tag without a closing one ends the scan. An entry
// is "host:port" as the login flow connects to it.
class ServerList {
 public:
  // More entries than this in one reply are ignored.
  static constexpr size_t kMaxEntries = 1000;

  bool empty() const { return entries_.empty(); }
  const std::vector<std::string>& entries() const { return entries_; }
  // The entry handed out last; -1 before the first.
  int index() const { return index_; }

  // The entry after the last one handed out. Past the end: nullopt, and the next call starts
  // again at the first entry.
  std::optional<std::string> next();
  // Takes the entries of a reply in their order; the next entry handed out is the first.
  void replace(std::vector<std::string> entries);

 private:
  std::vector<std::string> entries_;
  int index_ = -1;
};

// The entries of an IP-list reply, in reply order (at most ServerList::kMaxEntries).
std::vector<std::string> parseIpList(std::string_view body);

// The service address followed by the IP-list query: the distributor id (percent-encoded where
// it is not a plain query character), version number 1 and the platform number (1 for "ios",
// else 2).
std::string ipListUrl(const std::string& service, const std::string& distributorId,
                      const std::string& platform);
