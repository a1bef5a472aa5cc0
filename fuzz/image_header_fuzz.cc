// Image headers from files and downloads: any bytes give a size or "unknown", never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/resources/image_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)engine::readPngSize(bytes);
  (void)engine::readJpegSize(bytes);
  return 0;
}
