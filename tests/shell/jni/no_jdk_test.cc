#include <gtest/gtest.h>

// Built in place of the JNI shell's test where CMake found no JDK.
TEST(JniShell, NeedsAJdk) {
  GTEST_SKIP() << "no JDK was found at build time: the JNI shell and its test are not built";
}
