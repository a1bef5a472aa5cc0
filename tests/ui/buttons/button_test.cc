/*
 * Drives simulated touches and frames through a started test screen and checks how buttons answer
 * with press state, colour, scale, clicks and sounds. A touch goes from the input to the screen,
 * then to the button under it, and a completed click comes back as "click <code>" in the screen's
 * record. Reading the clicks or the sounds also empties that record, so an expectation sees only
 * what came since the last read. Time passes only when a test steps the frames, which keeps delays
 * and animations repeatable.
 */
#include "ui/buttons/button_interface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message/packet.h"
#include "engine/audio/audio.h"
#include "engine/resources/image_info.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "tests/ui/ui_env.h"
#include "ui/buttons/base_button.h"
#include "ui/buttons/frame_button.h"
#include "ui/buttons/node_button.h"
#include "ui/buttons/notify_button.h"
#include "ui/buttons/selectable_button.h"
#include "ui/buttons/text_button.h"

namespace {

using engine::Color3;
using engine::Size;
using engine::Vec2;
using Strings = std::vector<std::string>;

// The tint of a button that is pressed or disabled. It multiplies the colours below it, so a full
// 255 channel shows as 166.
constexpr Color3 kGrey{166, 166, 166};
constexpr Color3 kWhite{255, 255, 255};

class ButtonTest : public uitest::UiTest {
 protected:
  // The image size is registered before a test creates a button, which is what makes "btn.png" a
  // 100 x 60 sprite. The closing take() throws away what starting the screen recorded, so a test
  // begins with an empty list.
  void SetUp() override {
    UiTest::SetUp();
    enableClickSound();
    engine::ImageRegistry::getInstance().add("btn.png", Size(100, 60));
    screen_ = startScreen();
    screen_->take();
  }
  // Undoes SetUp() in reverse: the screen is left while the base environment still stands.
  void TearDown() override {
    leaveScreen(screen_);
    UiTest::TearDown();
  }
  // A 100 x 60 sprite button centred at (200, 200), wired to the screen with `code`.
  BaseButton* button(int code = 5) {
    BaseButton* b = BaseButton::create("btn.png", false);
    b->setPosition(centre_);
    b->setOnClick(screen_, code);
    // Adds the button both as a child node and as a receiver of touches. A button that is only a
    // child would be drawn but not offered the taps.
    screen_->addTouchAndChild(b, 1);
    return b;
  }
  Strings clicks() { return screen_->take(); }
  // Copies the effects out before clearing the recorder, so a second call returns only the sounds
  // played after the first.
  Strings sounds() {
    Strings played = engine::Audio::getInstance().playedEffects();
    engine::Audio::getInstance().clearCalls();
    return played;
  }

