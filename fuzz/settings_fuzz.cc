// The settings store reads its file back. Any bytes as the file give values of some keys or none;
// what the store writes of them reads back as the same file; and any text stored under a key,
// escapes and line breaks included, reads back as it was.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/file_utils.h"
#include "engine/platform/settings_store.h"
#include "fuzz/temp_folder.h"

namespace {

using engine::FileUtils;
using engine::SettingsStore;

void expect(bool condition) {
  if (!condition) std::abort();
}

// The file as the store writes what it holds.
std::optional<std::string> rewritten(SettingsStore& store) {
  expect(store.flush());
  return FileUtils::readFile(store.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz::tempFolder() + "settings";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SettingsStore& store = SettingsStore::getInstance();
  expect(FileUtils::writeFileAtomically(path, bytes));
  store.open(path);
  for (const char* key : {"a", "b", ""}) {
    store.getBool(key, false);
    store.getInt(key, 0);
    store.getFloat(key, 0);
    store.getString(key, "");
  }

  std::optional<std::string> once = rewritten(store);
  store.open(path);
  expect(rewritten(store) == once);

  store.setString(bytes, bytes);
  store.setInt(bytes + "\t", static_cast<int>(size));
  store.open(path);
  expect(store.getString(bytes, "-") == bytes);
  expect(store.getInt(bytes + "\t", -1) == static_cast<int>(size));
  return 0;
}
