/*
 * Drives entry::playSound against the shared audio engine, which records the effects it started
 * and the handles still playing.
 */
#include "core/entry/sound.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/config/config_type.h"
#include "engine/audio/audio.h"
#include "engine/platform/file_utils.h"
#include "tests/support/test_manager.h"

namespace {

TEST(PlaySound, PlaysAnOggOnTheSearchPathOnlyWhileSoundIsOn) {
  engine::Audio& audio = engine::Audio::getInstance();
  audio.reset();
  EXPECT_EQ(entry::playSound("click", false), 0u);  // no manager

  test::ManagerEnv env;
  // The content is not real audio; the file only has to be found.
  std::ofstream(env.dir.file("click.ogg")) << "ogg";
  engine::FileUtils::getInstance().addSearchPath(env.dir.path());
  env.manager().changeConfig(ConfigType::Sound, true);
  EXPECT_NE(entry::playSound("click", false), 0u);
  EXPECT_EQ(entry::playSound("missing", false), 0u);
  EXPECT_EQ(entry::playSound("", false), 0u);
  unsigned looping = entry::playSound("click", true);
  // Two effects have started by now, but only the looping one counts as playing.
  EXPECT_EQ(audio.playingEffects(), std::vector<unsigned>{looping});

  env.manager().changeConfig(ConfigType::Sound, false);
  EXPECT_EQ(entry::playSound("click", false), 0u);
  // The calls that returned 0 left no record.
  EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"click.ogg", "click.ogg"}));
  audio.reset();
}

}  // namespace
