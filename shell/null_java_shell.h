#pragma once

#include <string>

#include "shell/java_shell.h"

// The shell when the program runs without one: every call does nothing and every query
// returns its empty value.
class NullJavaShell final : public JavaShell {
 public:
  void onAction(int code, const std::string& first, const std::string& second,
                const std::string& third) override;
  void onAction(int code, int first, int second) override;
  std::string getData(int code) override;
  bool productMode() override;
  bool isNetworkAvailable() override;
  void showEditBox(const EditBoxRequest& request) override;
};
