#pragma once

#include <string>

#include "core/manager/game_manager.h"
#include "tests/support/temp_dir.h"

namespace test {

// A manager of its own for one test: while it lives it is the process's GameManager. The
// settings store and the writable folder point into a fresh temporary folder first.
class TestManager : public GameManager {
 public:
  TestManager() = default;
};

// A temporary writable folder with the settings store opened in it, and a fresh manager.
class ManagerEnv {
 public:
  ManagerEnv();
  ~ManagerEnv();

  // Opens the settings store again from its file, as a restart of the program does.
  void reopenSettings();
  std::string settingsPath() const { return dir.file("settings"); }

  TempDir dir;
  TestManager& manager() { return *manager_; }
  // Replaces the manager by a new one (the settings file stays).
  void restart();

 private:
  TestManager* manager_ = nullptr;
};

}  // namespace test
