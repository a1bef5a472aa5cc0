// DataBuffer reads over any bytes. The first bytes choose the sequence of reads (two bits each),
// the rest is the buffer. No read may pass the end; the position only moves forward within the
// buffer; and what was read, written again, reads back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "core/data/data_buffer.h"

namespace {

constexpr size_t kProgramBytes = 4;
using Item = std::variant<int16_t, int32_t, std::string>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kProgramBytes) return 0;
  uint32_t program = 0;
  std::memcpy(&program, data, kProgramBytes);
  const int length = static_cast<int>(size - kProgramBytes);
  // An exact-size copy taken over by the buffer, so any read beyond it is caught.
  auto* bytes = new unsigned char[static_cast<size_t>(length)];
  std::memcpy(bytes, data + kProgramBytes, static_cast<size_t>(length));
  auto* buffer = new DataBuffer(bytes, length, false);
  if (buffer->bufferLength() != length) std::abort();

  std::vector<Item> items;
  // Sixteen two-bit steps, repeated until the buffer is used up.
  for (int step = 0; buffer->getPosition() < length && step < 4096; ++step) {
    const int before = buffer->getPosition();
    switch ((program >> (2 * (step % 16))) & 3) {
      case 0:
        items.emplace_back(buffer->getShort());
        break;
      case 1:
        items.emplace_back(buffer->getInt());
        break;
      case 2:
        items.emplace_back(buffer->getString());
        break;
      case 3:
        buffer->setPosition(before + 1);
        break;
    }
    const int after = buffer->getPosition();
    if (after <= before || after > length) std::abort();
  }

  auto* copy = new DataBuffer(0);
  for (const Item& item : items) {
    if (auto* s = std::get_if<int16_t>(&item)) copy->putShort(*s);
    if (auto* i = std::get_if<int32_t>(&item)) copy->putInt(*i);
    if (auto* t = std::get_if<std::string>(&item)) copy->putString(*t);
  }
  copy->setPosition(0);
  for (const Item& item : items) {
    if (auto* s = std::get_if<int16_t>(&item); s && copy->getShort() != *s) std::abort();
    if (auto* i = std::get_if<int32_t>(&item); i && copy->getInt() != *i) std::abort();
    if (auto* t = std::get_if<std::string>(&item); t && copy->getString() != *t) std::abort();
  }
  copy->release();
  buffer->release();
  return 0;
}
