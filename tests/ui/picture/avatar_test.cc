/*
 * Checks an Avatar's box and picture scale, its image downloads, vip badge, countdown ring, taps
 * and hold on its packet. Each test starts from a reset engine with named image sizes and a fake
 * requesting screen. A download goes to that screen, which logs it and keeps the avatar waiting
 * under its key; the test then answers with reply(), or with deliver() to reach the avatar
 * directly. Live objects are counted afterwards, so a test must also end the waits it began.
 */
#include "ui/picture/avatar.h"

#include <gtest/gtest.h>

#include <string>

#include "core/entry/image_name.h"
#include "core/entry/scale.h"
#include "core/message/packet.h"
#include "engine/resources/image_info.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_reset.h"
#include "tests/support/test_manager.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/picture/fake_image_requester.h"
#include "ui/touch/touch_control.h"

// The badge and the ring hang on the frame, so the sample names a frame image before it sets a
// level and a percent.
VEXMORA_REGISTER_UI(kWidget, Avatar, [] {
  Avatar* avatar = Avatar::create(120, "frame.png", 4);
  avatar->setVip(3);
  avatar->setPercent(50);
  avatar->download("key", "default.png");  // no requesting screen: nothing to wait for
  return avatar;
});

namespace {

using engine::Size;
using engine::Sprite;
namespace img = entry::ImageName;

class AvatarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    auto& images = engine::ImageRegistry::getInstance();
    // Expected scales follow from these sizes, so changing one changes the numbers in the tests.
    images.add("tall.png", Size(200, 400));
    images.add("wide.png", Size(300, 100));
    images.add("frame.png", Size(120, 120));
    images.add("default.png", Size(50, 50));
    images.add("/cache/a.png", Size(64, 64));
    images.add("/cache/b.png", Size(80, 80));
    for (int level = 1; level <= entry::kVipLevels; ++level) {
      images.add(entry::vipIconName(level), Size(40, 20));
    }
    images.add(img::IMG_GAME_BG_AVATA_TIME_TRANG, Size(110, 110));
    screen_.attach(env_.manager());
    // Read last, so that whatever the image entries and the attached screen create is not counted
    // as a leak.
    baseline_ = engine::Object::liveCount();
  }
  // An open record adds one object, which the sum allows for. A listener still waiting in it is
  // retained as well and would break the count, so each wait has to be answered or cancelled.
  void TearDown() override {
    screen_.detach();
    test::resetEngine();
    // Every avatar, sprite and record is gone; only the requester's open records remain.
    EXPECT_EQ(engine::Object::liveCount(), baseline_ + screen_.openRecords());
  }

  static Packet* user(const std::string& key, const std::string& version) {
    Packet* packet = createPacket(-1);
    packet->add("reskey", key);
    packet->add("version", version);
    return packet;
  }

  test::ManagerEnv env_;
  test::FakeImageRequester screen_;
  int baseline_ = 0;
};

// A side of 0 copies the other, so both one-sided cases get a 100 x 100 box but scale by the side
// given: 100 / 200 or 100 / 400. Fit inside takes the smaller ratio, min(150 / 300, 60 / 100) =
// 0.5 for wide.png. An inset of 10 first leaves 80 a side, and 80 / 400 is 0.2.
TEST_F(AvatarTest, BoxAndFitModeFromTheSidesGiven) {
  struct Case {
    const char* name;
    float width, height, inset;
    const char* image;
    Avatar::FitMode mode;
    Size box;
    float scale;
  } cases[] = {
      {"fit to width", 100, 0, 0, "tall.png", Avatar::kFitWidth, {100, 100}, 0.5f},
      {"fit to height", 0, 100, 0, "tall.png", Avatar::kFitHeight, {100, 100}, 0.25f},
      {"fit inside, tall", 100, 100, 0, "tall.png", Avatar::kFitInside, {100, 100}, 0.25f},
      {"fit inside, wide", 150, 60, 0, "wide.png", Avatar::kFitInside, {150, 60}, 0.5f},
      {"inset on every side", 100, 100, 10, "tall.png", Avatar::kFitInside, {100, 100}, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Avatar* avatar =
        c.inset > 0 ? Avatar::create(c.width, "", c.inset) : Avatar::create(c.width, c.height);
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->getFitMode(), c.mode);
    EXPECT_EQ(avatar->getContentSize(), c.box);
    EXPECT_EQ(avatar->getFrame(), nullptr);
    avatar->setImage(c.image);
    Sprite* picture = avatar->getPicture();
    EXPECT_EQ(picture->getImageName(), c.image);
    EXPECT_FLOAT_EQ(picture->getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(picture->getScaleY(), c.scale);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(c.box.width / 2, c.box.height / 2));
  }
}

