/*
 * Scrambles and unscrambles byte buffers in place, and loads bundled JSON through the second step:
 * loadLang reads the file, runs xorDecrypt over it with dataKey() and hands the result to target.
 */
#include "core/data/scramble.h"

#include <limits>
#include <optional>

#include "core/json/obj.h"
#include "engine/platform/file_utils.h"

namespace entry {
namespace {

unsigned char keyByte(const std::string& key, int i) {
  return key.empty() ? 0 : static_cast<unsigned char>(key[static_cast<size_t>(i) % key.size()]);
}

}  // namespace

// With the one-byte key 41 (hex), the bytes 10 20 become 51 30: 10 ^ 41, then 51 ^ 20 ^ 41.
void xorEncrypt(unsigned char* data, int length, const std::string& key) {
  if (!data) return;
  unsigned char previous = 0;
  for (int i = 0; i < length; ++i) {
    data[i] = previous ^ data[i] ^ keyByte(key, i);
    previous = data[i];
  }
}

void xorDecrypt(unsigned char* data, int length, const std::string& key) {
  if (!data) return;
  unsigned char previous = 0;
  for (int i = 0; i < length; ++i) {
    // Kept before it is overwritten, because the next byte is chained to the scrambled value, not
    // the plain one.
    unsigned char scrambled = data[i];
    data[i] = previous ^ scrambled ^ keyByte(key, i);
    previous = scrambled;
  }
}

const std::string& dataKey() {
  static const std::string key = VEXMORA_DATA_KEY;
  return key;
}

bool loadLang(const std::string& name, Obj& target) {
  std::optional<std::string> bytes =
      engine::FileUtils::getInstance().getStringFromFile("data.bundle/" + name);
  if (!bytes || bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return false;
  }
  xorDecrypt(reinterpret_cast<unsigned char*>(bytes->data()), static_cast<int>(bytes->size()),
             dataKey());
  return target.loadFrom(*bytes);
}

}  // namespace entry
