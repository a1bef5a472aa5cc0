/*
 * Checks the manager's switches, effects volume and server texts against the settings store behind
 * them. loadConfig() reads the stored values or falls back to defaults, changeConfig() writes a
 * switch through to the store, and a restart followed by another loadConfig() shows what was kept.
 * The room level is not restored this way.
 */
#include <gtest/gtest.h>

#include "core/config/config_type.h"
#include "core/manager/game_manager.h"
#include "engine/platform/settings_store.h"
#include "tests/support/test_manager.h"

namespace {

// fallback is the value expected when the store has nothing under key.
struct SwitchCase {
  ConfigType type;
  const char* key;
  bool fallback;
};

constexpr SwitchCase kSwitches[] = {
    {ConfigType::Sound, "Sound", true},      {ConfigType::Vibrate, "Vibrate", true},
    {ConfigType::Voice, "Voice", true},      {ConfigType::Black, "Black", true},
    {ConfigType::Confirm, "Confirm", false}, {ConfigType::Invite, "Invite", true},
};

TEST(Settings, DefaultsWithNoSettingsAtAll) {
  test::ManagerEnv env;
  env.manager().loadConfig();
  for (const auto& s : kSwitches) EXPECT_EQ(env.manager().getConfig(s.type), s.fallback) << s.key;
  EXPECT_FLOAT_EQ(env.manager().getEffectsVolume(), 0.5f);
  EXPECT_EQ(env.manager().getServerHost(), "");
  EXPECT_EQ(env.manager().getServerPort(), "");
  EXPECT_EQ(env.manager().getForgotLine(), "");
  EXPECT_FALSE(env.manager().getHotLine().empty());
  EXPECT_EQ(env.manager().getRoomLevel(), -1);
  // Values outside the six switches read as off.
  EXPECT_FALSE(env.manager().getConfig(static_cast<ConfigType>(6)));
  EXPECT_FALSE(env.manager().getConfig(static_cast<ConfigType>(-1)));
}

TEST(Settings, EverySwitchIsStoredUnderItsKeyAndSurvivesARestart) {
  test::ManagerEnv env;
  env.manager().loadConfig();
  // Each switch is set against its default, so one that was not stored would read back as the
  // default and fail below.
  for (const auto& s : kSwitches) env.manager().changeConfig(s.type, !s.fallback);
  env.manager().changeConfig(static_cast<ConfigType>(9), true);  // ignored

  env.restart();
  auto& store = engine::SettingsStore::getInstance();
  for (const auto& s : kSwitches) EXPECT_EQ(store.getBool(s.key, s.fallback), !s.fallback) << s.key;
  env.manager().loadConfig();
  for (const auto& s : kSwitches) EXPECT_EQ(env.manager().getConfig(s.type), !s.fallback) << s.key;
  // Voice was stored as off, and loading applies its volume too.
  EXPECT_FLOAT_EQ(env.manager().getEffectsVolume(), 1.0f);
}

TEST(Settings, TheVoiceSwitchSetsTheEffectsVolume) {
  test::ManagerEnv env;
  env.manager().loadConfig();
  env.manager().changeConfig(ConfigType::Voice, false);
  EXPECT_FALSE(engine::SettingsStore::getInstance().getBool("Voice", true));
  EXPECT_FLOAT_EQ(env.manager().getEffectsVolume(), 1.0f);
  // Only the voice switch moves the volume; turning on Sound leaves it at 1.
  env.manager().changeConfig(ConfigType::Sound, true);
  EXPECT_FLOAT_EQ(env.manager().getEffectsVolume(), 1.0f);
  env.manager().changeConfig(ConfigType::Voice, true);
  EXPECT_FLOAT_EQ(env.manager().getEffectsVolume(), 0.5f);
}

TEST(Settings, ServerAndRecoveryTextsComeFromTheStore) {
  test::ManagerEnv env;
  auto& store = engine::SettingsStore::getInstance();
  store.setString("Ip", "10.0.0.7");
  store.setString("Port", "8899");
  store.setString("HotLine", "0900 000 000");
  store.setString("ForgotLine", "8085");
  store.setString("ForgotFormat", "MK %s");
  // Set before loadConfig(), which puts the level back to -1.
  env.manager().setRoomLevel(3);
  env.manager().loadConfig();
  EXPECT_EQ(env.manager().getServerHost(), "10.0.0.7");
  EXPECT_EQ(env.manager().getServerPort(), "8899");
  EXPECT_EQ(env.manager().getHotLine(), "0900 000 000");
  EXPECT_EQ(env.manager().getForgotLine(), "8085");
  EXPECT_EQ(env.manager().getForgotFormat(), "MK %s");
  EXPECT_EQ(env.manager().getRoomLevel(), -1);
}

}  // namespace
