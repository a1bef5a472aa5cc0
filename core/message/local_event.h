#pragma once

#include <string>
#include <utility>

#include "engine/base/object.h"

// Work for the main thread: socket events, the shell's callbacks and the program's own deferred
// work. value1 and value2 are set only by the shell's two-integer form.
class LocalEvent : public engine::Object {
 public:
  LocalEvent(int code, std::string text) : code(code), text(std::move(text)) {}
  LocalEvent(int code, int value1, int value2) : code(code), value1(value1), value2(value2) {}

  int code;
  std::string text;
  int value1 = 0;
  int value2 = 0;
};
