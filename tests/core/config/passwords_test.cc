/*
 * Checks that passwords go to the secret store and stay out of the settings file and the trace,
 * whichever call sets them. The manager is given a FileSecretStore before loadConfig(), which also
 * moves over plain passwords it finds in the settings. With no such store, passwords last until
 * the restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/manager/game_manager.h"
#include "core/trace/trace.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings_store.h"
#include "shell/file_secret_store.h"
#include "tests/support/test_manager.h"

namespace {

// A missing file also gives "", so finding nothing in it proves little unless something else is
// known to be there, such as "player1" in the first test.
std::string settingsFile(const test::ManagerEnv& env) {
  return engine::FileUtils::readFile(env.settingsPath()).value_or("");
}

TEST(Passwords, LiveInTheSecretStoreNeverInTheSettingsFile) {
  test::ManagerEnv env;
  std::vector<std::string> lines;
  trace::setSink([&](const std::string& line) { lines.push_back(line); });
  FileSecretStore secrets(env.dir.path());
  env.manager().setSecretStore(&secrets);
  env.manager().loadConfig();
  env.manager().settings().setString("username", "player1");
  env.manager().setPassword("hunter2-first");
  env.manager().setPassword2("hunter2-second");
  env.manager().settings().setString("password", "hunter2-third");
  // Writes of another type to the password keys must neither replace the stored text nor reach the
  // settings file.
  env.manager().settings().setBool("password", true);
  env.manager().settings().setInt("password2", 5);

  env.restart();
  // A new store object on the same folder can only know what was written to disk.
  FileSecretStore reopened(env.dir.path());
  env.manager().setSecretStore(&reopened);
  env.manager().loadConfig();
  trace::setSink(nullptr);
  EXPECT_EQ(env.manager().getPassword(), "hunter2-third");
  EXPECT_EQ(env.manager().getPassword2(), "hunter2-second");
  EXPECT_EQ(env.manager().settings().getString("username", ""), "player1");

  std::string file = settingsFile(env);
  EXPECT_NE(file.find("player1"), std::string::npos);
  EXPECT_EQ(file.find("hunter2"), std::string::npos);
  EXPECT_EQ(file.find("password"), std::string::npos);
  for (const auto& line : lines) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;

  env.manager().settings().remove("password");
  EXPECT_EQ(env.manager().getPassword(), "");
  EXPECT_EQ(reopened.get("password"), std::nullopt);
}

TEST(Passwords, PlainPasswordsLeftByAnOlderBuildMoveOut) {
  test::ManagerEnv env;
  auto& store = engine::SettingsStore::getInstance();
  // Written straight to the settings store, as going through the manager would already divert it.
  store.setString("password", "hunter2-old");
  store.setString("password2", "");
  FileSecretStore secrets(env.dir.path());
  env.manager().setSecretStore(&secrets);
  env.manager().loadConfig();
  EXPECT_EQ(env.manager().getPassword(), "hunter2-old");
  EXPECT_EQ(secrets.get("password"), "hunter2-old");
  // The search also matches "password2", so the empty second password must have left too.
  EXPECT_EQ(settingsFile(env).find("password"), std::string::npos);
}

TEST(Passwords, WithoutASecretStoreTheyLastForThisRunOnly) {
  test::ManagerEnv env;
  env.manager().loadConfig();
  env.manager().setPassword("hunter2-memory");
  EXPECT_EQ(env.manager().getPassword(), "hunter2-memory");
  EXPECT_EQ(settingsFile(env).find("hunter2"), std::string::npos);
  env.restart();
  EXPECT_EQ(env.manager().getPassword(), "");
}

}  // namespace
