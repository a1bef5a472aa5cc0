/*
 * Keeps the banner's pictures in a ring, with the built-in one in slot 0 and the appended ones
 * after it. An appended entry starts with the image key it was given, and downloaded() replaces
 * that with a local path. next() then walks the ring for a picture that exists. index_ is the
 * current slot, or -1 when there is none.
 */
#include "lobby/tickers/banner_entries.h"

#include <algorithm>

#include "core/json/obj.h"

namespace tickers {

std::vector<BannerEntries::Entry> BannerEntries::parseAds(const Obj* ads) {
  std::vector<Entry> out;
  if (!ads || ads->getType() != Obj::ObjType::Array) return out;
  for (const Obj* element : ads->getArray()) {
    // Stops one short of kMaxEntries, leaving room for the built-in picture.
    if (out.size() + 1 >= kMaxEntries) break;
    if (!element || element->getType() != Obj::ObjType::Map) continue;
    std::string url = element->getString("url", "");
    if (url.empty()) continue;
    // The first element with a given url wins, along with its action.
    if (std::any_of(out.begin(), out.end(), [&](const Entry& e) { return e.image == url; })) {
      continue;
    }
    out.push_back({std::move(url), element->getInt("action", -1)});
  }
  return out;
}

void BannerEntries::reset(const std::string& builtIn) {
  entries_.assign(1, Entry{builtIn, -1});
  index_ = -1;
  loaded_ = false;
}

bool BannerEntries::append(const std::string& image, int action) {
  if (image.empty() || entries_.size() >= kMaxEntries) return false;
  for (const Entry& entry : entries_) {
    if (entry.image == image) return false;
  }
  entries_.push_back({image, action});
  return true;
}

bool BannerEntries::downloaded(const std::string& key, const std::string& path) {
  if (key.empty() || path.empty()) return false;
  bool found = false;
  // The built-in picture is never a download.
  for (size_t i = 1; i < entries_.size(); ++i) {
    if (entries_[i].image != key) continue;
    entries_[i].image = path;
    found = true;
  }
  // Stays set until reset, and lets enter() start past the built-in picture.
  if (found) loaded_ = true;
  return found;
}

bool BannerEntries::enter() {
  if (index_ != -1) return false;
  // From 0, next() tries slot 1 first; left at -1, it tries slot 0, the built-in picture.
  if (loaded_) index_ = 0;
  return true;
}

std::optional<size_t> BannerEntries::next(const std::function<bool(const std::string&)>& exists) {
  const int count = static_cast<int>(entries_.size());
  // Runs a full circle, so the current slot is tried last and a lone picture can follow itself.
  // With 3 entries and index_ 1 the order is 2, 0, 1.
  for (int step = 1; step <= count; ++step) {
    const int i = (index_ + step) % count;
    if (exists && exists(entries_[i].image)) {
      index_ = i;
      return static_cast<size_t>(i);
    }
  }
  // Nothing exists, or no test was given: back to the state in which enter() returns true.
  index_ = -1;
  return std::nullopt;
}

}  // namespace tickers
