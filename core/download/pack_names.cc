/*
 * Tests names against one rule for a single path component, which isPlainRelativeName applies to
 * each piece between slashes.
 */
#include "core/download/pack_names.h"

namespace pack_names {
namespace {

constexpr size_t kMaxComponent = 255;
constexpr size_t kMaxPath = 1024;

bool isPlainComponent(std::string_view part) {
  if (part.empty() || part.size() > kMaxComponent || part == "." || part == "..") return false;
  for (char c : part) {
    // Plain char may be signed: bytes from 0x80 up, as in UTF-8 text, would be negative and pass
    // for control bytes.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

}  // namespace

bool isPlainName(std::string_view name) {
  return isPlainComponent(name) && name != "temp" && name != "info.txt";
}

bool isPlainRelativeName(std::string_view name) {
  if (name.empty() || name.size() > kMaxPath) return false;
  size_t start = 0;
  for (;;) {
    size_t slash = name.find('/', start);
    // "a//b" and "a/" yield an empty piece and are refused. In the last piece slash is npos, and
    // substr stops at the end.
    if (!isPlainComponent(name.substr(start, slash - start))) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace pack_names
