#pragma once

#include <string>
#include <string_view>

// The MD5 digest (RFC 1321) of the bytes as 32 lower-case hexadecimal digits.
std::string md5(std::string_view bytes);
