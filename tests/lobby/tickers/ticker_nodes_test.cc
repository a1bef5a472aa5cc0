// The tickers, the message bar and the image banner on a running scene, stepped in simulated
// time: what shows when, what the account record keeps, and where taps go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entry/scale.h"
#include "core/message/packet.h"
#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "lobby/tickers/ads.h"
#include "lobby/tickers/fade_image.h"
#include "lobby/tickers/fade_sequence.h"
#include "lobby/tickers/ticker_images.h"
#include "screens/game/game_screen.h"
#include "tests/lobby/tickers/ticker_test_env.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/ui_registry.h"
#include "ui/buttons/base_button.h"

// The creators use the same sizes as the tests below: 300 for a ticker, 378 by 115 for the banner.
VEXMORA_REGISTER_UI(kWidget, Ads, [] { return Ads::create(); });
VEXMORA_REGISTER_UI(kWidget, FadeSequence, [] { return FadeSequence::create(300, true); });
VEXMORA_REGISTER_UI(kWidget, FadeImage, [] { return FadeImage::create(378, 115); });

namespace {

using tickertest::parsed;
namespace img = entry::ImageName;

// The current screen: notes the actions it is asked to open and the pictures asked for.
class ClickScreen : public GameScreen {
 public:
  static ClickScreen* create() { return make<ClickScreen>(); }
  std::string getName() const override { return "ClickScreen"; }
  void onNotifyClicked(int action) override { clicks.push_back(action); }
  // Notes the key and never calls the listener back, so a picture arrives only when a test calls
  // onDownloaded() itself.
  void requestImage(IResource* listener, const std::string& key, const std::string& version,
                    const std::string& fallback) override {
    requests.push_back(key);
  }
  void cancelImage(IResource* listener, const std::string& key) override {}

  std::vector<int> clicks;
  std::vector<std::string> requests;
};

// Keeps the order of the bar's reports: true for a text shown, false for the bar hidden.
class Recorder : public AdsListener {
 public:
  void onAdsChanged(bool shown) override { calls.push_back(shown); }
  std::vector<bool> calls;
};

class TickerNodesTest : public ::testing::Test {
 protected:
  // The engine is reset before anything is built on it, and the screen is set last, when the scene
  // is already running. The manager is given a plain pointer; screen_ holds the test's own
  // reference.
  void SetUp() override {
    test::resetEngine();
    tickertest::useTickerLanguage(env_);
    scene_ = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene_.get());
    frames_.step();
    screen_ = ClickScreen::create();
    env_.manager().setScreen(screen_.get());
  }
  // Undoes SetUp from the top down: the manager lets go of the screen while screen_ still holds
  // it, and the nodes leave the scene before the engine is reset.
  void TearDown() override {
    env_.manager().setScreen(nullptr);
    scene_->removeAllChildren();
    scene_.reset();
    test::resetEngine();
  }
  // The clock is set before the ticker enters the scene, so no text is worked out from the real
  // time. It reads now_ afresh at each call, which lets a test move the time later on.
  FadeSequence* addTicker(bool countdown) {
    FadeSequence* ticker = FadeSequence::create(300, countdown);
    ticker->setClock([this] { return now_; });
    scene_->addChild(ticker);
    return ticker;
  }
  static std::string text(FadeSequence* ticker) { return ticker->getLabel()->getString(); }

  test::ManagerEnv env_;
  test::RecordingShell shell_;
  test::FrameDriver frames_;
  engine::Ref<engine::Scene> scene_;
  engine::Ref<ClickScreen> screen_;
  // The tickers' time of day in seconds. Stepping frames does not move it; only a test does.
  int now_ = 1000;
};

