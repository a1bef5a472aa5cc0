#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Obj;

namespace tickers {

// The image banner's pictures, without a node: the built-in picture first, then the server's
// advertised ones, each with the action its tap opens (-1: none). A server picture's entry holds
// its url until the download replaces it by the local file.
class BannerEntries {
 public:
  // The built-in entry plus at most this many server pictures.
  static constexpr size_t kMaxEntries = 16;

  struct Entry {
    std::string image;
    int action = -1;
  };

  // The server's "ads" array: each map element with a non-empty string "url" and its "action"
  // (-1 when missing), in order; repeated urls once. Anything else gives nothing.
  static std::vector<Entry> parseAds(const Obj* ads);

  // Only the built-in picture, nothing shown yet, nothing downloaded.
  void reset(const std::string& builtIn);
  // False when the list is full or already holds the image.
  bool append(const std::string& image, int action);
  // The picture of `key` is the file `path`: every entry of that key takes the path, and the
  // banner counts as loaded. False when no entry waited for the key or the path is empty.
  bool downloaded(const std::string& key, const std::string& path);

  // Entering the stage: false when a picture was shown before (nothing to do); else true, the
  // caller moves on with next(), and once a server picture is here the built-in one is skipped.
  bool enter();
  // Moves to the first entry after the shown one (wrapping) whose image exists and returns its
  // index; entries still waiting for their download do not exist. Nothing exists: nullopt, and
  // nothing counts as shown.
  std::optional<size_t> next(const std::function<bool(const std::string&)>& exists);

  int index() const { return index_; }
  bool isLoaded() const { return loaded_; }
  size_t size() const { return entries_.size(); }
  const Entry& at(size_t i) const { return entries_.at(i); }

 private:
  std::vector<Entry> entries_;
  int index_ = -1;
  bool loaded_ = false;
};

}  // namespace tickers
