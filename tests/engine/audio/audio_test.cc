/*
 * Takes the shared Audio object through effects, preloading, volumes and music, checking its
 * answers and the list of calls it records.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

namespace {

using engine::Audio;

TEST(Audio, RecordsEffectsAndMusic) {
  Audio& audio = Audio::getInstance();
  // The instance is shared, so it is emptied first; the ids 1 and 2 expected below depend on it.
  audio.reset();
  unsigned click = audio.playEffect("sound/click.ogg");
  unsigned loop = audio.playEffect("sound/spin.ogg", true);
  EXPECT_EQ(click, 1u);
  EXPECT_EQ(loop, 2u);
  EXPECT_EQ(audio.playEffect(""), 0u);
  EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"sound/click.ogg", "sound/spin.ogg"}));
  EXPECT_EQ(audio.playingEffects(), std::vector<unsigned>{loop});  // the single shot is over
  audio.stopEffect(loop);
  EXPECT_TRUE(audio.playingEffects().empty());

  audio.preloadEffect("explode.ogg");
  EXPECT_TRUE(audio.isPreloaded("explode.ogg"));
  // Volumes are held to the range 0 to 1: 2 is read back as 1, and further down -1 as 0.
  audio.setEffectsVolume(2);
  EXPECT_EQ(audio.getEffectsVolume(), 1);
  audio.setEffectsVolume(0.25f);
  audio.playEffect("sound/chip.ogg");
  // The recorded call carries the effects volume in force when the effect was played.
  EXPECT_EQ(audio.calls().back().volume, 0.25f);

  audio.playBackgroundMusic("music.ogg");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.getBackgroundMusic(), "music.ogg");
  audio.setBackgroundMusicVolume(-1);
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0);
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.calls().back().kind, Audio::Call::Kind::kStopMusic);
  audio.reset();
  EXPECT_TRUE(audio.calls().empty());
}

}  // namespace
