/*
 * Builds server frames, enciphered blocks and resource records as byte strings, and deciphers
 * blocks back to text. Numbers go out high byte first through one helper. A block keeps its
 * plaintext at offset 4, and both cipher functions here rely on that.
 */
#include "tests/support/wire_frames.h"

#include "core/protocol/tea.h"

namespace test {

namespace {

void appendBig(std::string& out, unsigned value, int bytes) {
  // For 300 in 2 bytes the shifts are 8 and 0, giving 01 2c; bits above the given width are
  // dropped.
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
    out += static_cast<char>((value >> shift) & 0xff);
  }
}

}  // namespace

std::string header(int type, unsigned length) {
  std::string out(1, static_cast<char>(type));
  appendBig(out, length, 4);
  return out;
}

std::string frame(int type, const std::string& body) {
  return header(type, static_cast<unsigned>(body.size())) + body;
}

std::string block(const TEA& cipher, const std::string& plaintext) {
  // The buffer takes the full block size up front because encrypt works in place, though it is
  // told only the plaintext's length.
  std::string buffer(static_cast<size_t>(TEA::blockSize(static_cast<int>(plaintext.size()))), '\0');
  buffer.replace(4, plaintext.size(), plaintext);
  cipher.encrypt(buffer.data(), static_cast<int>(plaintext.size()));
  return buffer;
}

std::string resourceRecord(const std::string& version, const std::string& key,
                           const std::string& data) {
  std::string out(10, 'x');
  appendBig(out, static_cast<unsigned>(version.size()), 2);
  out += version;
  appendBig(out, static_cast<unsigned>(key.size()), 2);
  out += key;
  out += 'y';
  out += data;
  return out;
}

std::string sessionKey() {
  std::string key;
  for (int i = 0; i < 16; ++i) key += static_cast<char>(0x10 + i);
  return key;
}

std::string plaintextOf(const TEA& cipher, const std::string& body) {
  std::string copy = body;
  int length = cipher.decrypt(copy.data(), static_cast<int>(copy.size()));
  // The negative check must come before the cast. A 16-byte body can hold at most 12 bytes of
  // plaintext after the first 4.
  if (length < 0 || static_cast<size_t>(length) + 4 > copy.size()) return "<bad block>";
  return copy.substr(4, static_cast<size_t>(length));
}

}  // namespace test
