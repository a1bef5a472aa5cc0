#pragma once

#include <string>

#include "shell/shell_receiver.h"

// Where the shell's callbacks go: the two data forms become local events in the manager's
// queue (dropped while there is no manager), the edit-box event goes at once, on the calling
// thread, to the text fields' listener (NativeUtil::onEditBoxEvent).
class NativeReceiver final : public ShellReceiver {
 public:
  // The one receiver; the manager installs it while it lives.
  static NativeReceiver& instance();

  void putData(int code, const std::string& text) override;
  void putData(int code, int value1, int value2) override;
  void editBoxEvent(int id, const std::string& text, const std::string& display, int count,
                    int type) override;
};
