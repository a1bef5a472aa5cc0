// The secret store reads its sealed file back. The bytes are tried twice: as the sealed file
// itself, which can never open (it reads as empty), and as the entries sealed under the
// installation's key, which read as all their entries or as none. Either way the store then
// keeps what is put and removed, and leaves every other entry as it was.
#include <sodium.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "engine/platform/file_utils.h"
#include "fuzz/temp_folder.h"
#include "shell/file_secret_store.h"

namespace {

using engine::FileUtils;

// Keys the seeds hold entries for.
constexpr const char* kProbes[] = {"a", "password", ""};

void expect(bool condition) {
  if (!condition) std::abort();
}

// The entries sealed the way the store seals them: magic, nonce, box.
std::string seal(const std::string& plain, const std::string& key) {
  std::string sealed = "VXS1";
  sealed.resize(4 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
  auto* nonce = reinterpret_cast<unsigned char*>(sealed.data() + 4);
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(reinterpret_cast<unsigned char*>(nonce + crypto_secretbox_NONCEBYTES),
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                        reinterpret_cast<const unsigned char*>(key.data()));
  return sealed;
}

// What the store holds after reading, under put and remove of a key of its own.
void checkUpdates(FileSecretStore& store) {
  std::optional<std::string> before[std::size(kProbes)];
  for (size_t i = 0; i < std::size(kProbes); ++i) before[i] = store.get(kProbes[i]);
  expect(store.put("fuzz", "value"));
  expect(store.get("fuzz") == "value");
  expect(store.remove("fuzz"));
  expect(!store.get("fuzz"));
  for (size_t i = 0; i < std::size(kProbes); ++i) expect(store.get(kProbes[i]) == before[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = fuzz::tempFolder() + "secrets";
  static FileSecretStore store(folder);
  // The first put makes the installation's key.
  static const std::string key = [] {
    expect(sodium_init() >= 0 && store.put("fuzz", "value"));
    std::optional<std::string> bytes = FileUtils::readFile(store.keyPath());
    expect(bytes && bytes->size() == crypto_secretbox_KEYBYTES);
    return *bytes;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  expect(FileUtils::writeFileAtomically(store.sealedPath(), bytes));
  for (const char* probe : kProbes) expect(!store.get(probe));
  checkUpdates(store);

  expect(FileUtils::writeFileAtomically(store.sealedPath(), seal(bytes, key)));
  checkUpdates(store);
  return 0;
}
