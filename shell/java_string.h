#pragma once

#include <string>
#include <string_view>

// Strings across the Java boundary. Java strings are UTF-16; the program's are UTF-8. The JNI
// form hands Java the UTF-16 units (NewString), never raw bytes to NewStringUTF, whose
// "modified UTF-8" differs from ours for NUL, for characters beyond the basic plane and for
// invalid bytes.
namespace java_string {

// Each byte that does not start a well-formed UTF-8 sequence (stray continuation, overlong
// form, surrogate, beyond U+10FFFF, cut short) becomes U+FFFD; characters beyond the basic
// plane become surrogate pairs.
std::u16string fromUtf8(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view units);

}  // namespace java_string
