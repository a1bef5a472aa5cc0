// The cache store reads its index back. Any bytes as the index file give a store of at most 99
// entries whose folder holds nothing but the index and the files of listed entries; its index,
// once written, reads and writes again byte for byte.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(store.folder())) files.push_back(entry.path());
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    if (name == kName) continue;
    int id = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    expect(error == std::errc() && end == name.data() + name.size());
    // "-2" is also the version of an entry that holds it; the look-up tells the two apart (and
    // drops an entry whose file is not of its size, with the file).
    expect(store.getVersion(id) != "-2" || store.hasFile(id) || !fs::exists(file));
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
  bool saved = false;
  {
    Storage store(kName, fixedClock);
    expect(store.entryCount() <= Storage::kTrimAbove);
    expectOnlyListed(store);
    // A store without entries leaves the index file as it was.
    saved = store.entryCount() > 0;
    written = savedIndex(store);
    for (int id : {0, 1, -7}) store.getVersion(id);
  }
  Storage again(kName, fixedClock);
  std::optional<std::string> rewritten = savedIndex(again);
  if (saved) expect(rewritten == written);
  for (int id : {0, 1, -7}) again.hasFile(id);
  expectOnlyListed(again);
  return 0;
}