// The frame fills the whole side, 90 / 120 = 0.75, while the picture loses the inset at both
// edges: 90 - 2 * 5 = 80, over the 50 of default.png.
TEST_F(AvatarTest, FrameIsCentredAboveThePictureAndFittedWithoutInset) {
  Avatar* avatar = Avatar::create(90, "frame.png", 5);
  Sprite* frame = avatar->getFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getParent(), avatar);
  EXPECT_EQ(frame->getLocalZOrder(), 1);
  EXPECT_FLOAT_EQ(frame->getScale(), 0.75f);
  EXPECT_EQ(frame->getPosition(), engine::Vec2(45, 45));
  EXPECT_TRUE(frame->isCascadeOpacityEnabled());
  EXPECT_TRUE(avatar->isCascadeOpacityEnabled());
  avatar->setImage("default.png");
  EXPECT_FLOAT_EQ(avatar->getPicture()->getScale(), 80.0f / 50);
}

TEST_F(AvatarTest, ImageIsAFileElseASpriteFrameElseNothing) {
  // face.png is known only to the sprite frame cache, so no file matches and the frame is used; 50
  // / 25 gives the scale of 2.
  engine::SpriteFrameCache::getInstance().addSpriteFrame(
      engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 25, 25), false, {}, Size(25, 25)),
      "face.png");
  Avatar* avatar = Avatar::create(50, 50);
  avatar->setImage("face.png");
  EXPECT_EQ(avatar->getPicture()->getSpriteFrame()->getName(), "face.png");
  EXPECT_FLOAT_EQ(avatar->getPicture()->getScale(), 2);
  avatar->setImage("tall.png");
  EXPECT_NE(avatar->getPicture()->getTexture(), nullptr);
  EXPECT_EQ(avatar->getPicture()->getSpriteFrame(), nullptr);
  // An unknown picture leaves it empty, not showing the one before.
  avatar->setImage("nowhere.png");
  EXPECT_TRUE(avatar->getPicture()->isEmpty());
}

TEST_F(AvatarTest, ReplyForItsKeyUpdatesVersionAndPictureAnotherKeyIsIgnored) {
  Avatar* avatar = Avatar::create(64, 64);
  engine::Ref<Packet> record = user("a", "3");
  avatar->download(record.get(), "default.png");
  ASSERT_EQ(screen_.requests.size(), 1u);
  EXPECT_EQ(screen_.requests[0].listener, avatar);
  EXPECT_EQ(screen_.requests[0].key, "a");
  EXPECT_EQ(screen_.requests[0].version, "3");
  EXPECT_EQ(avatar->getKey(), "a");
  EXPECT_EQ(avatar->getPacket(), record.get());
  EXPECT_EQ(avatar->getPicture()->getImageName(), "default.png");

  // No record is open for b, so reply() would return without calling anyone. deliver() brings the
  // stray answer to the avatar itself, whose key must turn it away.
  test::FakeImageRequester::deliver(avatar, "b", "9", "/cache/b.png");
  EXPECT_EQ(avatar->getPicture()->getImageName(), "default.png");
  EXPECT_EQ(record->getString("version"), "3");

  // The new version is written into the packet, where a later download reads it. reply() also
  // closes the record of a, so the version-only answer below has to use deliver().
  screen_.reply("a", "4", "/cache/a.png");
  EXPECT_EQ(avatar->getPicture()->getImageName(), "/cache/a.png");
  EXPECT_FLOAT_EQ(avatar->getPicture()->getScale(), 1);
  EXPECT_EQ(record->getString("version"), "4");

  // A reply with only a version keeps the picture.
  test::FakeImageRequester::deliver(avatar, "a", "5", "");
  EXPECT_EQ(avatar->getPicture()->getImageName(), "/cache/a.png");
  EXPECT_EQ(record->getString("version"), "5");
}

