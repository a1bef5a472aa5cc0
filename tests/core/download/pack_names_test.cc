/*
 * Sorts names into plain ones, a single component, and relative ones, which may hold folders but
 * must stay below the base folder. In the table a plain name is also a relative one, but not the
 * reverse. Empty, dot and double-dot components fail both tests.
 */
#include "core/download/pack_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PackNames, OnlyPlainNamesStayInsideThePacksFolder) {
  struct Case {
    std::string name;
    bool plain;
    bool relative;
  };
  // temp and info.txt are well-formed yet not plain, and a single component may have 255 bytes at
  // most.
  const Case cases[] = {
      {"emotions800", true, true},
      {"voice.pack-2_x~", true, true},
      {"images/a.png", false, true},
      {"a/b/c.txt", false, true},
      {"temp", false, true},
      {"info.txt", false, true},
      {"", false, false},
      {".", false, false},
      {"..", false, false},
      {"../evil", false, false},
      {"a/../../evil", false, false},
      {"a/./b", false, false},
      {"/etc/passwd", false, false},
      {"a/", false, false},
      {"a//b", false, false},
      {"a\\..\\b", false, false},
      {std::string("a\0b", 3), false, false},
      {"line\nbreak", false, false},
      {std::string(255, 'n'), true, true},
      {std::string(256, 'n'), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.name + "'");
    EXPECT_EQ(pack_names::isPlainName(c.name), c.plain);
    EXPECT_EQ(pack_names::isPlainRelativeName(c.name), c.relative);
  }
}

}  // namespace
