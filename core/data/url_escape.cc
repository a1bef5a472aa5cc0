/*
 * Escapes text byte by byte, so a UTF-8 "é" becomes %C3%A9; "%" is escaped too, so escaping twice
 * gives a different text.
 */
#include "core/data/url_escape.h"

void appendUrlEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    // Where char is signed, a byte above 0x7F would otherwise give a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
}

std::string escapeForUrl(std::string_view text) {
  std::string escaped;
  appendUrlEscaped(escaped, text);
  return escaped;
}
