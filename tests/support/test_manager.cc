/*
 * Points the global file and settings objects at a temporary folder around one manager's life. The
 * manager is made after both and deleted before they change; the folder, a member, goes last.
 */
#include "tests/support/test_manager.h"

#include "engine/platform/file_utils.h"
#include "engine/platform/settings_store.h"

namespace test {

ManagerEnv::ManagerEnv() {
  engine::FileUtils::getInstance().reset();
  engine::FileUtils::getInstance().setWritablePath(dir.path());
  engine::SettingsStore::getInstance().open(settingsPath());
  manager_ = new TestManager();
}

ManagerEnv::~ManagerEnv() {
  delete manager_;
  engine::SettingsStore::getInstance().open("");
  engine::FileUtils::getInstance().reset();
}

void ManagerEnv::reopenSettings() {
  engine::SettingsStore::getInstance().open(settingsPath());
}

void ManagerEnv::restart() {
  // The old manager goes first, so two never exist at once.
  delete manager_;
  reopenSettings();
  manager_ = new TestManager();
}

}  // namespace test
