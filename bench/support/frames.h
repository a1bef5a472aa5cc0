#pragma once

#include <string>

class SuperManager;

namespace bench {

// The manager whose receive path the benchmarks drive, keyed once with a fixed session key.
SuperManager& benchManager();

// A whole frame of `type` whose body is `plaintext` enciphered under the bench manager's key.
std::string makeFrame(int type, const std::string& plaintext);

}  // namespace bench
