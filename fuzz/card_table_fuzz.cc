// A "%d.io" card table from the resource packs: any bytes decipher to at most what the file
// holds, and any text parses to a table or to nothing, never beyond its input.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/object.h"
#include "table/cards/card_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto plain = CardTable::decipher(bytes);
  if (plain && plain->size() > size - CardTable::kHeaderSize) std::abort();
  if (!plain && size >= CardTable::kHeaderSize && size < 1024) {
    // Refused only for a length with its top bit set.
    if ((data[16] & 0x80) == 0) std::abort();
  }
  CardTable table;
  if (plain) table.parse(*plain);
  // The bytes themselves as the plain text, so the attribute rules get fuzzed too.
  table.parse(bytes);
  for (const auto& [id, config] : table.entries()) {
    if (!config) std::abort();
  }
  table.addBuiltIns();
  if (table.find(CardTable::kBackId) == nullptr) std::abort();
  engine::AutoreleasePool::current().drain();
  return 0;
}
