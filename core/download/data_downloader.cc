/*
 * Runs the pack queue between the main thread and one worker. requestResource queues a name and
 * starts run(), which opens a transfer and lets work() take names from the front: fetchList if the
 * list is unread, then installPack, then finishName, which can post the result back. The queue,
 * both pack tables, the link and running_ are shared under mutex_, which the worker releases
 * around network and disk work. The folders and the unpack buffer are read without the lock, since
 * they change only while no worker runs. createDownloader must come before a request can start the
 * worker.
 */
#include "core/download/data_downloader.h"

#include <algorithm>
#include <cstdio>

#include "core/data/files.h"
#include "core/data/url_escape.h"
#include "core/download/pack_extract.h"
#include "core/download/pack_transfer.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"

namespace {

constexpr int kPrepareRetryMs = 100;
constexpr int kListRetryMs = 1000;
constexpr int kFirstBackOffMs = 100;

}  // namespace

DataDownloader::DataDownloader(int lowSpeedSeconds)
    : lowSpeedSeconds_(std::max(1, lowSpeedSeconds)) {}

DataDownloader::~DataDownloader() {
  destroyDownloader();
}

void DataDownloader::createDownloader(const std::string& word, bool uses1280) {
  destroyDownloader();
  folder_ = engine::FileUtils::getInstance().writablePath() + word + "/";
  tempFolder_ = folder_ + "temp/";
  uses1280_ = uses1280;
  {
    std::lock_guard lock(mutex_);
    installed_ = pack_list::readInstalled(folder_ + "info.txt");
    // Without a server list getFileName() gives "", so installed packs are not reported before
    // their versions have been compared with the server's.
    server_.clear();
    queue_.clear();
    failures_.clear();
    running_ = false;
  }
  entry::createFolder(folder_);
  entry::createFolder(tempFolder_);
  unpackBuffer_.reset(new unsigned char[kUnpackBufferSize]);
  listFetched_ = false;
  stopping_ = false;
  // Each start gets its own flag: tasks left from an earlier start hold the old one, which
  // destroyDownloader has set to false.
  alive_ = std::make_shared<bool>(true);
}

void DataDownloader::setLink(const std::string& url) {
  std::lock_guard lock(mutex_);
  if (url == link_) return;
  link_ = url;
  ++linkGeneration_;
  listFetched_ = false;
}

void DataDownloader::requestResource(const std::string& name, bool first) {
  if (listFetched_ && dataExisted(name)) {
    // Here the callback runs inside this call, before requestResource returns, and with mutex_
    // released.
    onDataDownloaded(name);
    return;
  }
  bool start = false;
  {
    std::lock_guard lock(mutex_);
    if (std::find(queue_.begin(), queue_.end(), name) == queue_.end()) {
      if (first) {
        queue_.push_front(name);
      } else {
        queue_.push_back(name);
      }
    }
    // run() clears running_ under this same lock after finding the queue empty, so a new name is
    // either seen by the old worker or starts a new one.
    if (!link_.empty() && !running_ && unpackBuffer_ && !stopping_) {
      running_ = true;
      start = true;
    }
  }
  if (!start) return;
  // A previous worker has already given up running_ and only has to return.
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this] { run(); });
}

bool DataDownloader::dataExisted(const std::string& name) {
  std::lock_guard lock(mutex_);
  std::string file = fileNameLocked(name);
  return !file.empty() && installed_.count(file) != 0;
}

std::string DataDownloader::getFileName(const std::string& name) {
  std::lock_guard lock(mutex_);
  return fileNameLocked(name);
}

std::string DataDownloader::fileNameLocked(const std::string& name) const {
  if (!uses1280_ && server_.count(name + "800")) return name + "800";
  if (server_.count(name)) return name;
  return "";
}

void DataDownloader::addToSearchPath(const std::string& name) {
  std::string file = getFileName(name);
  if (file.empty()) return;
  std::string path = folder_ + file + "/";
  auto& files = engine::FileUtils::getInstance();
  const auto& paths = files.searchPaths();
  if (std::find(paths.begin(), paths.end(), path) == paths.end()) files.addSearchPath(path, true);
}

void DataDownloader::destroyDownloader() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that a worker in pause() cannot test the flag, miss the notification
    // and then sleep its full time.
    stopping_ = true;
  }
  wake_.notify_all();
  // The worker goes before what it uses.
  if (worker_.joinable()) worker_.join();
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    failures_.clear();
    running_ = false;
  }
  unpackBuffer_.reset();
  // The worker is gone, so no new task can be posted; those already waiting find false and leave
  // this object alone.
  if (alive_) *alive_ = false;
  alive_.reset();
}

bool DataDownloader::isRunning() {
  std::lock_guard lock(mutex_);
  return running_;
}

std::vector<std::string> DataDownloader::queuedNames() {
  std::lock_guard lock(mutex_);
  return {queue_.begin(), queue_.end()};
}

PackTable DataDownloader::installedPacks() {
  std::lock_guard lock(mutex_);
  return installed_;
}

