#pragma once

#include <cstddef>
#include <string>

namespace bench {

// A list reply as the server sends them: rows of names, texts (one with an escape) and numbers,
// filled up to about `size` bytes. The same text on every call.
std::string makeListReply(size_t size);

// The 64 KB reply the JSON benchmarks read, made once.
const std::string& listReply();

}  // namespace bench
