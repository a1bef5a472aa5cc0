/*
 * Hands out server addresses one per call, reads them from a reply's text, and builds the URL that
 * asks for them. A list given to replace starts again from its first entry, and next moves index_
 * through it.
 */
#include "core/net/server_list.h"

#include "core/data/url_escape.h"

std::optional<std::string> ServerList::next() {
  // With two entries the calls give the first, the second, nullopt, then the first again; with no
  // entries every call gives nullopt.
  ++index_;
  if (index_ < 0 || index_ >= static_cast<int>(entries_.size())) {
    index_ = -1;
    return std::nullopt;
  }
  return entries_[static_cast<size_t>(index_)];
}

void ServerList::replace(std::vector<std::string> entries) {
  entries_ = std::move(entries);
  // Cut here too, because callers may pass a list that did not come from parseIpList.
  if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
  index_ = -1;
}

std::vector<std::string> parseIpList(std::string_view body) {
  constexpr std::string_view kOpen = "<ip>";
  constexpr std::string_view kClose = "</ip>";
  std::vector<std::string> entries;
  size_t scan = 0;
  while (entries.size() < ServerList::kMaxEntries) {
    size_t open = body.find(kOpen, scan);
    if (open == std::string_view::npos) break;
    size_t start = open + kOpen.size();
    size_t close = body.find(kClose, start);
    if (close == std::string_view::npos) break;
    entries.emplace_back(body.substr(start, close - start));
    scan = close + kClose.size();
  }
  return entries;
}

std::string ipListUrl(const std::string& service, const std::string& distributorId,
                      const std::string& platform) {
  std::string url = service + "?buildid=";
  // The distributor id comes from the shell: escaped, no id can add parameters or cut the
  // query short.
  appendUrlEscaped(url, distributorId);
  url += "&versionnumber=1&platform=";
  url += platform == "ios" ? "1" : "2";
  return url;
}
