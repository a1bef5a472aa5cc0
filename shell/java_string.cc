/*
 * Forwards both directions of the Java string conversion to the engine's UTF-8 and UTF-16
 * converters.
 */
#include "shell/java_string.h"

#include "engine/text/utf.h"

namespace java_string {

std::u16string fromUtf8(std::string_view text) {
  return text::utf8ToUtf16(text);
}

std::string toUtf8(std::u16string_view units) {
  return text::utf16ToUtf8(units);
}

}  // namespace java_string
