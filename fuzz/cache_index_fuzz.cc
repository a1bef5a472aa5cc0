// The cache store reads its index back. Any bytes as the index file give a store of at most 99
// entries whose folder holds nothing but the index and the files of listed entries; its index,
// written and read again, comes back byte for byte.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/cache/storage.h"
#include "engine/platform/file_utils.h"
#include "fuzz/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

constexpr const char* kName = "cache";

void expect(bool condition) {
  if (!condition) std::abort();
}

int fixedClock() {
  return 1000;
}

// Every file of the folder is the index or the file of a listed entry.
void expectOnlyListed(Storage& store) {
  for (const auto& entry : fs::directory_iterator(store.folder())) {
    const std::string name = entry.path().filename().string();
    if (name == kName) continue;
    int id = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    expect(error == std::errc() && end == name.data() + name.size());
    expect(store.getVersion(id) != "-2");
  }
}

std::optional<std::string> savedIndex(Storage& store) {
  store.saveMap();
  return FileUtils::readFile(store.indexPath());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    FileUtils::getInstance().setWritablePath(fuzz::tempFolder() + "writable");
    return true;
  }();
  (void)ready;
  const std::string folder = FileUtils::getInstance().writablePath() + kName + "/";
  std::error_code error;
  fs::remove_all(folder, error);
  fs::create_directories(folder);
  expect(FileUtils::writeFileAtomically(folder + kName,
                                        std::string(reinterpret_cast<const char*>(data), size)));
  // Files an index may list (or not), one of them of a size it may not record.
  for (const char* file : {"0", "1", "-7", "01", "stray"}) {
    expect(FileUtils::writeFileAtomically(folder + file, "abc"));
  }

  std::optional<std::string> written;
  {
    Storage store(kName, fixedClock);
    expect(store.entryCount() <= Storage::kTrimAbove);
    expectOnlyListed(store);
    written = savedIndex(store);
    for (int id : {0, 1, -7}) store.getVersion(id);
  }
  Storage again(kName, fixedClock);
  expect(savedIndex(again) == written);
  for (int id : {0, 1, -7}) again.hasFile(id);
  expectOnlyListed(again);
  return 0;
}