// A bare key brings no packet to read a version from, hence "0"; download2 passes its own.
TEST_F(AvatarTest, KeyDownloadsAskForVersionZeroOrTheGivenOne) {
  Avatar* avatar = Avatar::create(64, 64);
  avatar->download("k1", "");
  avatar->download2("k2", "7", "default.png");
  ASSERT_EQ(screen_.requests.size(), 2u);
  EXPECT_EQ(screen_.requests[0].version, "0");
  EXPECT_EQ(screen_.requests[1].key, "k2");
  EXPECT_EQ(screen_.requests[1].version, "7");
  EXPECT_EQ(screen_.requests[1].fallback, "default.png");
  EXPECT_EQ(avatar->getPacket(), nullptr);
  EXPECT_EQ(screen_.cancels, (std::vector<std::string>{"k1"}));
  // Ends the wait for k2, whose record still retains the avatar. The record of k1 stays open but
  // empty after the cancel.
  screen_.reply("k2", "7", "");
}

// A row of a list hands its avatar to another player before the first player's picture arrived.
TEST_F(AvatarTest, RecycledAvatarNeverShowsThePreviousPlayersReply) {
  struct Case {
    const char* name;
    const char* secondKey;
  } cases[] = {{"another key", "b"}, {"no key at all", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<Avatar> avatar = Avatar::create(64, 64);
    int alone = avatar->referenceCount();
    engine::Ref<Packet> first = user("a", "1");
    engine::Ref<Packet> second = user(c.secondKey, "1");
    avatar->download(first.get(), "");
    EXPECT_TRUE(screen_.isWaiting(avatar.get(), "a"));

    avatar->download(second.get(), "default.png");
    // The old wait is over: the requester holds the avatar no longer for it.
    EXPECT_FALSE(screen_.isWaiting(avatar.get(), "a"));
    // With key b the avatar is retained again by the new record, so the count returns to its start
    // only in the other case.
    if (*c.secondKey == 0) {
      EXPECT_EQ(avatar->referenceCount(), alone);
    }
    EXPECT_EQ(avatar->getPicture()->getImageName(), "default.png");

    // Late replies for the first player, through the requester and straight to the avatar.
    screen_.reply("a", "2", "/cache/a.png");
    // The cancel emptied the record of a without closing it, so the reply above finds no listener.
    // This call goes round the requester and leaves only the avatar's own key to stop the picture.
    test::FakeImageRequester::deliver(avatar.get(), "a", "2", "/cache/a.png");
    EXPECT_EQ(avatar->getPicture()->getImageName(), "default.png");
    EXPECT_EQ(first->getString("version"), "1");
    EXPECT_EQ(second->getString("version"), "1");

    // Ends the wait of the first case so the avatar can be freed; in the second no record of b
    // exists and this returns at once.
    screen_.reply("b", "2", "/cache/b.png");
  }
}

// The fallback is delivered by the requesting screen, not by the avatar, so without a screen even
// default.png stays away.
TEST_F(AvatarTest, WithoutARequestingScreenADownloadOnlyKeepsTheKey) {
  screen_.detach();
  Avatar* avatar = Avatar::create(64, 64);
  avatar->download("a", "default.png");
  EXPECT_EQ(avatar->getKey(), "a");
  EXPECT_TRUE(avatar->getPicture()->isEmpty());
  EXPECT_TRUE(screen_.requests.empty());
}

// A level passed as a number is not capped: outside 1 to 7 it hides the badge. The badge is made
// for the first level that has an icon and reused from then on.
TEST_F(AvatarTest, VipBadgeShowsLevelsOfTheTableOnly) {
  Avatar* avatar = Avatar::create(120, "frame.png", 0);
  avatar->setVip(0);
  EXPECT_EQ(avatar->getVipBadge(), nullptr);

  avatar->setVip(3);
  Sprite* badge = avatar->getVipBadge();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->getParent(), avatar->getFrame());
  EXPECT_EQ(badge->getAnchorPoint(), engine::Vec2(0.5f, 0));
  EXPECT_EQ(badge->getPosition(), engine::Vec2(60, entry::scalef(-1)));
  EXPECT_FLOAT_EQ(badge->getScale(), 0.75f);
  EXPECT_EQ(badge->getImageName(), img::IMG_V3);

  struct Case {
    int level;
    const char* shown;  // null: hidden
  } cases[] = {{7, img::IMG_V7}, {0, nullptr},     {1, img::IMG_V1}, {8, nullptr},
               {-2, nullptr},    {6, img::IMG_V6}, {1000, nullptr}};
  // Shown and hidden levels alternate on one badge, so going from 0 to 1 must make it visible
  // again as well as change its image.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    avatar->setVip(c.level);
    EXPECT_EQ(avatar->getVipBadge(), badge);  // made once
    EXPECT_EQ(badge->isVisible(), c.shown != nullptr);
    if (c.shown) {
      EXPECT_EQ(badge->getImageName(), c.shown);
    }
  }

  // Without a frame there is nothing to carry a badge or a ring, so both calls leave none behind.
  Avatar* plain = Avatar::create(120, 120);
  plain->setVip(3);
  plain->setPercent(50);
  EXPECT_EQ(plain->getVipBadge(), nullptr);
  EXPECT_EQ(plain->getRing(), nullptr);
}

