/*
 * Keeps downloaded bytes as numbered files and, beside them, an in-memory map from id to version,
 * size and last use. The constructor rebuilds the map from the index, cuts it down, then deletes
 * whatever files the map does not account for, so the map must be complete before that last step.
 * Afterwards the operations that read or change the map take mutex_ themselves and hand the work
 * to private helpers, which must not lock it again because it is not recursive. Saves and look-ups
 * change only memory and resource files; the index on disk catches up in saveMap.
 */
#include "core/cache/storage.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <vector>

#include "core/cache/murmur_hash.h"
#include "core/data/data_buffer.h"
#include "core/data/files.h"
#include "engine/base/object.h"
#include "engine/platform/file_utils.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMissingVersion = "-2";

int wallClock() {
  // The mask keeps the value within 0 to 2147483647, so the cast to int can never come out
  // negative.
  return static_cast<int>(static_cast<unsigned long long>(std::time(nullptr)) & 0x7fffffffu);
}

std::string folderFor(const std::string& name) {
  const std::string& writable = engine::FileUtils::getInstance().writablePath();
  return writable.empty() ? "" : writable + name + "/";
}

// A link is removed, not what it points to.
void removeQuietly(const std::string& path) {
  // The error_code overload reports a failure instead of throwing; the result is ignored, so a
  // file that cannot be deleted simply stays.
  std::error_code error;
  fs::remove_all(path, error);
}

// Reads one index record; false once the buffer cannot hold the next one whole.
class IndexReader {
 public:
  explicit IndexReader(DataBuffer& buffer) : buffer_(buffer) {}

  bool readInt(int& value) {
    // The check comes before the read, so a short buffer leaves value untouched.
    if (left() < 4) return false;
    value = buffer_.getInt();
    return true;
  }
  bool readString(std::string& text) {
    if (left() < 2) return false;
    // The length is only peeked at: the position goes back to start because getString reads the
    // prefix itself. With 10 bytes left and a length of 9, only 8 remain after the prefix and the
    // record is refused.
    int start = buffer_.getPosition();
    int length = buffer_.getShort();
    if (length < 0 || left() < length) return false;
    buffer_.setPosition(start);
    text = buffer_.getString();
    return true;
  }

 private:
  int left() const { return buffer_.bufferLength() - buffer_.getPosition(); }
  DataBuffer& buffer_;
};

// A regular file of that size; a link counts as damage, whatever it points to.
bool isPlainFile(const std::string& path, int size) {
  std::error_code error;
  // Looks at the link itself. It must precede file_size, which would follow a link and measure its
  // target.
  fs::file_status status = fs::symlink_status(path, error);
  if (error || !fs::is_regular_file(status)) return false;
  auto length = fs::file_size(path, error);
  return !error && length == static_cast<uintmax_t>(size);
}

}  // namespace

int Storage::cacheId(std::string_view key) {
  return static_cast<int>(murmurHash2(key, kIdSeed));
}

Storage::Storage(const std::string& name, Clock clock)
    : folder_(folderFor(name)), name_(name), clock_(clock ? std::move(clock) : wallClock) {
  if (folder_.empty()) return;
  loadIndex();
  trim();
  // Has to follow loadIndex, which removes the whole folder when the index has another version.
  entry::createFolder(folder_);
  removeUnlisted();
}

Storage::~Storage() = default;

std::string Storage::fullPath(int id) const {
  return folder_ + std::to_string(id);
}

std::string Storage::indexPath() const {
  return folder_ + name_;
}

void Storage::loadIndex() {
  std::error_code error;
  auto size = fs::file_size(indexPath(), error);
  if (error || size == 0) return;
  if (size > static_cast<uintmax_t>(kMaxIndexBytes)) {
    // Not one this store wrote; its files go with the unlisted ones.
    removeQuietly(indexPath());
    return;
  }

  engine::Ref<DataBuffer> buffer = engine::Ref<DataBuffer>::adopt(new DataBuffer(indexPath()));
  IndexReader reader(*buffer);
  int version = 0;
  if (!reader.readInt(version)) return;
  if (version != kIndexVersion) {
    entry::removeFolder(folder_);
    return;
  }
  int count = 0;
  if (!reader.readInt(count)) return;
  // A count larger than the records present stops at the end of the buffer.
  for (int i = 0; i < count; ++i) {
    int id = 0;
    Entry entry;
    // The reads run in the order saveMap writes the fields. An entry joins the map only after all
    // four succeed, so a cut record leaves no trace.
    if (!reader.readInt(id) || !reader.readString(entry.version) || !reader.readInt(entry.size) ||
        !reader.readInt(entry.time)) {
      break;
    }
    // No file can have a negative size. Only this record is skipped; its file is then removed as
    // unlisted.
    if (entry.size < 0) continue;
    entries_[id] = std::move(entry);
  }
}