  uitest::TestScreen* screen_ = nullptr;
  const Vec2 centre_{200, 200};
  const Vec2 outside_{600, 600};
};

// The touch moves to (230, 210), within x 150..250 and y 170..230, so the press survives the move
// and the release counts as a click.
TEST_F(ButtonTest, PressAndReleaseInsideClicksOnceWithTheClickSound) {
  BaseButton* b = button();
  input_.touchDownAt(centre_);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(b->getColor(), kGrey);
  input_.touchMoveTo(centre_ + Vec2(30, 10));  // still inside
  frames_.step();
  input_.touchUpAt(centre_ + Vec2(30, 10));
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(b->getColor(), kWhite);
  EXPECT_EQ(clicks(), Strings{"click 5"});
  EXPECT_EQ(sounds(), Strings{"click.ogg"});
}

TEST_F(ButtonTest, APressThatLeavesTheBoxNeverClicks) {
  BaseButton* b = button();
  input_.touchDownAt(centre_);
  input_.touchMoveTo(outside_);
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(b->getColor(), kWhite);
  input_.touchMoveTo(centre_);  // coming back does not re-arm the press
  EXPECT_FALSE(b->isPressed());
  // The release point lies inside the box, so only the earlier departure can account for the
  // missing click and the missing sound.
  input_.touchUpAt(centre_);
  EXPECT_TRUE(clicks().empty());
  EXPECT_TRUE(sounds().empty());
  // The next press is a new one.
  input_.tapAt(centre_);
  EXPECT_EQ(clicks(), Strings{"click 5"});
}

TEST_F(ButtonTest, ASecondClickInsideTheDebounceIsDroppedSilently) {
  BaseButton* b = button();
  // Clicks closer together than half a second count as one. No frame runs between the two taps
  // below, so the second arrives with no time passed.
  b->setDelay(0.5f);
  input_.tapAt(centre_);
  input_.tapAt(centre_);
  EXPECT_EQ(clicks(), Strings{"click 5"});
  EXPECT_EQ(sounds(), Strings{"click.ogg"});
  // Lets the whole delay pass in simulated time, after which a tap is accepted with its sound
  // again.
  frames_.runFor(0.5f);
  input_.tapAt(centre_);
  EXPECT_EQ(clicks(), Strings{"click 5"});
  EXPECT_EQ(sounds(), Strings{"click.ogg"});
}

// Runs the short and the long hold through the same steps. The short one fires on the first frame
// after the touch-down. The long one stays quiet for 58 frames and must have fired by frame 61, a
// window that leaves room for rounding in the summed frame times.
TEST_F(ButtonTest, TheLongPressFiresOnTheFrameAfterTheHoldTime) {
  struct Case {
    bool longDuration;
    int quietFrames;  // frames after the touch-down without the effect
    int firedBy;      // frames after the touch-down by which it has fired
  };
  for (const Case& c : {Case{false, 0, 1}, Case{true, 58, 61}}) {
    SCOPED_TRACE(c.longDuration);
    BaseButton* b = button();
    int fired = 0;
    b->setLongDuration(c.longDuration);
    // The callback refers to the counter and the button of this pass, so the button is taken off
    // the screen before the pass ends.
    b->setEffectLongPress([&](engine::Node* node) {
      EXPECT_EQ(node, b);
      ++fired;
    });
    input_.touchDownAt(centre_);
    EXPECT_EQ(fired, 0);  // never in the frame of the touch-down
    frames_.step(c.quietFrames);
    EXPECT_EQ(fired, 0);
    // Steps only the rest of the window: 61 - 58 = 3 frames for the long hold, 1 - 0 = 1 for the
    // short one.
    frames_.step(c.firedBy - c.quietFrames);
    EXPECT_EQ(fired, 1);
    input_.touchUpAt(centre_);  // the release still clicks
    EXPECT_EQ(clicks(), Strings{"click 5"});
    // Ninety more frames exceed the longest hold, so an effect that repeated or restarted after
    // the release would show up as a second count.
    frames_.step(90);
    EXPECT_EQ(fired, 1);
    // The next pass puts its button on the same spot. With this one still there, two buttons would
    // compete for the touch.
    b->removeFromParent();
  }
  // Leaving the box cancels a pending long press.
  BaseButton* b = button();
  int fired = 0;
  b->setEffectLongPress([&](engine::Node*) { ++fired; });
  input_.touchDownAt(centre_);
  // The 30 frames here and the 60 after the move add up to 90, more than the 61 the long hold can
  // take, so a press still being timed would have fired by the end.
  frames_.step(30);
  input_.touchMoveTo(outside_);
  frames_.step(60);
  input_.touchUpAt(outside_);
  EXPECT_EQ(fired, 0);
}

// Disabled and pressed buttons share the same grey, so the colour alone cannot tell them apart and
// isPressed() is checked as well.
TEST_F(ButtonTest, ADisabledButtonLooksGreyAndRefusesTouches) {
  BaseButton* b = button();
  b->setEnable(false);
  EXPECT_EQ(b->getColor(), kGrey);
  input_.tapAt(centre_);
  EXPECT_TRUE(clicks().empty());
  EXPECT_FALSE(b->isPressed());
  b->setEnable(true);
  EXPECT_EQ(b->getColor(), kWhite);
  input_.tapAt(centre_);
  EXPECT_EQ(clicks(), Strings{"click 5"});

  // Disabled while pressed: the release clicks nothing.
  input_.touchDownAt(centre_);
  // Disabling in the middle of a touch has to drop the press already begun, not merely refuse the
  // next touch-down.
  b->setEnable(false);
  input_.touchUpAt(centre_);
  EXPECT_TRUE(clicks().empty());
}

TEST_F(ButtonTest, EffectsTargetsAndSoundAreIndependent) {
  // No effect: no tint, but the click and its sound.
  BaseButton* plain = button(7);
  // Switches off the visual reaction only. The click path and its sound do not depend on it.
  plain->setHasEffect(false);
  input_.touchDownAt(centre_);
  EXPECT_EQ(plain->getColor(), kWhite);
  input_.touchUpAt(centre_);
  EXPECT_EQ(clicks(), Strings{"click 7"});
  EXPECT_EQ(sounds(), Strings{"click.ogg"});
  // Frees the spot for the next button, which stands at the same centre.
  plain->removeFromParent();

  // Neither target nor function: silent.
  BaseButton* idle = BaseButton::create("btn.png", false);
  idle->setPosition(centre_);
  screen_->addTouchAndChild(idle, 1);
  input_.tapAt(centre_);
  // The silence comes from having nobody to tell, not from a missed touch: the same button on the
  // same spot reaches its function below.
  EXPECT_TRUE(sounds().empty());

  // Sound switched off for the button.
  Strings calls;
  idle->setOnClick([&] { calls.push_back("function"); });
  idle->setEnableSound(false);
  input_.tapAt(centre_);
  EXPECT_EQ(calls, Strings{"function"});
  EXPECT_TRUE(sounds().empty());
}

// Receives clicks through the member function form of setOnClick(). It derives from engine::Object
// so that a Ref can hold it.
struct Owner : engine::Object {
  bool init() { return true; }
  void onButton(ITouchable* source) {
    calls.push_back("method " + std::to_string(source->getCode()));
  }
  Strings calls;
};

TEST_F(ButtonTest, TheTargetRunsBeforeTheClickFunctionWithTheButtonsCodeAndData) {
  engine::Ref<Owner> owner = engine::createAutoreleased<Owner>();
  engine::Ref<Packet> payload = createPacket(42);
  BaseButton* b = button();
  // Takes the place of the screen that button() had set as target, and replaces code 5 by 9.
  b->setOnClick(owner.get(), &Owner::onButton, 9, payload.get());
  // The function has a slot of its own beside the target, so setting it leaves the target in
  // place. One tap calls both, and the shared list records their order.
  b->setOnClick([&] { owner->calls.push_back("function"); });
  input_.tapAt(centre_);
  EXPECT_EQ(owner->calls, (Strings{"method 9", "function"}));
  EXPECT_EQ(b->getData(), payload.get());
  EXPECT_TRUE(clicks().empty());  // the screen is no longer the target
}

TEST_F(ButtonTest, PaddingGrowsTheTouchBox) {
  BaseButton* b = button();  // left edge at x = 150
  // The arguments are left, top, right and bottom. The touch box becomes x 140..260 with y still
  // 170..230, so 141 and 259 hit while 139 and y 231 miss.
  b->setPadding(10, 0, 10, 0);
  struct Case {
    Vec2 at;
    bool clicks;
  };
  const Case cases[] = {
      {{141, 200}, true},   // 9 left of the sprite
      {{139, 200}, false},  // 11 left
      {{259, 200}, true},   // 9 right
      {{200, 231}, false},  // no padding at the top
  };
  for (const Case& c : cases) {
    input_.tapAt(c.at);
    EXPECT_EQ(clicks().size(), c.clicks ? 1u : 0u) << c.at.x << "," << c.at.y;
  }
}

TEST_F(ButtonTest, PaddingOnEachSideAndAsASize) {
  // The sprite covers x 150..250, y 170..230.
  struct Case {
    const char* name;
    // A plain function pointer is enough, because lambdas without captures convert to it.
    void (*pad)(BaseButton*);
    Vec2 at;
    bool clicks;
  };
  // With 5 at the top and 20 at the bottom, y reaches from 150 to 235, which also shows which
  // argument belongs to which side.
  auto sides = [](BaseButton* b) { b->setPadding(0, 5, 0, 20); };
  // The width goes to the left and right, the height to the top and bottom: x 140..260 and y
  // 166..234.
  auto size = [](BaseButton* b) { b->setPadding(Size(10, 4)); };
  // Eight on every side gives x 142..258 and y 162..238, so the corner (143, 163) is in and (141,
  // 161) is out.
  auto all = [](BaseButton* b) { b->setPadding(8); };
  const Case cases[] = {
      {"top grows by top", sides, {200, 234}, true},
      {"beyond the top", sides, {200, 236}, false},
      {"bottom grows by bottom", sides, {200, 151}, true},
      {"beyond the bottom", sides, {200, 149}, false},
      {"no padding on the left", sides, {148, 200}, false},
      {"size: width on the left", size, {141, 200}, true},
      {"size: width on the right", size, {259, 200}, true},
      {"size: height at the top", size, {200, 233}, true},
      {"size: height at the bottom", size, {200, 167}, true},
      {"size: beyond the height", size, {200, 235}, false},
      {"all: corner inside", all, {143, 163}, true},
      {"all: corner outside", all, {141, 161}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new button for each case keeps the padding of one case from adding to the next.
    BaseButton* b = button();
    c.pad(b);
    input_.tapAt(c.at);
    EXPECT_EQ(clicks().size(), c.clicks ? 1u : 0u);
    b->removeFromParent();
  }
}

TEST_F(ButtonTest, CancelEndsThePressWithoutAClick) {
  BaseButton* b = button();
  int fired = 0;
  b->setEffectLongPress([&](engine::Node*) { ++fired; });
  input_.touchDownAt(centre_);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(b->getColor(), kGrey);
  // Ends the press from code while the finger is still down. The button takes the same moved-out
  // state as when a touch leaves its box, so the release that follows is ignored.
  b->cancel();
  EXPECT_FALSE(b->isPressed());
  EXPECT_TRUE(b->isMovedOut());
  EXPECT_EQ(b->getColor(), kWhite);
  // Well past the long hold of about 60 frames, so a timer left running would have fired.
  frames_.runFor(1.5f);
  EXPECT_EQ(fired, 0);  // the pending long press went with it
  input_.touchUpAt(centre_);
  EXPECT_TRUE(clicks().empty());
  // The next touch-down presses again.
  input_.tapAt(centre_);
  EXPECT_EQ(clicks(), Strings{"click 5"});
}

TEST_F(ButtonTest, ScaleEffectsPressToNinetyPercent) {
  BaseButton* b = button();
  // Replaces the grey tint by an animation of the scale, so results are read only after frames
  // have run.
  b->switchToScale();
  input_.touchDownAt(centre_);
  frames_.runFor(0.2f);
  EXPECT_FLOAT_EQ(b->getScale(), 0.9f);
  EXPECT_EQ(b->getColor(), kWhite);  // scale replaces the tint
  input_.touchUpAt(centre_);
  frames_.runFor(0.2f);
  EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
  input_.touchDownAt(centre_);
  // Stops part of the way into the press animation, so that disabling meets a scale still in
  // motion.
  frames_.step(3);
  b->setEnable(false);
  // Read before another frame runs: disabling must put the full scale back at once. The check
  // after 0.2 s then makes sure no leftover animation pulls it away again.
  EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
  frames_.runFor(0.2f);
  EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
  input_.touchUpAt(centre_);
}

TEST_F(ButtonTest, AClickHandlerMayRemoveTheButtonItBelongsTo) {
  BaseButton* b = button();
  // Taking the button off its parent can destroy it while its own click is being handled. From
  // here on the test asks only the screen and does not touch b. The screen still gets "click 5",
  // as the target set by button() runs before the function.
  b->setOnClick([&] { b->removeFromParent(); });  // the last reference goes
  input_.tapAt(centre_);
  EXPECT_EQ(clicks(), Strings{"click 5"});
  EXPECT_TRUE(screen_->getTouchChildren().empty());
  input_.tapAt(centre_);
  EXPECT_TRUE(clicks().empty());
}

TEST_F(ButtonTest, AClickHandlerMayRebuildTheRowItSitsIn) {
  auto* list = TouchControl::create();
  screen_->addTouchAndChild(list, 1);
  int rebuilds = 0;
  // A std::function, because the handler inside has to call the builder again. Both are captured
  // by reference and must outlive the taps below.
  std::function<void()> build = [&] {
    // On a rebuild this removes the row and the item whose click is still running, two levels of
    // the tree at once.
    list->removeAllChildren();
    auto* row = TouchControl::create();
    list->addTouchAndChild(row, 1);
    BaseButton* item = BaseButton::create("btn.png", false);
    item->setPosition(centre_);
    item->setOnClick([&] {
      // Counted first, since build() takes the item owning this handler out of the tree and
      // nothing should be read from the handler afterwards.
      ++rebuilds;
      build();
    });
    row->addTouchAndChild(item, 1);
  };
  build();
  input_.tapAt(centre_);
  input_.tapAt(centre_);
  // The second tap reaches the item made by the first rebuild on the same spot, so the count goes
  // from 1 to 2.
  EXPECT_EQ(rebuilds, 2);
}

TEST_F(ButtonTest, AClickHandlerMayHideThePopupItSitsIn) {
  // Code 1 tells this button's clicks apart from those of the popup's button, which has the same
  // centre.
  BaseButton* under = button(1);  // the screen's own button below the popup
  uitest::TestPopup* popup = uitest::TestPopup::create();
  popup->show();
  BaseButton* close = BaseButton::create("btn.png", false);
  close->setPosition(centre_);
  // Hiding may free the popup together with the button being clicked. The checks that follow
  // therefore look at the screen and not at the popup.
  close->setOnClick([popup] { popup->hide(); });  // nothing else holds the popup
  popup->addTouchAndChild(close, 1);
  input_.tapAt(centre_);
  EXPECT_TRUE(clicks().empty());  // the popup took the touch
  EXPECT_TRUE(screen_->getPopups().empty());
  // No frame has run since hide(), so the popup must stop taking touches immediately for this tap
  // to reach the button below.
  input_.tapAt(centre_);
  EXPECT_EQ(clicks(), Strings{"click 1"});
  EXPECT_EQ(under->getParent(), screen_);
}

// Adds four named sprite frames for buttons that change their image with their state.
class FrameButtonTest : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    engine::Texture* sheet = engine::TextureCache::getInstance().addImage("btn.png");
    for (const char* name : {"n", "p", "d", "s"}) {
      // The four frames cut the same 80 x 40 area from one sheet, so only their names tell them
      // apart.
      engine::Ref<engine::SpriteFrame> frame = engine::SpriteFrame::create(
          sheet, engine::Rect(0, 0, 80, 40), false, Vec2(), Size(80, 40));
      engine::SpriteFrameCache::getInstance().addSpriteFrame(frame.get(), name);
    }
  }
  // Gives an empty name for a sprite without a frame, so a wrong image fails the comparison
  // instead of following a null pointer.
  static std::string shown(const engine::Sprite* sprite) {
    return sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
  }
};