// viptype2 wins by being present, not by being positive: "0" beside a viptype of "4" shows
// nothing. A level from a packet is capped, so "9" becomes 7.
TEST_F(AvatarTest, VipFromTheRecordPrefersViptype2AndCapsAtSeven) {
  struct Case {
    const char* viptype2;  // null: absent
    const char* viptype;
    bool shown;
    const char* image;
  } cases[] = {
      {"2", "5", true, img::IMG_V2},     {nullptr, "5", true, img::IMG_V5},
      {"9", nullptr, true, img::IMG_V7}, {nullptr, "7", true, img::IMG_V7},
      {nullptr, nullptr, false, ""},     {"0", "4", false, ""},
      {"-1", nullptr, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.viptype2 ? c.viptype2 : "-") + "/" + (c.viptype ? c.viptype : "-"));
    Avatar* avatar = Avatar::create(120, "frame.png", 0);
    engine::Ref<Packet> record = createPacket(-1);
    if (c.viptype2) record->add("viptype2", c.viptype2);
    if (c.viptype) record->add("viptype", c.viptype);
    avatar->setVip(record.get());
    Sprite* badge = avatar->getVipBadge();
    // Either no badge or a hidden one counts as not shown.
    EXPECT_EQ(badge != nullptr && badge->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(badge->getImageName(), c.image);
    }
  }
  Avatar* avatar = Avatar::create(120, "frame.png", 0);
  avatar->setVip(static_cast<Packet*>(nullptr));
  EXPECT_EQ(avatar->getVipBadge(), nullptr);
}