bool DataDownloader::pause(int ms) {
  std::unique_lock lock(mutex_);
  // The wait releases mutex_, so the main thread can go on queueing names during it.
  return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

void DataDownloader::run() {
  for (;;) {
    bool restart;
    {
      // Each round gets a new transfer. When stopping, pause() returns false, which leads to the
      // save and the exit below instead of another round.
      PackTransfer transfer(stopping_, lowSpeedSeconds_);
      if (!transfer.ready()) {
        restart = pause(kPrepareRetryMs);
      } else {
        restart = !work(transfer) && pause(kListRetryMs);
      }
    }
    if (restart) continue;
    saveInstalled();
    std::lock_guard lock(mutex_);
    // A name queued while the list was being written is taken up by this worker.
    if (stopping_ || queue_.empty()) {
      running_ = false;
      return;
    }
  }
}

bool DataDownloader::work(PackTransfer& transfer) {
  for (;;) {
    std::string name;
    {
      std::lock_guard lock(mutex_);
      if (stopping_ || queue_.empty()) return true;
      // The name is copied but stays queued while it is worked on, so asking for it again does not
      // add it twice.
      name = queue_.front();
    }
    if (!listFetched_ && !fetchList(transfer)) return false;

    std::string file;
    bool installed;
    {
      std::lock_guard lock(mutex_);
      file = fileNameLocked(name);
      installed = !file.empty() && installed_.count(file) != 0;
    }
    if (file.empty()) {
      // The server lists neither form of the name, so it is dropped without a callback.
      finishName(name, false);
    } else if (installed || installPack(transfer, file)) {
      finishName(name, true);
    } else if (!stopping_) {
      int failures;
      {
        std::lock_guard lock(mutex_);
        failures = ++failures_[name];
      }
      if (failures >= kMaxPackAttempts) {
        trace::emit("download",
                    "gave up " + file + " after " + std::to_string(failures) + " failed attempts");
        finishName(name, false);
      } else {
        // failures is 1 to 4 here, which gives 100, 200, 400 and 800 ms. The name is still queued
        // and is taken again next, unless another was put in front of it.
        pause(kFirstBackOffMs << (failures - 1));
      }
    }
  }
}

bool DataDownloader::fetchList(PackTransfer& transfer) {
  std::string link;
  int generation;
  {
    std::lock_guard lock(mutex_);
    link = link_;
    generation = linkGeneration_;
  }
  std::string path = tempFolder_ + "info.txt";
  if (!transfer.fetch(link + "info.txt", path, kMaxListBytes)) return false;
  PackTable list = pack_list::readServer(path);
  std::remove(path.c_str());

  std::vector<std::string> stale;
  {
    std::lock_guard lock(mutex_);
    // The link changed during the transfer, so this list is discarded with both tables untouched;
    // run() tries again with the new link.
    if (generation != linkGeneration_) return false;
    server_ = std::move(list);
    for (auto it = installed_.begin(); it != installed_.end();) {
      auto listed = server_.find(it->first);
      // A pack installed at version 3 but listed at 4 leaves the table here, and its next request
      // downloads it again.
      if (listed == server_.end() || listed->second != it->second) {
        stale.push_back(it->first);
        it = installed_.erase(it);
      } else {
        ++it;
      }
    }
    listFetched_ = true;
  }
  // Deleted after the lock is released, so the main thread does not wait for the disk. Unpacking
  // happens on this same thread, so no folder is refilled meanwhile.
  for (const auto& file : stale) entry::removeFolder(folder_ + file + "/");
  return true;
}

bool DataDownloader::installPack(PackTransfer& transfer, const std::string& file) {
  std::string link;
  int version;
  {
    std::lock_guard lock(mutex_);
    link = link_;
    // The entry is there: work() has just found the name in server_, and only this worker replaces
    // that table while it runs.
    version = server_.at(file);
  }
  std::string temp = tempFolder_ + file;
  if (!transfer.fetch(link + escapeForUrl(file), temp, kMaxPackBytes)) return false;
  bool unpacked =
      pack_extract::extract(temp, folder_ + file + "/", unpackBuffer_.get(), kUnpackBufferSize);
  // Removed whether or not the unpacking worked, as a retry fetches the pack again.
  std::remove(temp.c_str());
  if (!unpacked) {
    trace::emit("download", "refused pack " + file);
    return false;
  }
  std::lock_guard lock(mutex_);
  // Recorded only after the whole pack is unpacked, so dataExisted() does not report one still in
  // progress.
  installed_[file] = version;
  return true;
}

void DataDownloader::finishName(const std::string& name, bool post) {
  {
    std::lock_guard lock(mutex_);
    queue_.erase(std::remove(queue_.begin(), queue_.end(), name), queue_.end());
    // A later request for the name starts again with the full number of attempts.
    failures_.erase(name);
  }
  if (!post) return;
  // The task holds its own copies of the flag and the name, and must test the flag before using
  // this, which may be gone by then.
  engine::Director::getInstance().scheduler().performInMainThread([this, alive = alive_, name] {
    if (*alive) onDataDownloaded(name);
  });
}

void DataDownloader::saveInstalled() {
  PackTable installed;
  {
    std::lock_guard lock(mutex_);
    // A copy is written, so the lock is not held during the file write.
    installed = installed_;
  }
  if (!pack_list::writeInstalled(folder_ + "info.txt", installed)) {
    trace::emit("download", "could not write the installed list");
  }
}
