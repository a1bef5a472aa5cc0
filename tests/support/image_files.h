#pragma once

#include <string>

namespace test {

// The first bytes of a PNG of the given size: signature and IHDR chunk, enough for the engine
// to know its size (no pixels follow).
std::string pngHeader(int width, int height);

// Writes pngHeader(width, height) to `path`; false when the file cannot be written.
bool writePngHeader(const std::string& path, int width, int height);

}  // namespace test
