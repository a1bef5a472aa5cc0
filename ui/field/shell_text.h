#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text typed in the shell's native input, made safe before a field takes it.
//
// Bytes that are not well-formed UTF-8 are replaced, each by U+FFFD, rather than the whole
// text refused: the person keeps what they typed and sees where the bad bytes were. The result
// is then cut to the field's maximum length in characters (code points), never inside one; a
// field without a maximum length (or with a larger one) takes at most kMaxShellText characters.
inline constexpr int kMaxShellText = 1024;

// The character limit of a field whose maximum length is `maxLength` (0 or less: none set).
size_t shellTextLimit(int maxLength);
std::string cleanShellText(std::string_view raw, int maxLength);
// A character count from the shell, bounded to 0 .. the field's limit.
int cleanShellCount(int count, int maxLength);
