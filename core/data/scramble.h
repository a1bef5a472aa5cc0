#pragma once

#include <string>

class Obj;

namespace entry {

// Chained XOR of the data files, in place. With c[-1] = 0 and key bytes k of length K:
//   scrambling   c[i] = c[i-1] ^ p[i] ^ k[i mod K]
//   unscrambling p[i] = c[i-1] ^ c[i] ^ k[i mod K]
// so one changed scrambled byte changes two bytes of the result. An empty key acts as a key of
// zero bytes; a null buffer or a length below 1 leaves everything as it is.
void xorEncrypt(unsigned char* data, int length, const std::string& key);
void xorDecrypt(unsigned char* data, int length, const std::string& key);

// The build's scrambling key of the data files (19 ASCII characters); the bundle shipped with
// the program is scrambled with the same one.
const std::string& dataKey();

// Reads "data.bundle/" + name through the search paths, unscrambles it with dataKey() and loads
// the JSON into target. False (target unchanged) when the file is missing or is not JSON.
bool loadLang(const std::string& name, Obj& target);

}  // namespace entry
