/*
 * Keeps small secrets in one encrypted file, with its random key in a second file. The sealed file
 * holds a 4-byte mark, a 24-byte nonce and a libsodium secretbox, whose plain text is a run of
 * length-prefixed keys and values. There is no update in place: put and remove read all entries,
 * change the map and write the whole file again. Failures are reported by an empty result or
 * false.
 */
#include "shell/file_secret_store.h"

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/platform/file_utils.h"

namespace {

constexpr char kMagic[4] = {'V', 'X', 'S', '1'};
constexpr size_t kHeader = sizeof kMagic + crypto_secretbox_NONCEBYTES;
// Far more than a few passwords need; a bigger file is not ours.
constexpr size_t kMaxFile = 1 << 20;

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

bool sodiumReady() {
  // Initialised once per process. sodium_init gives 0 the first time, 1 if it was already done and
  // -1 on failure.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

void wipe(std::string& bytes) {
  // sodium_memzero is used because a plain memset just before a string dies may be optimised away.
  if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
}

// Wipes the key bytes when it goes.
struct KeyHolder {
  Key key{};
  ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

// The key file, when it is a regular file of ours of the right size. Its mode is put back to
// owner-only if something widened it.
bool readKey(const std::string& path, Key& key) {
  struct stat info;
  // lstat does not follow links, so a symbolic link is refused here as not being a regular file.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    return false;
  }
  // 077 covers the group and other bits: 0644 leaves 044 and is reset to 0600, while 0400 passes
  // unchanged.
  if ((info.st_mode & 077) != 0 && ::chmod(path.c_str(), 0600) != 0) return false;
  std::optional<std::string> bytes = engine::FileUtils::readFile(path);
  bool ok = bytes && bytes->size() == key.size();
  if (ok) std::memcpy(key.data(), bytes->data(), key.size());
  if (bytes) wipe(*bytes);
  return ok;
}

bool makeKey(const std::string& path, Key& key) {
  randombytes_buf(key.data(), key.size());
  std::string bytes(reinterpret_cast<const char*>(key.data()), key.size());
  // writeFileAtomically creates the file owner-only (0600).
  bool ok = engine::FileUtils::writeFileAtomically(path, bytes);
  wipe(bytes);
  return ok;
}

void putLength(std::string& out, size_t length) {
  // Four bytes, lowest first: 300 is written as 2C 01 00 00 in hex.
  auto value = static_cast<uint32_t>(length);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

bool takeField(const std::string& in, size_t& pos, std::string& field) {
  // pos never exceeds the size, so the subtraction cannot wrap. Comparing the bytes left with the
  // length also avoids an overflow in pos + length.
  if (in.size() - pos < 4) return false;
  uint32_t length = 0;
  for (int i = 0; i < 4; ++i) {
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the higher
    // bits.
    length |= static_cast<uint32_t>(static_cast<unsigned char>(in[pos + i])) << (8 * i);
  }
  pos += 4;
  if (in.size() - pos < length) return false;
  field.assign(in, pos, length);
  pos += length;
  return true;
}

}  // namespace

FileSecretStore::FileSecretStore(std::string folder) : folder_(std::move(folder)) {
  // "a/b" becomes "a/b/"; an empty folder stays empty and does not turn into the root.
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  std::error_code error;
  if (std::filesystem::create_directories(folder_, error)) {
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
  }
}

FileSecretStore::Entries FileSecretStore::readAll() {
  Entries entries;
  if (!sodiumReady()) return entries;
  KeyHolder holder;
  if (!readKey(keyPath(), holder.key)) return entries;
  std::optional<std::string> sealed = engine::FileUtils::readFile(sealedPath());
  // The least size is 4 + 24 + 16 = 44 bytes. Without this test the length of plain below could
  // wrap round.
  if (!sealed || sealed->size() < kHeader + crypto_secretbox_MACBYTES ||
      sealed->size() > kMaxFile || std::memcmp(sealed->data(), kMagic, sizeof kMagic) != 0) {
    return entries;
  }
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed->data() + sizeof kMagic);
  const auto* box = reinterpret_cast<const unsigned char*>(sealed->data() + kHeader);
  size_t boxLength = sealed->size() - kHeader;
  std::string plain(boxLength - crypto_secretbox_MACBYTES, '\0');
  // Checks the authentication tag first: a wrong key or a changed byte gives no plain text.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, boxLength,
                                 nonce, holder.key.data()) != 0) {
    return entries;
  }
  size_t pos = 0;
  while (pos < plain.size()) {
    std::string key;
    std::string value;
    if (!takeField(plain, pos, key) || !takeField(plain, pos, value)) {
      // One broken field discards the whole set, so callers do not get half of it.
      for (auto& entry : entries) wipe(entry.second);
      entries.clear();
      wipe(value);
      break;
    }
    entries[key] = std::move(value);
  }
  wipe(plain);
  return entries;
}

bool FileSecretStore::writeAll(const Entries& entries) {
  if (!sodiumReady()) return false;
  KeyHolder holder;
  if (!readKey(keyPath(), holder.key) && !makeKey(keyPath(), holder.key)) return false;

  std::string plain;
  for (const auto& [key, value] : entries) {
    putLength(plain, key.size());
    plain += key;
    putLength(plain, value.size());
    plain += value;
  }
  // One entry "a" with value "xyz" takes 4 + 1 + 4 + 3 = 12 bytes, and 56 once sealed.
  std::string sealed(kHeader + crypto_secretbox_MACBYTES + plain.size(), '\0');
  std::memcpy(sealed.data(), kMagic, sizeof kMagic);
  auto* nonce = reinterpret_cast<unsigned char*>(sealed.data() + sizeof kMagic);
  // A nonce must not repeat under the same key, so each write draws a new one; it is stored
  // unencrypted for readAll.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(reinterpret_cast<unsigned char*>(sealed.data() + kHeader),
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                        holder.key.data());
  wipe(plain);
  // The same limit as in readAll, so a file too big to be read back is not written.
  return sealed.size() <= kMaxFile && engine::FileUtils::writeFileAtomically(sealedPath(), sealed);
}

std::optional<std::string> FileSecretStore::get(const std::string& key) {
  Entries entries = readAll();
  std::optional<std::string> found;
  if (auto it = entries.find(key); it != entries.end()) found = it->second;
  // The caller gets its own copy; the values in the map are wiped.
  for (auto& entry : entries) wipe(entry.second);
  return found;
}

bool FileSecretStore::put(const std::string& key, const std::string& value) {
  Entries entries = readAll();
  entries[key] = value;
  bool ok = writeAll(entries);
  for (auto& entry : entries) wipe(entry.second);
  return ok;
}

bool FileSecretStore::remove(const std::string& key) {
  Entries entries = readAll();
  // Removing a missing key succeeds without writing the file.
  bool ok = entries.erase(key) == 0 || writeAll(entries);
  for (auto& entry : entries) wipe(entry.second);
  return ok;
}
