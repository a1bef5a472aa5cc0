// The table's server texts: a turn's "doneby", Mau Binh's "result" and a clock time. The first
// byte picks the reader (its value mod 3), the rest is the text. Any bytes give a bounded result
// that keeps each reader's promises.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "table/board/board_text.h"
#include "table/clock/clock_rules.h"

namespace {

// A name's id: a small hash, 0 (no such command) for names starting with 'x'.
int idOf(std::string_view name) {
  if (name.empty() || name[0] == 'x') return 0;
  unsigned hash = 0;
  for (char c : name) hash = hash * 31 + static_cast<unsigned char>(c);
  return 1 + static_cast<int>(hash % 200);
}

void checkExpected(std::string_view text) {
  std::vector<int> ids = board_text::parseExpected(text, idOf);
  if (ids.size() > board_text::kMaxExpected) std::abort();
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] <= 0) std::abort();
    for (size_t j = 0; j < i; ++j) {
      if (ids[i] == ids[j]) std::abort();
    }
  }
}

void checkResult(std::string_view text) {
  auto labels = board_text::parseMauBinhResult(text);
  if (!labels) return;
  size_t dashes = 0;
  for (char c : text) dashes += c == '-';
  if (dashes < 2) std::abort();
  for (const std::string& label : *labels) {
    if (label.find('-') != std::string::npos || label.find(':') != std::string::npos) {
      std::abort();
    }
    if (label.size() > text.size()) std::abort();
  }
}

void checkClock(std::string_view text) {
  float remaining = -1;
  float total = -1;
  if (!clock_rules::parseClockTime(text, remaining, total)) return;
  if (!(total > 0) || remaining < 0 || remaining > total) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      checkExpected(text);
      break;
    case 1:
      checkResult(text);
      break;
    default:
      checkClock(text);
      break;
  }
  return 0;
}