TEST_F(TickerNodesTest, TourTickerFadesToItsNextLineEveryFiveSecondsAndCountsDown) {
  FadeSequence* ticker = addTicker(true);
  engine::Ref<Obj> tour =
      parsed(R"({"status":1,"title":"Arena","predominate":"Top 10","remain":3725})");
  ticker->loadData(tour.get());
  EXPECT_EQ(text(ticker), "Arena");
  EXPECT_EQ(ticker->getLabel()->getColor(), engine::Color3::fromRgb(tickers::kTourRunningColour));
  // The checks fall at 4.9 s (still opaque), 5.1 s (old text, fading out), 5.6 s (new text, fading
  // in) and 6.1 s (opaque again). The text changes only while the label is faded.
  frames_.runFor(4.9f);
  EXPECT_EQ(text(ticker), "Arena");
  EXPECT_EQ(ticker->getOpacity(), 255);
  frames_.runFor(0.2f);  // fading out
  EXPECT_EQ(text(ticker), "Arena");
  EXPECT_LT(ticker->getOpacity(), 255);
  frames_.runFor(0.5f);  // the next line, fading in
  EXPECT_EQ(text(ticker), "Top 10");
  frames_.runFor(0.5f);
  EXPECT_EQ(ticker->getOpacity(), 255);
  frames_.runFor(5);
  // Still the full "1h 2m" although 11 s of frames have run, because now_ has not moved.
  EXPECT_EQ(text(ticker), "1h 2m");
  frames_.runFor(5);
  EXPECT_EQ(text(ticker), "Arena");
  // The time left is read each time the line comes round.
  now_ += 3725;
  // Ten seconds bring two changes, from "Arena" over "Top 10" to the countdown. It is read at
  // 4725, exactly the end, so nothing is left.
  frames_.runFor(10);
  EXPECT_EQ(text(ticker), "ending");
}

TEST_F(TickerNodesTest, ATickerOfOneLineNeverFades) {
  FadeSequence* ticker = addTicker(false);
  engine::Ref<Obj> event = parsed(R"({"status":2,"title":"Week"})");
  ticker->loadData(event.get());
  // Long enough for two changes if the ticker had more than one line.
  frames_.runFor(12);
  EXPECT_EQ(text(ticker), "over");
  EXPECT_EQ(ticker->getLabel()->getColor(), engine::Color3::fromRgb(tickers::kOtherStatusColour));
  EXPECT_EQ(ticker->getOpacity(), 255);
  // A single line starts no action at all, rather than fading to itself.
  EXPECT_EQ(ticker->getNumberOfRunningActions(), 0u);
  // Data that is not a map changes nothing.
  engine::Ref<Obj> broken = parsed("[1]");
  ticker->loadData(broken.get());
  ticker->loadData(nullptr);
  EXPECT_EQ(text(ticker), "over");
}

TEST_F(TickerNodesTest, ANewHomeScreenStartsWithTheTextTheLastTickerHad) {
  FadeSequence* first = addTicker(true);
  EXPECT_EQ(text(first), "welcome");
  EXPECT_EQ(first->getLabel()->getColor(), engine::Color3::fromRgb(tickers::kIdleColour));
  engine::Ref<Obj> tour = parsed(R"({"status":1,"title":"Arena","remain":60})");
  first->loadData(tour.get());
  frames_.runFor(5.6f);  // on its second line when it leaves: the first line is kept
  first->removeFromParent();
  Packet& account = env_.manager().getUserData();
  // The text and its colour go into the account record, which outlives the node, so they can still
  // be read once the ticker has left the scene.
  EXPECT_EQ(account.getString("ArenaName"), "Arena");
  EXPECT_EQ(account.getInt("ArenaNameColor"), static_cast<int>(tickers::kTourRunningColour));

  FadeSequence* again = addTicker(true);
  EXPECT_EQ(text(again), "Arena");
  EXPECT_EQ(again->getLabel()->getColor(), engine::Color3::fromRgb(tickers::kTourRunningColour));
  // Only the one kept text comes back; the countdown line is not restored until data is loaded
  // again.
  EXPECT_EQ(again->lines().size(), 1u);
  // The event ticker keeps its own.
  EXPECT_EQ(text(addTicker(false)), "welcome");
}