TEST_F(AvatarTest, CountdownRingIsMadeOnceBehindAndOverTheFrame) {
  Avatar* avatar = Avatar::create(120, "frame.png", 0);
  avatar->setPercent(40);
  Sprite* back = avatar->getRingBackground();
  engine::ProgressTimer* ring = avatar->getRing();
  ASSERT_NE(back, nullptr);
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(back->getParent(), avatar->getFrame());
  EXPECT_EQ(ring->getParent(), avatar->getFrame());
  EXPECT_EQ(back->getLocalZOrder(), -1);
  EXPECT_EQ(back->getOpacity(), 100);
  EXPECT_EQ(back->getColor(), engine::Color3::black());
  EXPECT_EQ(back->getImageName(), img::IMG_GAME_BG_AVATA_TIME_TRANG);
  EXPECT_EQ(back->getPosition(), engine::Vec2(60, 60));
  EXPECT_EQ(ring->getPosition(), engine::Vec2(60, 60));
  EXPECT_EQ(ring->getType(), engine::ProgressTimer::Type::kRadial);
  EXPECT_TRUE(ring->isReverseDirection());
  EXPECT_EQ(ring->getSprite()->getColor(), engine::Color3(255, 255, 0));
  EXPECT_FLOAT_EQ(ring->getPercentage(), 40);

  // Hidden by hand to show that a later setPercent brings the existing background back and does
  // not only move the ring.
  back->setVisible(false);
  avatar->setPercent(75);
  EXPECT_EQ(avatar->getRing(), ring);
  EXPECT_EQ(avatar->getRingBackground(), back);
  EXPECT_TRUE(back->isVisible());
  EXPECT_FLOAT_EQ(ring->getPercentage(), 75);
}

// Touches are fed to the parent, which must pass them to the avatar registered with it. A box of
// 100 centred at (200, 200) spans 150 to 250 on both axes, so (240, 170) is inside and (300, 300)
// is not.
TEST_F(AvatarTest, TapOnTheAvatarClicksWithThePressTint) {
  engine::Ref<TouchControl> row = TouchControl::create();
  Avatar* avatar = Avatar::create(100, "frame.png", 0);
  avatar->setPosition(200, 200);
  row->addTouchAndChild(avatar, 0);
  int clicks = 0;
  avatar->setOnClick([&] { ++clicks; });
  EXPECT_TRUE(avatar->getHasEffect());

  engine::Ref<engine::Touch> touch = engine::Ref<engine::Touch>::adopt(
      new engine::Touch(0, engine::Vec2(), engine::Vec2(240, 170)));
  ASSERT_TRUE(row->onTouchBegan(touch.get()));
  EXPECT_EQ(avatar->getColor(), engine::Color3::gray());
  row->onTouchEnded(touch.get());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(avatar->getColor(), engine::Color3::white());
  // Colour reaches the frame through the cascade.
  EXPECT_TRUE(avatar->isCascadeColorEnabled());
  EXPECT_TRUE(avatar->getFrame()->isCascadeColorEnabled());

  engine::Ref<engine::Touch> away = engine::Ref<engine::Touch>::adopt(
      new engine::Touch(1, engine::Vec2(), engine::Vec2(300, 300)));
  EXPECT_FALSE(row->onTouchBegan(away.get()));
}

TEST_F(AvatarTest, RecordIsHeldUntilReplacedOrTheAvatarGoes) {
  engine::Ref<Packet> a = createPacket(-1);
  engine::Ref<Packet> b = createPacket(-1);
  // Drops the references the pool holds from creation, leaving those of the Refs and the avatar to
  // be counted.
  engine::AutoreleasePool::current().drain();
  {
    engine::Ref<Avatar> avatar = Avatar::create(64, 64);
    avatar->setPacket(a.get());
    // Setting the held packet again must leave its count at 2, one for the Ref and one for the
    // avatar.
    avatar->setPacket(a.get());
    EXPECT_EQ(a->referenceCount(), 2);
    avatar->setPacket(b.get());
    EXPECT_EQ(a->referenceCount(), 1);
    EXPECT_EQ(b->referenceCount(), 2);
  }
  // The pool also holds the avatar from create(), so only this drain destroys it and gives back
  // its reference to b.
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(b->referenceCount(), 1);
}

}  // namespace
