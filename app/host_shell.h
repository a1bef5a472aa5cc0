#pragma once

#include <string>

#include "shell/java_shell.h"

// The shell of the desktop host: no phone services, but the machine counts as online, so the
// forms and the splash try their connection (whose own failures are reported as usual).
class HostShell final : public JavaShell {
 public:
  void onAction(int code, const std::string& first, const std::string& second,
                const std::string& third) override {}
  void onAction(int code, int first, int second) override {}
  std::string getData(int code) override { return ""; }
  bool productMode() override { return false; }
  bool isNetworkAvailable() override { return true; }
  void showEditBox(const EditBoxRequest& request) override {}
};