TEST_F(FrameButtonTest, FrameButtonsShowOneImagePerStateAndNoTint) {
  // The names are the normal, pressed and disabled images, looked up as sprite frames. A press
  // swaps the image, which is why the colour has to stay white.
  FrameButton* b = FrameButton::create("n", "p", true, "d");
  b->setPosition(centre_);
  b->setOnClick(screen_, 3);
  screen_->addTouchAndChild(b, 1);
  EXPECT_EQ(shown(b), "n");
  input_.touchDownAt(centre_);
  EXPECT_EQ(shown(b), "p");
  EXPECT_EQ(b->getColor(), kWhite);
  input_.touchUpAt(centre_);
  EXPECT_EQ(shown(b), "n");
  b->setEnable(false);
  EXPECT_EQ(shown(b), "d");
  EXPECT_EQ(clicks(), Strings{"click 3"});

  // Without a disabled image the sprite keeps what it shows.
  FrameButton* two = FrameButton::create("n", "p", true);
  // Works on a button that was not added to a screen, as the change of image needs no parent.
  two->setEnable(false);
  EXPECT_EQ(shown(two), "n");
  EXPECT_EQ(two->getDisableFrame(), nullptr);
}

TEST_F(FrameButtonTest, SelectableButtonsToggleTheirImage) {
  SelectableButton* tab = SelectableButton::create("n", "s", true);
  EXPECT_FALSE(tab->isSelected());
  EXPECT_EQ(shown(tab), "n");
  // The image follows the selected flag directly, with no touch involved, and goes back when the
  // flag is cleared.
  tab->setSelected(true);
  EXPECT_EQ(shown(tab), "s");
  tab->setSelected(false);
  EXPECT_EQ(shown(tab), "n");
  EXPECT_TRUE(tab->getHasEffect());
}

