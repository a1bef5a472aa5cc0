#pragma once

#include <functional>

// The door through which screens close the open on-screen text field (at a touch on empty
// space, at the end of a touch, on pause) without knowing the text-field code, which installs
// the closer. Without one, closing does nothing. Main thread only.
class TextFieldFocus {
 public:
  static void setCloser(std::function<void()> closer);
  static void close();
};
