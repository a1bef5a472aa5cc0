#pragma once

#include <string>

// The program's side of the shell's callbacks (NativeHelper's native methods). The shell's
// entry points, and the test shell that stands in for them, hand every callback to the receiver
// installed here, on the thread the callback arrived on; with none installed it is dropped.
class ShellReceiver {
 public:
  virtual ~ShellReceiver() = default;

  // nativePutData(int, String). Any thread.
  virtual void putData(int code, const std::string& text) = 0;
  // nativePutData2(int, int, int). Any thread.
  virtual void putData(int code, int value1, int value2) = 0;
  // onEditBoxEvent(int, String, String, int, int). The shell calls it on the main thread.
  virtual void editBoxEvent(int id, const std::string& text, const std::string& display, int count,
                            int type) = 0;
};

// Any thread. Not owned; null drops the callbacks.
ShellReceiver* shellReceiver();
void setShellReceiver(ShellReceiver* receiver);
