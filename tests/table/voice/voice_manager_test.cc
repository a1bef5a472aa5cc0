/*
 * Tests of VoiceManager on a running table scene with a fixture catalogue. Playing a line starts a
 * file on the music channel, makes the whole table busy for a while, marks the seat that spoke and
 * sends rings out from it. These limits follow the game clock, so the tests move time by stepping
 * frames and then look at the recorded audio calls. Each look empties the record, so it covers
 * only what was played since the one before.
 */
#include "table/voice/voice_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/platform/file_utils.h"
#include "engine/resources/image_info.h"
#include "engine/scene/sprite.h"
#include "table/seats/player.h"
#include "table/voice/voice_hooks.h"
#include "tests/table/seats/seats_env.h"

namespace {

using Audio = engine::Audio;

// A table with the fixture voice catalogue (sound.bundle of the fixture bundle) and two seats.
class VoiceTest : public seatstest::SeatsTest {
 protected:
  void SetUp() override {
    // The base goes first: it sets up the engine, the manager and the table scene that the lines
    // below use.
    SeatsTest::SetUp();
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(VEXMORA_BUNDLE_DIR);
    // The search path must be set before loadData, which looks for the catalogue there.
    files.setSearchPaths({"sound.bundle"});
    engine::ImageRegistry::getInstance().add("bg_avata2.png", engine::Size(90, 90));
    voice_ = std::make_unique<VoiceManager>();
    env_.manager().changeConfig(ConfigType::Voice, true);
    voice_->loadData();
    first_ = seat(1, engine::Vec2(-300, 0));
    second_ = seat(2, engine::Vec2(300, 0));
    // Forget the calls made during setup, so the first takeMusic of a test starts from nothing.
    Audio::getInstance().clearCalls();
  }
  void TearDown() override {
    // The manager goes before the base TearDown, which expects the object count back at its
    // starting value.
    voice_.reset();
    engine::FileUtils::getInstance().reset();
    SeatsTest::TearDown();
  }

  // The music files played since the last look, in order.
  std::vector<std::string> takeMusic() {
    std::vector<std::string> files;
    for (const Audio::Call& call : Audio::getInstance().calls()) {
      if (call.kind != Audio::Call::Kind::kPlayMusic) continue;
      // A looping line would never leave the music channel, so each call is checked on the way.
      EXPECT_FALSE(call.loop) << call.file;
      files.push_back(call.file);
    }
    Audio::getInstance().clearCalls();
    return files;
  }
  static double now() { return SuperManager::currentTime(); }

