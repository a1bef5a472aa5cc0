#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "core/manager/ports.h"

// The cache store: downloaded resources (large resource frames from the game server, pictures
// fetched over HTTP) kept as numbered files in one folder of the writable folder, with an index
// of their versions, sizes and last use.
//
// Files, all in <writable folder><name>/:
//   <id>     one resource, named by the decimal text of its cache id ("-" for negative ids)
//   <name>   the index, little-endian (DataBuffer):
//              int    version, 6
//              int    count
//              count x (int id, string version, int size, int time)   in ascending id order
//            time is the last save or look-up in seconds since 1970, kept to 31 bits.
//
// Loading (the constructor): a missing or empty index gives no entries; one of another version
// wipes the folder. A damaged index is read up to its last whole record and never past its end.
// More than 99 entries are cut to the 50 used most recently, at load and again whenever a save
// while running makes them more than 99 (the entry just saved is always kept). Any file in the
// folder that the index does not list (the index itself aside) is removed, so the folder only ever
// holds what the index accounts for. Links are never followed: a link or folder under a listed name
// is removed with its entry, at load as at a look-up.
//
// Threads: every operation takes the store's one lock, file writes included, so a look-up never
// sees a half-recorded entry. The store calls nothing outside itself while holding it; a caller
// may hold locks of its own (the receive thread holds its client's mutex). The constructor and
// destructor run on the main thread.
class Storage final : public CacheIndex {
 public:
  static constexpr int kIndexVersion = 6;
  static constexpr int kTrimAbove = 99;
  static constexpr int kTrimKeep = 50;
  static constexpr uint32_t kIdSeed = 0xC70F6907u;
  // A larger index is taken as damaged and ignored.
  static constexpr long kMaxIndexBytes = 4 << 20;

  // Seconds since 1970 kept to 31 bits; tests pass their own.
  using Clock = std::function<int()>;

  // The cache id of a key text: its 32-bit MurmurHash2 (seed kIdSeed) taken as a signed int.
  static int cacheId(std::string_view key);

  // Loads the store of <writable folder><name>/. With no writable folder set the store is
  // empty and keeps nothing: no folder is made and every save fails.
  explicit Storage(const std::string& name, Clock clock = nullptr);
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  // The folder, ending in "/"; "" without a writable folder.
  const std::string& folder() const { return folder_; }
  std::string fullPath(int id) const;
  std::string indexPath() const;

  // False without an entry. Otherwise the entry is stamped with the current time, and when its
  // file is missing, not a regular file (a link, whatever it points to) or not of the recorded
  // size, the entry and the file go and the answer is false.
  bool hasFile(int id);
  // The entry's version, or "-2" without an entry.
  std::string getVersion(int id);

  // Stores length bytes as the file of id (a temporary file, then a rename, so a reader never
  // sees half a file) and records (version, length, now). Returns the file's path, or "" when
  // the write failed or the arguments are unusable (negative length, null bytes), in which case
  // no entry and no file of id remain. A save that makes the entries more than kTrimAbove cuts
  // them to kTrimKeep, this one among them. Callable from any thread, the receive thread included;
  // it blocks while another thread is inside the store, and returns only once the file is complete
  // and recorded. The entry reaches the index file at the next saveMap. A version longer than a
  // DataBuffer string holds is cut in the index file.
  std::string saveFile(int id, const char* bytes, int length, const std::string& version);
  // Removes the entry and the file.
  void deleteFile(int id);

  // Writes the index file (temporary file, then rename) when there is at least one entry; with
  // none the old file stays, its entries dropped at their first look-up.
  void saveMap() override;

  int entryCount();

 private:
  struct Entry {
    std::string version;
    int size = 0;
    int time = 0;
    // Order of the last save or look-up within this run (0: loaded and not used since); breaks
    // ties of time, which counts whole seconds only. Not written to the index.
    uint64_t use = 0;
  };

  void loadIndex();
  // Above kTrimAbove entries: keeps the kTrimKeep used most recently, always among them keep
  // (when it is an entry), and deletes the others with their files. Caller holds mutex_ once
  // the store is built.
  void trim(const int* keep = nullptr);
  // Stamps an entry as just used. Caller holds mutex_.
  void touch(Entry& entry);
  void removeUnlisted();
  // Caller holds mutex_.
  void forget(int id);

  const std::string folder_;
  const std::string name_;
  Clock clock_;

  std::mutex mutex_;
  std::map<int, Entry> entries_;
  uint64_t uses_ = 0;
};
