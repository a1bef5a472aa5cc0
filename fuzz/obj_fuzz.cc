// Obj::loadFrom over any bytes. What parses must write out as JSON that parses again to the same
// text; what does not parse must leave the target as it was.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/json/obj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Obj value;
  value.add("untouched", 1);
  if (!value.loadFrom(text)) {
    if (value.getType() != Obj::ObjType::Map || value.getInt("untouched", 0) != 1) std::abort();
    return 0;
  }
  const std::string json = value.toJson();
  Obj again(Obj::ObjType::None);
  if (!again.loadFrom(json)) std::abort();
  if (again.toJson() != json) std::abort();
  return 0;
}