  std::unique_ptr<VoiceManager> voice_;
  Player* first_ = nullptr;
  Player* second_ = nullptr;
};

using Files = std::vector<std::string>;

TEST_F(VoiceTest, TheFixtureCatalogueLoads) {
  const VoiceCatalogue& catalogue = voice_->getCatalogue();
  ASSERT_NE(catalogue.find("Nam", "Thang"), nullptr);
  EXPECT_EQ(catalogue.find("Nam", "Thang")->size(), 2u);
  EXPECT_EQ((*catalogue.find("Nam", "Thang"))[1].duration, 2500);
  // This gap and the missing file below are part of the fixture: NothingToPlayChangesNoTime relies
  // on both.
  EXPECT_EQ(catalogue.find("Nu", "Thang_dac_biet"), nullptr);
  EXPECT_FALSE(engine::FileUtils::getInstance().isFileExist("voice/nu_thua_dac_biet_1.ogg"));
}

TEST_F(VoiceTest, ALinePlaysOnTheMusicChannelAndKeepsTheTableBusy) {
  // Read before playing, since the busy time counts from the moment the line starts.
  const double start = now();
  voice_->playVoice(VoiceManager::Thua, VoiceManager::kMale, first_);
  EXPECT_EQ(takeMusic(), Files{"voice/nam_thua_1.ogg"});
  EXPECT_EQ(Audio::getInstance().getBackgroundMusic(), "voice/nam_thua_1.ogg");
  // 1500 ms + 4 s of silence, not a whole number of seconds.
  EXPECT_DOUBLE_EQ(voice_->getBusyUntil(), start + 5.5);
  // 1500 ms at 750 ms a ring.
  EXPECT_EQ(voice_->getFocusRings().size(), 2u);

  // Another seat in the same frame, and again just before the busy time ends: nothing.
  voice_->playVoice(VoiceManager::Thang, VoiceManager::kFemale, second_);
  // 5.4 s is still inside the 5.5 s of busy time; the next 0.2 s ends it. The other seat has not
  // spoken yet, so only the table's busy time can hold it back.
  run(5.4f);
  voice_->playVoice(VoiceManager::Thang, VoiceManager::kFemale, second_);
  EXPECT_EQ(takeMusic(), Files{});
  run(0.2f);
  voice_->playVoice(VoiceManager::Thang, VoiceManager::kFemale, second_);
  EXPECT_EQ(takeMusic(), Files{"voice/nu_thang_1.ogg"});
}

TEST_F(VoiceTest, ASeatSpeaksAtMostOnceInTenSecondsKeptBySeatId) {
  voice_->playVoice(VoiceManager::VaoBan, VoiceManager::kFemale, first_);  // 1000 ms: busy 5 s
  EXPECT_EQ(takeMusic(), Files{"voice/nu_vao_ban_1.ogg"});
  // After 8 s the 5 s of busy time are over, so only the seat's own ten seconds can stop the line.
  run(8);
  voice_->playVoice(VoiceManager::VaoBan, VoiceManager::kFemale, first_);
  // The seat's node goes and another takes seat 1: the time stays with the seat.
  first_->removeFromParent();
  Player* again = seat(1, engine::Vec2(-300, 0));
  voice_->playVoice(VoiceManager::VaoBan, VoiceManager::kFemale, again);
  EXPECT_EQ(takeMusic(), Files{});
  run(2.1f);  // 10.1 s after seat 1's line
  // Another voice on the same seat is used on purpose: the limit belongs to the seat, not to the
  // voice.
  voice_->playVoice(VoiceManager::VaoBan, VoiceManager::kMale, again);
  EXPECT_EQ(takeMusic(), Files{"voice/nam_vao_ban_1.ogg"});
}

TEST_F(VoiceTest, NothingToPlayChangesNoTime) {
  struct Case {
    const char* name;
    VoiceManager::Type type;
    int voice;
    bool voiceOn;
  } cases[] = {
      {"Voice setting off", VoiceManager::Thang, VoiceManager::kMale, false},
      {"category the voice lacks", VoiceManager::ThangDacBiet, VoiceManager::kFemale, true},
      {"category no voice has", VoiceManager::ThucGiuc, VoiceManager::kMale, true},
      {"sound file missing", VoiceManager::ThuaDacBiet, VoiceManager::kFemale, true},
      {"category outside the table", static_cast<VoiceManager::Type>(42), VoiceManager::kMale,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env_.manager().changeConfig(ConfigType::Voice, c.voiceOn);
    voice_->playVoice(c.type, c.voice, first_);
    EXPECT_EQ(takeMusic(), Files{});
    // Still 0 from the start or from the reset at the end of the previous case.
    EXPECT_EQ(voice_->getBusyUntil(), 0);
    EXPECT_TRUE(voice_->getFocusRings().empty());
    // The seat was not marked: a line it can say plays at once.
    env_.manager().changeConfig(ConfigType::Voice, true);
    voice_->playVoice(VoiceManager::Thua, VoiceManager::kMale, first_);
    EXPECT_EQ(takeMusic(), Files{"voice/nam_thua_1.ogg"});
    // Undo the line just played for the next case: the busy time is reset by hand, while the wait
    // outlasts the seat's ten seconds and lets the rings finish.
    voice_->setBusyUntil(0);
    run(10.1f);
  }
  // By now neither the table nor the seat would hold a line back, so it is the null player that
  // stops it.
  voice_->playVoice(VoiceManager::Thua, VoiceManager::kMale, nullptr);
  EXPECT_EQ(takeMusic(), Files{});
}

TEST_F(VoiceTest, AnyOtherVoiceIsPickedAtRandomWithoutTryingTheOther) {
  bool male = false;
  bool none = false;
  // Only the male voice has this category, so picking the female one gives null rather than a
  // second try. If both are equally likely, 64 tries miss one of them with a chance of about 1 in
  // 2^63.
  for (int i = 0; i < 64; ++i) {
    const VoiceInfo* item = voice_->getRandomItem(VoiceManager::ThangDacBiet, 0);
    if (item) {
      EXPECT_EQ(item->path, "voice/nam_thang_dac_biet_1.ogg");
      male = true;
    } else {
      none = true;
    }
  }
  EXPECT_TRUE(male);
  EXPECT_TRUE(none);
}

TEST_F(VoiceTest, TheClockPicksTheLine) {
  // Nam/Thang has two lines: the clock's milliseconds, even or odd.
  const auto& lines = *voice_->getCatalogue().find("Nam", "Thang");
  for (int frame = 0; frame < 4; ++frame) {
    // No frame passes between this reading and the pick, so both see the same clock.
    const auto ms = static_cast<long long>(now() * 1000);
    EXPECT_EQ(voice_->getRandomItem(VoiceManager::Thang, VoiceManager::kMale),
              &lines[static_cast<size_t>(ms % 2)]);
    run(0.017f);
  }
}

TEST_F(VoiceTest, RingsPulseFromTheSeatAndGo) {
  engine::Node* table = first_->getParent();
  // Counted before the rings are added, to show at the end that they all left the table.
  const size_t children = table->getChildren().size();
  voice_->runFocus(engine::Vec2(100, 200), 2000, table);  // ceil(2.67) = 3 rings
  // A reference to the manager's own list, so it shrinks as rings finish and need not be fetched
  // again.
  const auto& rings = voice_->getFocusRings();
  ASSERT_EQ(rings.size(), 3u);
  for (engine::Sprite* ring : rings) {
    EXPECT_EQ(ring->getParent(), table);
    EXPECT_EQ(ring->getLocalZOrder(), 512);
    EXPECT_EQ(ring->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(ring->getOpacity(), 150);
    EXPECT_FALSE(ring->isVisible());
  }
  // Ring i shows from i × 0.375 s.
  auto shown = [&] {
    std::string out;
    for (engine::Sprite* ring : rings) out += ring->isVisible() ? '1' : '0';
    return out;
  };
  run(0.1f);
  EXPECT_EQ(shown(), "100");
  // At 0.45 s the second ring (0.375 s) has started, the third (0.75 s) has not.
  run(0.35f);
  EXPECT_EQ(shown(), "110");
  // A ring grows and fades from its starting opacity of 150 while it runs.
  EXPECT_GT(rings[0]->getScaleX(), 1.5f);
  EXPECT_LT(rings[0]->getOpacity(), 150);
  run(0.35f);  // the first has gone at 0.75 s, the third shows
  // At 0.8 s the list has closed up, so index 0 is now the second ring.
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_EQ(shown(), "11");
  run(1.0f);  // the last ends at 0.75 + 0.75 s
  EXPECT_TRUE(rings.empty());
  EXPECT_EQ(table->getChildren().size(), children);

  // 2500 / 750 is 3.33, rounded up to 4.
  voice_->runFocus(engine::Vec2(), 2500, table);
  EXPECT_EQ(rings.size(), 4u);
  // Without a parent no ring is made, and the four running ones stay.
  voice_->runFocus(engine::Vec2(), 2000, nullptr);
  EXPECT_EQ(rings.size(), 4u);
}

TEST_F(VoiceTest, AMissingCatalogueLeavesItEmpty) {
  engine::FileUtils::getInstance().setSearchPaths({"data.bundle"});
  // A second manager, because the one of the fixture has already loaded its catalogue.
  VoiceManager voice;
  voice.loadData();
  EXPECT_TRUE(voice.getCatalogue().empty());
  EXPECT_EQ(takeTrace(), std::vector<std::string>{"voice no catalogue voiceinfo.txt"});
}

TEST_F(VoiceTest, AScreenHasOneVoiceManagerWithTheCatalogueThatGoesWithIt) {
  auto* screen = engine::createAutoreleased<engine::Node>();
  // The screen is in no scene, so the test holds its own reference to keep it alive.
  screen->retain();
  TableVoice* voice = TableVoice::of(screen);
  ASSERT_NE(voice, nullptr);
  // A second call must return the same object, or the busy time would not be shared across the
  // screen.
  EXPECT_EQ(TableVoice::of(screen), voice);
  EXPECT_EQ(TableVoice::of(nullptr), nullptr);
  EXPECT_NE(voice->manager().getCatalogue().find("Nam", "Thang"), nullptr);
  voice->manager().playVoice(VoiceManager::Thua, VoiceManager::kMale, first_);
  EXPECT_EQ(takeMusic(), Files{"voice/nam_thua_1.ogg"});
  // Drops the last reference, and the voice goes with the screen; if it stayed behind, the object
  // count in TearDown would differ.
  screen->release();
}

}  // namespace
