/*
 * Downloads URLs to files through one libcurl handle, set up in the constructor and reused by each
 * fetch. fetch opens the file and resets the transfer's fields, then curl_easy_perform calls back
 * into onData with the body and into the progress callback, which watches for the stop flag.
 */
#include "core/download/pack_transfer.h"

#include <curl/curl.h>

#include <cstdio>

#include "core/data/clock.h"
#include "engine/network/curl_global.h"

PackTransfer::PackTransfer(const std::atomic<bool>& stopping, int lowSpeedSeconds)
    : stopping_(stopping) {
  engine::initCurlOnce();
  CURL* easy = curl_easy_init();
  if (!easy) return;
  easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(lowSpeedSeconds));
  // libcurl leaves progress calls off by default; without this the stop flag would not be seen.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_xferinfo_callback progress = [](void* self, curl_off_t, curl_off_t, curl_off_t,
                                       curl_off_t) -> int {
    entry::sleepfor(3);
    // A non-zero result makes libcurl abort the transfer.
    return static_cast<PackTransfer*>(self)->stopping_.load() ? 1 : 0;
  };
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progress);
  // libcurl keeps this address, so the object must not move while the handle lives.
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
}

PackTransfer::~PackTransfer() {
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

std::size_t PackTransfer::onData(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<PackTransfer*>(self);
  std::size_t bytes = size * count;
  // Tested before writing: with a limit of 100 and 90 written, a block of 20 is refused whole.
  if (transfer->written_ + bytes > transfer->maxBytes_ ||
      std::fwrite(data, 1, bytes, static_cast<FILE*>(transfer->file_)) != bytes) {
    transfer->writeFailed_ = true;
    return 0;  // ends the transfer
  }
  transfer->written_ += bytes;
  return bytes;
}

bool PackTransfer::fetch(const std::string& url, const std::string& path, std::size_t maxBytes) {
  if (!easy_) return false;
  // Opening empties any earlier file at path, so its content is lost even if the download fails.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  file_ = file;
  written_ = 0;
  maxBytes_ = maxBytes;
  writeFailed_ = false;

  auto* easy = static_cast<CURL*>(easy_);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  CURLcode result = curl_easy_perform(easy);
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  file_ = nullptr;
  // Closing flushes buffered bytes, so a full disk may show up only here.
  bool closed = std::fclose(file) == 0;
  // An error page such as a 404 still ends with CURLE_OK, its body in the file, so the status is
  // tested too.
  bool ok = result == CURLE_OK && status == 200 && !writeFailed_ && closed;
  if (!ok) std::remove(path.c_str());
  return ok;
}