TEST_F(TickerNodesTest, MessageBarRunsItsTextsInTurnAndHidesAfterTheLast) {
  Ads* ads = Ads::create();
  Recorder recorder;
  ads->setListener(&recorder);
  scene_->addChild(ads);
  EXPECT_FALSE(ads->isVisible());

  ads->add("", 2);
  EXPECT_FALSE(ads->isVisible());
  ads->add("first", 3);
  // Added while "first" is running, so it waits and the label does not change.
  ads->add("second", -1);
  EXPECT_TRUE(ads->isVisible());
  EXPECT_EQ(ads->getLabel()->getString(), "first");
  EXPECT_TRUE(ads->getViewButton()->isVisible());
  ads->getViewButton()->onClick();
  EXPECT_EQ(screen_->clicks, std::vector<int>{3});

  ads->onFinish();
  EXPECT_EQ(ads->getLabel()->getString(), "second");
  // An action of -1 leaves nothing to open, so the button is hidden for this text.
  EXPECT_FALSE(ads->getViewButton()->isVisible());
  // Nothing else is waiting, so "second" runs once more, and it takes another onFinish() to hide
  // the bar.
  ads->onFinish();
  EXPECT_TRUE(ads->isVisible());
  ads->onFinish();
  EXPECT_FALSE(ads->isVisible());
  // One report for each text and one for hiding. The hidden start, the ignored empty text and the
  // second run of "second" are not reported.
  EXPECT_EQ(recorder.calls, (std::vector<bool>{true, true, false}));
}

TEST_F(TickerNodesTest, TheLabelsScrollingDrivesTheMessageBar) {
  Ads* ads = Ads::create();
  Recorder recorder;
  ads->setListener(&recorder);
  scene_->addChild(ads);
  ads->add("a short notice", 1);
  ads->add("another notice", 2);
  std::vector<std::string> shown;
  // No onFinish() is called here: the label's own scrolling has to end each run. The frame limit
  // stops the loop if the bar never hides, and the check after it then fails.
  for (int frame = 0; frame < 20000 && ads->isVisible(); ++frame) {
    // A text is noted only when it differs from the last one, so the repeated run of the final
    // text adds no entry.
    if (shown.empty() || shown.back() != ads->getLabel()->getString()) {
      shown.push_back(ads->getLabel()->getString());
    }
    frames_.step();
  }
  EXPECT_FALSE(ads->isVisible());
  EXPECT_EQ(shown, (std::vector<std::string>{"a short notice", "another notice"}));
  EXPECT_EQ(recorder.calls, (std::vector<bool>{true, true, false}));
}

TEST_F(TickerNodesTest, TextSizesAreDesignUnitsLikeTheBarsAroundThem) {
  // A screen smaller than the design: every length shrinks with the code scale, text too.
  env_.manager().setCodeScale(2);
  Ads* ads = Ads::create();
  FadeSequence* ticker = FadeSequence::create(entry::scalef(300), true);
  EXPECT_FLOAT_EQ(ads->getLabel()->getFontSize(), Ads::kFontSize / 2);
  EXPECT_FLOAT_EQ(ticker->getLabel()->getFontSize(), FadeSequence::kFontSize / 2);
  EXPECT_FLOAT_EQ(ticker->getWidth(), 150);
}

class BannerTest : public TickerNodesTest {
 protected:
  // The base SetUp goes first because it resets the engine; the pictures are registered after
  // that. No picture is registered for "b", which never arrives in these tests.
  void SetUp() override {
    TickerNodesTest::SetUp();
    engine::ImageRegistry::getInstance().add(img::IMG_HOME_HEADER2_3_0, engine::Size(378, 115));
    engine::ImageRegistry::getInstance().add("/cache/a.png", engine::Size(378, 115));
  }
  static std::string picture(FadeImage* banner) { return banner->getPicture()->getImageName(); }
};

TEST_F(BannerTest, TheBuiltInPictureFollowsTheProductMode) {
  // A new banner is made for each mode, since the built-in entry is looked at straight after
  // creation.
  shell_.vexmora = true;
  EXPECT_EQ(FadeImage::create(378, 115)->entries().at(0).image, img::IMG_HOME_HEADER2_3_1);
  shell_.vexmora = false;
  EXPECT_EQ(FadeImage::create(378, 115)->entries().at(0).image, img::IMG_HOME_HEADER2_3_0);
}

