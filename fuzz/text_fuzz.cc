// Texts from data files and the server through the case conversion, the UTF-8/16 conversion,
// the template filler and the packet's integer getters. Any bytes must give a bounded result.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/case_convert.h"
#include "core/config/format_string.h"
#include "core/message/packet.h"
#include "engine/text/utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  // One pass of replacement makes the text well-formed; a second pass changes nothing.
  std::u16string wide = text::utf8ToUtf16(text);
  std::string back = text::utf16ToUtf8(wide);
  if (text::utf8ToUtf16(back) != wide) std::abort();

  // Case conversion keeps every byte it does not convert, and one letter of the tables maps to
  // one letter: an ASCII-only text keeps its length.
  const std::u16string lower = u"àáđăơưỹ";
  const std::u16string upper = u"ÀÁĐĂƠƯỸ";
  std::string upperText = convertCase(text, lower, upper, LetterCase::Upper);
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii && upperText.size() != text.size()) std::abort();
  convertCase(upperText, upper, lower, LetterCase::Lower);

  // The text as a template: without a "%" it comes out as it is.
  const std::vector<FormatArg> args = {"a", 5, TextId{3}, -9000000000LL};
  std::string filled = formatTemplate(text, args);
  if (text.find('%') == std::string_view::npos && filled != text) std::abort();

  Packet packet(1);
  packet.add("v", std::string(text));
  packet.getInt("v", 0);
  packet.getInt64("v", 0);
  return 0;
}
