#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/download/pack_list.h"

class PackTransfer;

// Downloads resource packs from the resource server into the writable folder. Requested names
// wait in a queue that one worker thread works through: it reads the server's list (link +
// "info.txt"), drops installed packs the server no longer lists at the same version, downloads
// and unpacks what is missing, and tells the main thread through the director's main-thread
// queue (onDataDownloaded). Layout under the writable folder:
//
//   <word>/info.txt          the installed list (pack_list.h)
//   <word>/temp/             downloads in progress
//   <word>/<pack file name>/ one unpacked pack (pack_extract.h)
//
// A pack file name is the requested name with "800" appended when the 800 set is in use and
// the server lists that name, else the name itself when listed (getFileName).
//
// A pack that fails (transfer or unpack) is tried again after 100 ms, then 200, 400, 800 ms;
// after kMaxPackAttempts failures in a row it leaves the queue with nothing posted, and only a
// new request queues it again. While the server's list cannot be read it is tried again every
// second, for as long as names are queued.
//
// Everything but the worker runs on the main thread. The worker's waits end at once when the
// downloader is stopped.
class DataDownloader {
 public:
  static constexpr int kUnpackBufferSize = 5242880;
  static constexpr int kLowSpeedSeconds = 5;
  static constexpr int kMaxPackAttempts = 5;
  static constexpr std::size_t kMaxListBytes = 1 << 20;
  static constexpr std::size_t kMaxPackBytes = std::size_t{256} << 20;

  // lowSpeedSeconds: how long a transfer may stay below 1 byte/s before it is aborted.
  explicit DataDownloader(int lowSpeedSeconds = kLowSpeedSeconds);
  virtual ~DataDownloader();
  DataDownloader(const DataDownloader&) = delete;
  DataDownloader& operator=(const DataDownloader&) = delete;

  // The pack of `name` is installed and ready (main thread).
  virtual void onDataDownloaded(const std::string& name) = 0;

  // Sets the folders under the writable folder, reads the installed list, makes the folders and
  // the unpack buffer. Not running, list not fetched.
  void createDownloader(const std::string& word, bool uses1280);
  // A new link makes the server's list unread.
  void setLink(const std::string& url);
  // Answers at once when the list is read and the pack installed; otherwise queues the name
  // (at the front when `first`; a queued name is not queued again) and starts the worker when
  // a link is set and it is not running.
  void requestResource(const std::string& name, bool first);
  bool dataExisted(const std::string& name);
  std::string getFileName(const std::string& name);
  // Puts the pack's folder first on the engine's search paths unless it is there already.
  void addToSearchPath(const std::string& name);
  // Stops the worker and waits for it, empties the queue, then frees the unpack buffer. Pending
  // onDataDownloaded calls are dropped. Also done by the destructor.
  void destroyDownloader();

  const std::string& folder() const { return folder_; }
  const std::string& tempFolder() const { return tempFolder_; }
  bool isRunning();
  bool isListFetched() const { return listFetched_.load(); }
  std::vector<std::string> queuedNames();
  PackTable installedPacks();

 private:
  void run();
  // Works through the queue with one transfer; false when it must start again from a new
  // transfer (the list could not be read).
  bool work(PackTransfer& transfer);
  bool fetchList(PackTransfer& transfer);
  bool installPack(PackTransfer& transfer, const std::string& fileName);
  void finishName(const std::string& name, bool post);
  std::string fileNameLocked(const std::string& name) const;
  void saveInstalled();
  // Waits up to ms; false when the downloader is stopping.
  bool pause(int ms);

  const int lowSpeedSeconds_;
  std::string folder_;
  std::string tempFolder_;
  bool uses1280_ = false;
  std::unique_ptr<unsigned char[]> unpackBuffer_;

  // Guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string link_;
  // Bumped by every change of link, so a list read for an old link is not taken as fetched.
  int linkGeneration_ = 0;
  PackTable installed_;
  PackTable server_;
  std::deque<std::string> queue_;
  std::map<std::string, int> failures_;
  bool running_ = false;

  std::atomic<bool> listFetched_{false};
  std::atomic<bool> stopping_{false};
  std::thread worker_;
  // Shared with the main-thread tasks of the worker; false once the downloader is destroyed.
  std::shared_ptr<bool> alive_;
};
