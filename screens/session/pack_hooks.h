#pragma once

#include <string>
#include <vector>

#include "screens/session/session_ports.h"

class DataDownloader;

// The login's hooks as far as the program has their parts: the packs asked for after a login
// from the start screen go to the resource-pack downloader (not first in its queue). The
// notification centre and the chat store have nothing to follow yet.
class PackHooks : public SessionHooks {
 public:
  // Null: the packs are not asked for (before start-up made the downloader).
  void setDownloader(DataDownloader* downloader) { downloader_ = downloader; }
  void requestPacks(const std::vector<std::string>& packs) override;

 private:
  DataDownloader* downloader_ = nullptr;
};
