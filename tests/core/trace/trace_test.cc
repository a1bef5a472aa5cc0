#include "core/trace/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Trace, LinesGoToTheInstalledSinkOnly) {
  trace::emit("lost", "nobody listens");
  std::vector<std::string> lines;
  trace::setSink([&](const std::string& line) { lines.push_back(line); });
  EXPECT_TRUE(trace::enabled());
  trace::emit("packet", "in 34");
  trace::emit("toast",
              "two\nlines\r\tand\x7f"
              "more");
  trace::setSink(nullptr);
  EXPECT_FALSE(trace::enabled());
  trace::emit("packet", "after");
  EXPECT_EQ(lines, (std::vector<std::string>{"packet in 34", "toast two lines  and more"}));
}

}  // namespace