TEST_F(ButtonTest, TextButtonsCentreTheirLabelAndOwnAPacket) {
  engine::ImageRegistry::getInstance().add("panel.png", Size(30, 30));
  TextButton* b = TextButton::create("OK", "panel.png", 180, 70, "fonts/f.ttf", 0xFF0000, 24);
  EXPECT_EQ(b->getContentSize(), Size(180, 70));
  EXPECT_EQ(b->getLabel()->getString(), "OK");
  // Half of 180 x 70, the centre of the button in its own coordinates.
  EXPECT_EQ(b->getLabel()->getPosition(), Vec2(90, 35));
  EXPECT_EQ(b->getLabel()->getColor(), (Color3{255, 0, 0}));
  ASSERT_NE(b->getBackground(), nullptr);
  EXPECT_EQ(b->getBackground()->getContentSize(), Size(180, 70));
  // A negative order draws the background behind the label.
  EXPECT_EQ(b->getBackground()->getLocalZOrder(), -1);
  ASSERT_NE(b->getPacket(), nullptr);
  EXPECT_EQ(b->getPacket()->getName(), -1);
  b->setPacket(createPacket(77));
  EXPECT_EQ(b->getPacket()->getName(), 77);
  EXPECT_EQ(TextButton::create("x", "", 10, 10, "f", 0, 10)->getBackground(), nullptr);

  // The tint cascades to the label while pressed.
  b->setPosition(centre_);
  b->setOnClick(screen_, 1);
  screen_->addTouchAndChild(b, 1);
  input_.touchDownAt(centre_);
  // The label's own colour stays (255, 0, 0). What it displays is multiplied by its parent's grey:
  // 255 * 166 / 255 = 166, and the zero channels stay zero.
  EXPECT_EQ(b->getLabel()->getDisplayedColor(), (Color3{166, 0, 0}));
  input_.touchUpAt(centre_);
  EXPECT_EQ(clicks(), Strings{"click 1"});
}

