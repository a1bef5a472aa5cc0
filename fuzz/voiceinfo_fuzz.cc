// The voice catalogue "voiceinfo.txt". Whatever the text, every recording kept has a non-empty
// path and a whole duration within the catalogue's limit, so the busy time and the ring count
// it leads to stay small; a text that does not load leaves the catalogue empty.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "table/voice/voice_catalogue.h"
#include "table/voice/voice_manager.h"
#include "table/voice/voice_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  VoiceCatalogue catalogue;
  const bool loaded = catalogue.load(text);
  if (!loaded && !catalogue.empty()) std::abort();
  for (const char* voice : {"Nam", "Nu"}) {
    for (int type = 0; type < 10; ++type) {
      const auto* lines = catalogue.find(voice, VoiceManager::categoryName(type));
      if (!lines) continue;
      for (const VoiceInfo& line : *lines) {
        if (line.path.empty() || line.duration < 0 ||
            line.duration > VoiceCatalogue::kMaxDuration) {
          std::abort();
        }
        if (voice::ringCount(line.duration) > 80 || voice::busySeconds(line.duration) > 64) {
          std::abort();
        }
      }
      if (!lines->empty() && voice::pickIndex(1000.0, lines->size()) >= lines->size()) {
        std::abort();
      }
    }
  }
  return 0;
}