void Storage::trim(const int* keep) {
  if (entries_.size() <= static_cast<size_t>(kTrimAbove)) return;
  struct Use {
    int time;
    uint64_t use;
    int id;
  };
  std::vector<Use> byUse;
  byUse.reserve(entries_.size());
  for (const auto& [id, entry] : entries_) {
    // The kept entry stays out of the ranking, so it survives even if the clock has gone back and
    // its stamp looks oldest.
    if (!keep || id != *keep) byUse.push_back({entry.time, entry.use, id});
  }
  // Newest first; equal times by their order of use in this run, then in index order.
  std::stable_sort(byUse.begin(), byUse.end(), [](const Use& a, const Use& b) {
    return a.time != b.time ? a.time > b.time : a.use > b.use;
  });
  // A shorter byUse means the kept entry was found and takes one of the 50 places. With 100
  // entries after a save, 99 are ranked, 49 of them stay and 50 are deleted; at load all 100 are
  // ranked and 50 stay.
  size_t others = byUse.size() < entries_.size() ? kTrimKeep - 1 : kTrimKeep;
  for (size_t i = others; i < byUse.size(); ++i) forget(byUse[i].id);
}

void Storage::touch(Entry& entry) {
  entry.time = clock_();
  // Counts from 1, so any entry used in this run beats a merely loaded one with the same time.
  entry.use = ++uses_;
}

void Storage::removeUnlisted() {
  std::error_code error;
  // Paths are gathered first and deleted after the walk, because changing a folder while iterating
  // over it gives unspecified results.
  std::vector<fs::path> strays;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    std::string file = it->path().filename().string();
    if (file == name_) continue;
    // Only the canonical decimal text of a listed id is a resource file.
    int id = 0;
    // Parsing alone is not enough: "12.tmp" stops early, and "007" parses as 7 but does not match
    // the text "7", so both count as strays.
    auto [stop, failure] = std::from_chars(file.data(), file.data() + file.size(), id);
    bool listed = failure == std::errc() && stop == file.data() + file.size() &&
                  std::to_string(id) == file && entries_.count(id) != 0;
    // A listed name that is a link or a folder is no resource: it goes with its entry.
    std::error_code typeError;
    if (listed && !fs::is_regular_file(it->symlink_status(typeError))) {
      entries_.erase(id);
      listed = false;
    }
    if (!listed) strays.push_back(it->path());
  }
  for (const fs::path& stray : strays) removeQuietly(stray.string());
}

void Storage::forget(int id) {
  // Erasing an unknown id does nothing, so callers need not check first. Iterators and references
  // to this entry are invalid afterwards.
  entries_.erase(id);
  if (!folder_.empty()) removeQuietly(fullPath(id));
}

bool Storage::hasFile(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = entries_.find(id);
  if (found == entries_.end()) return false;
  touch(found->second);
  // The result is kept in a local because forget invalidates found.
  bool intact = isPlainFile(fullPath(id), found->second.size);
  if (!intact) forget(id);
  return intact;
}

std::string Storage::getVersion(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = entries_.find(id);
  // A plain query: it does not stamp the entry, so asking for a version does not protect it from
  // trimming.
  return found == entries_.end() ? kMissingVersion : found->second.version;
}

std::string Storage::saveFile(int id, const char* bytes, int length, const std::string& version) {
  std::lock_guard<std::mutex> lock(mutex_);
  bool usable = !folder_.empty() && length >= 0 && (bytes || length == 0);
  // The folder is made again should something have removed it while running.
  if (usable && entry::createFolder(folder_) && entry::writeFile(fullPath(id), bytes, length)) {
    // Reached only once the file is written, so the map never records a size for bytes that failed
    // to land. An existing entry is overwritten in place.
    Entry& entry = entries_[id];
    entry.version = version;
    entry.size = length;
    touch(entry);
    trim(&id);
    return fullPath(id);
  }
  forget(id);
  return "";
}

void Storage::deleteFile(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  forget(id);
}

void Storage::saveMap() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (entries_.empty() || folder_.empty()) return;
  engine::Ref<DataBuffer> buffer = engine::Ref<DataBuffer>::adopt(new DataBuffer(1024));
  buffer->putInt(kIndexVersion);
  buffer->putInt(static_cast<int>(entries_.size()));
  // Field order and types must match loadIndex; changing either calls for a new kIndexVersion.
  for (const auto& [id, entry] : entries_) {
    buffer->putInt(id);
    buffer->putString(entry.version);
    buffer->putInt(entry.size);
    buffer->putInt(entry.time);
  }
  entry::createFolder(folder_);
  buffer->save(indexPath());
}

int Storage::entryCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(entries_.size());
}
