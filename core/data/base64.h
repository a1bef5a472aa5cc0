#pragma once

#include <string>

namespace entry {

// Base64 of the bytes in the standard alphabet with "=" padding (RFC 4648 section 4).
std::string encodeBase64(const std::string& bytes);

// The bytes of a padded base64 text. Anything else gives "": a length that is not a multiple of
// four, a character outside the alphabet (white space included), or "=" other than as the last
// one or two characters. Bits left over after the last byte are ignored. Runs in one pass.
std::string decodeBase64(const std::string& text);

}  // namespace entry
