#pragma once

#include <string>

#include "core/download/data_downloader.h"

// The program's resource packs: a pack that is ready goes first on the search paths, so its
// files replace or add to the built-in ones.
class PackDownloader final : public DataDownloader {
 public:
  static constexpr const char* kFolderWord = "mavrocket";

  using DataDownloader::DataDownloader;
  ~PackDownloader() override { destroyDownloader(); }

  void onDataDownloaded(const std::string& name) override;
};
