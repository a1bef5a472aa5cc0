// Property-list text from files: any bytes must give a value or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/resources/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto root = engine::parsePlist(text)) {
    // Walk what came out the way the sprite-sheet loader does.
    const engine::PlistValue& frames = (*root)["frames"];
    for (const auto& [name, description] : frames.dict()) {
      (void)description["frame"].asString();
      (void)description["rotated"].asBool();
      (void)description["x"].asNumber();
    }
    (void)(*root)["metadata"]["format"].asInt();
  }
  return 0;
}