TEST_F(ButtonTest, NotifyButtonsFitTheirText) {
  engine::ImageRegistry::getInstance().add("icon.png", Size(20, 20));
  // With -1 as the width the button fits its text: the label's width plus 50, but at least 105.
  // The height is taken as given.
  NotifyButton* b =
      NotifyButton::create("Messages and more", 0xFFFFFF, "btn.png", "icon.png", -1, 50, 20);
  float labelWidth = b->getLabel()->getContentSize().width;
  EXPECT_FLOAT_EQ(b->getContentSize().width, std::max(labelWidth + 50, 105.0f));
  EXPECT_FLOAT_EQ(b->getContentSize().height, 50);
  EXPECT_EQ(b->getBackground()->getContentSize(), b->getContentSize());
  EXPECT_EQ(b->getIcon()->getContentSize(), Size(20, 20));
  b->changeData("Hi", 0x00FF00, "btn.png", "icon.png", 40);
  // Two letters plus 50 stay below the minimum, so the width falls back to 105 and the label moves
  // to its middle, 105 / 2 = 52.5.
  EXPECT_FLOAT_EQ(b->getContentSize().width, 105);
  EXPECT_EQ(b->getLabel()->getPosition(), Vec2(52.5f, 25));
  EXPECT_EQ(b->getLabel()->getColor(), (Color3{0, 255, 0}));
  NotifyButton* empty = NotifyButton::create("", 0, "", "", 300, 40, 20);
  EXPECT_TRUE(empty->getLabel()->getString().empty());
  EXPECT_TRUE(empty->isCascadeOpacityEnabled());
}

TEST_F(ButtonTest, MissingImagesGiveEmptySprites) {
  EXPECT_TRUE(BaseButton::create("", false)->isEmpty());
  // A name that cannot be found must still produce a button, since isEmpty() is called on the
  // result without a null check.
  EXPECT_TRUE(BaseButton::create("nowhere.png", false)->isEmpty());
  EXPECT_TRUE(BaseButton::create("nowhere", true)->isEmpty());
  NodeButton* node = NodeButton::create();
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // The node has no picture of its own to tint, so its colour has to pass on to its children to be
  // seen.
  EXPECT_TRUE(node->isCascadeColorEnabled());
}

}  // namespace
