// The seat and clock texts a server sends: a clock time ("remaining/total" in milliseconds) and a
// player's "fullname" (base64). The first line is the clock time, the rest the fullname. A clock
// either starts with 0 <= remaining <= total and total > 0 or does not start at all, and its
// number texts stay short; a fullname decodes to well-formed UTF-8 or to nothing.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/utf.h"
#include "table/clock/clock_rules.h"
#include "table/seats/seat_rules.h"

namespace {

bool wellFormed(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    char32_t codePoint = 0;
    const size_t length = text::decodeUtf8(text, pos, codePoint);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  const std::string_view time = input.substr(0, newline);
  const std::string fullname(newline == std::string_view::npos ? "" : input.substr(newline + 1));

  float remaining = -1;
  float total = -1;
  if (clock_rules::parseClockTime(time, remaining, total)) {
    if (!(total > 0) || !(remaining >= 0) || remaining > total || !std::isfinite(total)) {
      std::abort();
    }
    for (int mode = 0; mode <= 2; ++mode) {
      if (clock_rules::clockText(mode, static_cast<int>(remaining), total).size() > 32) {
        std::abort();
      }
    }
  } else if (remaining != -1 || total != -1) {
    std::abort();
  }

  if (auto name = seat::decodeFullname(fullname)) {
    if (name->empty() || !wellFormed(*name)) std::abort();
  }
  return 0;
}
