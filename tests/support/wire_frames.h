#pragma once

#include <string>

class TEA;

namespace test {

// Frames as the server sends them, built independently of the client's reader.
// A frame: the type byte, the body length big-endian, the body.
std::string frame(int type, const std::string& body);
// A frame header declaring `length` body bytes, with no body.
std::string header(int type, unsigned length);
// An enciphered block of the plaintext under the cipher's key.
std::string block(const TEA& cipher, const std::string& plaintext);
// A resource record body: 10 filler bytes, version, key, 1 filler byte, data.
std::string resourceRecord(const std::string& version, const std::string& key,
                           const std::string& data);
// The 16 key bytes 0x10, 0x11, ... 0x1f.
std::string sessionKey();
// Deciphers an enciphered block (a frame body) to its plaintext; "<bad block>" when it is not
// one.
std::string plaintextOf(const TEA& cipher, const std::string& body);

}  // namespace test