TEST_F(BannerTest, WithoutAdsOnlyTheBuiltInPictureShowsAndNeverChanges) {
  env_.manager().setServerConfig(R"({"home":[]})");
  FadeImage* banner = FadeImage::create(378, 115);
  banner->loadFromServer();
  scene_->addChild(banner);
  // 25 s is longer than the 5 s and 10 s that pictures stay when the banner cycles, so a change
  // would have shown.
  frames_.runFor(25);
  EXPECT_EQ(picture(banner), img::IMG_HOME_HEADER2_3_0);
  EXPECT_EQ(banner->entries().size(), 1u);
  EXPECT_EQ(banner->getNumberOfRunningActions(), 0u);
  // The built-in picture has no action to open. The banner is disabled but keeps its full colour,
  // and even a direct onClick() reaches no screen.
  EXPECT_FALSE(banner->isEnabled());
  EXPECT_EQ(banner->getColor(), engine::Color3(255, 255, 255));  // not greyed
  banner->onClick();
  EXPECT_TRUE(screen_->clicks.empty());
  EXPECT_TRUE(screen_->requests.empty());
}

TEST_F(BannerTest, RestrictedModeIgnoresTheServersAds) {
  env_.manager().setServerConfig(R"({"ads":[{"url":"http://a","action":6}]})");
  env_.manager().setForeign(true);
  FadeImage* banner = FadeImage::create(378, 115);
  banner->loadFromServer();
  // The one entry is the built-in picture: the ad is neither listed nor requested.
  EXPECT_EQ(banner->entries().size(), 1u);
  EXPECT_TRUE(screen_->requests.empty());
}

TEST_F(BannerTest, ADownloadedPictureTakesOverThenTheBannerCycles) {
  env_.manager().setServerConfig(
      R"({"ads":[{"url":"http://a","action":6},{"url":"http://b","action":7},{"url":""}]})");
  FadeImage* banner = FadeImage::create(378, 115);
  banner->loadFromServer();
  // The ad with the empty url is dropped, so two pictures are requested, and with the built-in one
  // the list has three entries.
  EXPECT_EQ(screen_->requests, (std::vector<std::string>{"http://a", "http://b"}));
  banner->loadFromServer();  // loaded once: asking again adds nothing
  EXPECT_EQ(banner->entries().size(), 3u);
  scene_->addChild(banner);
  frames_.runFor(1);
  EXPECT_EQ(picture(banner), img::IMG_HOME_HEADER2_3_0);

  // The first arrival replaces the built-in picture at once, without waiting for its time to run
  // out, and brings its own action 6 with it.
  banner->onDownloaded("http://a", "", "/cache/a.png");
  EXPECT_EQ(picture(banner), "/cache/a.png");
  EXPECT_TRUE(banner->isEnabled());
  banner->onClick();
  EXPECT_EQ(screen_->clicks, std::vector<int>{6});

  // 10 s, then the dip: "b" has not arrived, so the built-in picture comes next.
  frames_.runFor(9.9f);
  EXPECT_EQ(picture(banner), "/cache/a.png");
  frames_.runFor(0.5f);
  EXPECT_EQ(picture(banner), img::IMG_HOME_HEADER2_3_0);
  EXPECT_FALSE(banner->isEnabled());
  frames_.runFor(0.3f);
  EXPECT_EQ(banner->getOpacity(), 255);
  // The built-in picture stays 5 s before its dip.
  frames_.runFor(4.5f);
  EXPECT_EQ(picture(banner), img::IMG_HOME_HEADER2_3_0);
  // This crosses the 5 s mark of the built-in picture. "b" is still missing, so the search passes
  // it and comes round to "a" again.
  frames_.runFor(0.6f);
  EXPECT_EQ(picture(banner), "/cache/a.png");
  EXPECT_EQ(banner->getCode(), 6);
}

}  // namespace
