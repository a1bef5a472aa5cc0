#include "core/net/server_list.h"

std::optional<std::string> ServerList::next() {
  ++index_;
  if (index_ < 0 || index_ >= static_cast<int>(entries_.size())) {
    index_ = -1;
    return std::nullopt;
  }
  return entries_[static_cast<size_t>(index_)];
}

void ServerList::replace(std::vector<std::string> entries) {
  entries_ = std::move(entries);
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

namespace {

// The distributor id comes from the shell; anything but the characters that never need escaping
// in a query is percent-encoded, so no id can add parameters or cut the query short.
void appendQueryValue(std::string& out, std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
}

}  // namespace

std::string ipListUrl(const std::string& service, const std::string& distributorId,
                      const std::string& platform) {
  std::string url = service + "?buildid=";
  appendQueryValue(url, distributorId);
  url += "&versionnumber=1&platform=";
  url += platform == "ios" ? "1" : "2";
  return url;
}
