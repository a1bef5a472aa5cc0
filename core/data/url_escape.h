#pragma once

#include <string>
#include <string_view>

// Percent-escapes (upper-case hex) every byte but the unreserved ones (letters, digits, "-._~"),
// so the text stays one path segment or one query value whatever it holds.
void appendUrlEscaped(std::string& out, std::string_view text);
std::string escapeForUrl(std::string_view text);
