/*
 * Checks PopupContainer, the dialog base that builds a backdrop, a frame, a button row and
 * decorations, through a minimal subclass whose only input is a fixed frame size. The fixture
 * registers the images, then puts a click-logging screen in place for popups to attach to. Tests
 * either call updateContent() and read positions directly, or show the popup and step frames so
 * that its opening animation can finish before touches are sent. Clicks are followed from the
 * confirm handler to the popup's own cancel handling and on to the screen's log.
 */
#include "ui/popup/popup_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/entry/scale.h"
#include "core/message/packet.h"
#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/ui_env.h"
#include "ui/buttons/base_button.h"
#include "ui/buttons/text_button.h"
#include "ui/popup/popup_images.h"

namespace {

using engine::Size;
using engine::Vec2;
namespace img = entry::ImageName;

// The smallest concrete dialog: a frame of a fixed size.
class SizedPopup : public PopupContainer {
 public:
  static SizedPopup* create(Size size = Size(600, 400)) {
    // Setting the size after construction is early enough, because getPreferSize() is not asked
    // until the first layout.
    auto* popup = engine::createAutoreleased<SizedPopup>();
    if (popup) popup->size_ = size;
    return popup;
  }
  Size getPreferSize() override {
    ++layouts;
    return size_;
  }
  // Counts calls of getPreferSize(). A layout pass asks once, so this tells whether
  // updateContent() did any work or skipped a clean layout.
  int layouts = 0;

 private:
  Size size_;
};

// A screen that writes down the clicks that reach it: "click <code>".
class ClickScreen : public uitest::TestScreen {
 public:
  static ClickScreen* create() { return engine::createAutoreleased<ClickScreen>(); }
  // Writes into the log that take() empties, so an empty take() proves that no click got past the
  // popup.
  void globalClick(ITouchable* source) override {
    log.push_back("click " + std::to_string(source->getCode()));
  }
};

}  // namespace

VEXMORA_REGISTER_UI(kPopup, SizedPopup, [] {
  auto* popup = SizedPopup::create();
  popup->addButton("", "OK", -803, 0);
  popup->setClose(true);
  return popup;
});

namespace {

// Runs each test on a ClickScreen, built by hand because the tests need its click log. Images must
// be registered before a test creates its popup, since the backdrop and frame are built on
// creation.
class PopupContainerTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto& images = engine::ImageRegistry::getInstance();
    images.add(img::IMG_GLOBALBG, Size(16, 16));
    images.add(img::IMG_THONGBAO_BG_POPUP, Size(90, 90));
    images.add(img::IMG_THONGBAO_BG_LIGHT, Size(300, 40));
    images.add(img::IMG_THONGBAO_LIGHT, Size(200, 20));
    // The close button is a frame of the popup sheet.
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 40, 40), false, {}, Size(40, 40)),
        img::IMG_THONG_BAO_DONG);
    screen_ = ClickScreen::create();
    auto* scene = engine::Scene::create();
    scene->addChild(screen_);
    // The popup attaches to the manager's current screen, so that has to be set as well as the
    // director's scene. The step lets the scene start, and take() then drops whatever starting
    // logged.
    env_.manager().setScreen(screen_);
    engine::Director::getInstance().replaceScene(scene);
    frames_.step();
    screen_->take();
  }
  void TearDown() override {
    leaveScreen(screen_);
    UiTest::TearDown();
  }
  // Shows the popup and lets its opening run out.
  void open(PopupContainer* popup) {
    popup->show();
    // The extra 0.05 s carries the animation past its last step, so taps meet the widgets at their
    // final scale.
    frames_.runFor(popup->getShowTime() + 0.05f);
  }
  Vec2 centre() const {
    Size visible = engine::Director::getInstance().getVisibleSize();
    return Vec2(visible.width / 2, visible.height / 2);
  }

  ClickScreen* screen_ = nullptr;
};

TEST_F(PopupContainerTest, BuildsBackdropFrameAndContentAtTheVisibleCentre) {
  SizedPopup* popup = SizedPopup::create();
  EXPECT_EQ(popup->getPosition(), centre());
  EXPECT_FLOAT_EQ(popup->getHideDelay(), 0);
  EXPECT_TRUE(popup->usesPlist(PopupContainer::kSheet));
  EXPECT_FLOAT_EQ(popup->getButtonWidth(), entry::scalef(240));
  EXPECT_FLOAT_EQ(popup->getButtonGap(), entry::scalef(25));

  engine::NineSliceSprite* dimmer = popup->getDimmer();
  // The backdrop hangs on the popup but the frame on the content node, so springing the content
  // leaves the backdrop at full size.
  EXPECT_EQ(dimmer->getParent(), popup);
  EXPECT_EQ(dimmer->getLocalZOrder(), -1);
  EXPECT_EQ(dimmer->getContentSize(), engine::Director::getInstance().getVisibleSize());
  EXPECT_EQ(dimmer->getColor(), engine::Color3::black());
  EXPECT_EQ(dimmer->getImageName(), img::IMG_GLOBALBG);
  EXPECT_EQ(popup->getFrame()->getParent(), popup->getContent());
  EXPECT_EQ(popup->getFrame()->getLocalZOrder(), -2);
  EXPECT_EQ(popup->getFrame()->getImageName(), img::IMG_THONGBAO_BG_POPUP);
  // Creation leaves the layout pending, so size, buttons and decorations can still be set before
  // the first show.
  EXPECT_TRUE(popup->isLayoutDirty());
}

TEST_F(PopupContainerTest, OpensWithASpringWhileTheBackdropFadesIn) {
  SizedPopup* popup = SizedPopup::create();
  popup->show();
  // No frame has been stepped yet: show() itself lays out and sets the starting values of the
  // animation, scale 0.7 and opacity 0.
  EXPECT_EQ(popup->getFrameSize(), Size(600, 400));
  EXPECT_EQ(popup->getFrame()->getContentSize(), Size(600, 400));
  EXPECT_FALSE(popup->isLayoutDirty());
  EXPECT_FLOAT_EQ(popup->getContent()->getScale(), 0.7f);
  EXPECT_EQ(popup->getDimmer()->getOpacity(), 0);
  // The backdrop covers the visible area wherever the popup stands.
  EXPECT_EQ(popup->getDimmer()->convertToWorldSpaceAR(Vec2()), centre());

  // The peak is sampled on every frame because the final scale of 1 would not reveal an overshoot.
  float largest = 0;
  for (int frames = 0; frames < 30; ++frames) {
    frames_.step();
    largest = std::max(largest, popup->getContent()->getScale());
  }
  EXPECT_GT(largest, 1.0f);  // the back-out ease overshoots, then settles
  EXPECT_FLOAT_EQ(popup->getContent()->getScale(), 1.0f);
  EXPECT_EQ(popup->getDimmer()->getOpacity(), popup->getDimmerOpacity());
  EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);

  // Without content animation the popup itself springs.
  SizedPopup* whole = SizedPopup::create();
  // Has to be set before show(), which picks the node to scale.
  whole->setAnimateContent(false);
  whole->show();
  EXPECT_FLOAT_EQ(whole->getScale(), 0.7f);
  EXPECT_FLOAT_EQ(whole->getContent()->getScale(), 1.0f);
  frames_.runFor(whole->getShowTime() + 0.05f);
  EXPECT_FLOAT_EQ(whole->getScale(), 1.0f);
}

TEST_F(PopupContainerTest, ButtonRowIsOrderedByTagAndSitsOnTheFrameBottom) {
  // Tags are listed in the order of adding, xs from left to right. Two buttons of 240 with a gap
  // of 25 have centres 265 apart, hence -132.5 and 132.5. With tags {2, 1} the button added second
  // ends up on the left.
  struct Case {
    const char* name;
    std::vector<int> tags;
    bool low;
    std::vector<float> xs;  // by tag order
  } cases[] = {
      {"one button, centred", {5}, true, {0}},
      {"two, sorted by tag", {2, 1}, true, {-(240 + 25) / 2.0f, (240 + 25) / 2.0f}},
      {"two, high row", {-1, -1}, false, {-(240 + 25) / 2.0f, (240 + 25) / 2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SizedPopup* popup = SizedPopup::create();
    popup->setButtonsLow(c.low);
    std::vector<TextButton*> made;
    for (size_t i = 0; i < c.tags.size(); ++i) {
      made.push_back(popup->addButton("", "B" + std::to_string(i), 10 + int(i), c.tags[i]));
    }
    // Order and positions are read only after this layout pass.
    popup->updateContent();
    const auto& row = popup->getButtons();
    ASSERT_EQ(row.size(), c.tags.size());
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) {
        EXPECT_LE(row[i - 1]->getTag(), row[i]->getTag());
      }
      EXPECT_FLOAT_EQ(row[i]->getPositionX(), entry::scalef(c.xs[i]));
      // Content coordinates start at the frame's centre, so the bottom of the 400 high frame is at
      // -200. The row's centre lies 20 scaled units above it when low and 85 when high.
      EXPECT_FLOAT_EQ(row[i]->getPositionY(), -200 + entry::scalef(c.low ? 20 : 85));
      EXPECT_EQ(row[i]->getParent(), popup->getContent());
      EXPECT_TRUE(popup->isRegistered(row[i]));
      EXPECT_EQ(row[i]->getContentSize(), Size(entry::scalef(240), entry::scalef(81)));
    }
    if (c.tags.size() == 2) {
      // Equal tags keep the order they were added in.
      if (c.tags[0] == c.tags[1]) {
        EXPECT_EQ(row[0], made[0]);
      }
      // A row holds at most two buttons. A third add creates nothing and returns the last one in
      // the row, which for tags {2, 1} is the button added first.
      EXPECT_EQ(popup->addButton("", "third", 99, 0), row[1]);
      EXPECT_EQ(popup->getButtons().size(), 2u);
    }
    popup->clearButton();
    EXPECT_TRUE(popup->getButtons().empty());
    for (TextButton* button : made) {
      EXPECT_FALSE(popup->isRegistered(button));
      EXPECT_EQ(button->getParent(), nullptr);
    }
    EXPECT_TRUE(popup->isLayoutDirty());
  }
}

TEST_F(PopupContainerTest, DecorationsFollowTheFrameSize) {
  SizedPopup* popup = SizedPopup::create(Size(500, 300));
  popup->setClose(true);
  popup->setLight(true);
  popup->setDot(true);
  popup->updateContent();
  BaseButton* close = popup->getCloseButton();
  ASSERT_NE(close, nullptr);
  // Half of the 500 by 300 frame puts its top right corner at (250, 150), and the button's
  // position is inset from there. The light hangs by its top edge from just below the frame's top.
  EXPECT_EQ(close->getPosition(), Vec2(250 - entry::scalef(15), 150 - entry::scalef(10)));
  EXPECT_EQ(popup->getLight()->getPosition(), Vec2(0, 150 - entry::scalef(8)));
  EXPECT_EQ(popup->getLight()->getAnchorPoint(), Vec2(0.5f, 1));
  EXPECT_EQ(popup->getLight()->getLocalZOrder(), -1);
  EXPECT_EQ(popup->getDot()->getLocalZOrder(), 10);
  EXPECT_EQ(popup->getDot()->getImageName(), img::IMG_THONGBAO_LIGHT);

  // Switching a decoration off only hides its node, so the pointer in close stays usable and
  // switching on again reuses it.
  popup->setLight(false);
  popup->setClose(false);
  EXPECT_FALSE(popup->getLight()->isVisible());
  EXPECT_FALSE(close->isVisible());
  popup->setClose(true);
  EXPECT_EQ(popup->getCloseButton(), close);  // made once
  EXPECT_TRUE(close->isVisible());
}

TEST_F(PopupContainerTest, ClicksGoToTheHandlerThenCancelHidesElseTheScreen) {
  std::vector<std::string> handled;
  bool consume = false;
  SizedPopup* popup = SizedPopup::create();
  TextButton* cancel = popup->addButton("", "Cancel", PopupContainer::kCancelCode, 0);
  TextButton* ok = popup->addButton("", "OK", -803, 1);
  // consume is captured by reference, so the test can change the handler's answer between taps.
  // True ends the click there, false passes it on.
  popup->setConfirmHandler([&](int code, ITouchable* source, BasePopup* from) {
    EXPECT_EQ(from, popup);
    handled.push_back(std::to_string(code));
    return consume;
  });
  open(popup);

  // An unconsumed code other than cancel goes on to the screen and leaves the popup open.
  input_.tapNode(*ok);
  EXPECT_EQ(handled, (std::vector<std::string>{"-803"}));
  EXPECT_EQ(screen_->take(), (std::vector<std::string>{"click -803"}));
  EXPECT_TRUE(popup->isShowing());

  consume = true;
  input_.tapNode(*cancel);
  EXPECT_TRUE(popup->isShowing());  // the handler took it
  consume = false;
  input_.tapNode(*cancel);
  EXPECT_FALSE(popup->isShowing());
  // The handler hears the cancel click both times, including the one that then hides the popup.
  // Cancel itself is not passed to the screen.
  EXPECT_EQ(handled, (std::vector<std::string>{"-803", "-802", "-802"}));
  EXPECT_TRUE(screen_->take().empty());
}

TEST_F(PopupContainerTest, CloseButtonAndOutsideTapCloseOnlyWhatTheyMay) {
  SizedPopup* popup = SizedPopup::create();
  popup->setClose(true);
  open(popup);
  input_.tapNode(*popup->getCloseButton());
  EXPECT_FALSE(popup->isShowing());

  // The reference keeps the dialog alive after the screen lets go of it, since it is still
  // inspected then.
  engine::Ref<SizedPopup> dialog = SizedPopup::create();
  open(dialog.get());
  // The frame reaches 300 by 200 from the centre, so (280, 180) is just inside its corner and
  // (320, 0) is 20 past its right edge.
  Vec2 inFrame = centre() + Vec2(280, 180);
  Vec2 beside = centre() + Vec2(320, 0);
  input_.tapAt(inFrame);
  EXPECT_TRUE(dialog->isShowing());
  dialog->setCanDismiss(false);
  input_.tapAt(beside);
  EXPECT_TRUE(dialog->isShowing());
  dialog->setCanDismiss(true);
  input_.tapAt(beside);
  EXPECT_FALSE(dialog->isShowing());
  // No hide delay: the backdrop is dark no more, and the dialog leaves in the next frame.
  EXPECT_EQ(dialog->getDimmer()->getOpacity(), 0);
  frames_.step();
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_TRUE(screen_->take().empty());
}

TEST_F(PopupContainerTest, FrameFollowsANewPreferredSizeOnlyWhenMarkedDirty) {
  SizedPopup* popup = SizedPopup::create();
  popup->updateContent();
  // The first call cleared the dirty mark, so this one does nothing. Adding a button sets the mark
  // again.
  popup->updateContent();
  EXPECT_EQ(popup->layouts, 1);
  popup->addButton("", "OK", 1, 0);
  popup->updateContent();
  EXPECT_EQ(popup->layouts, 2);
  popup->markLayoutDirty();
  popup->show();  // showing lays out first
  EXPECT_EQ(popup->layouts, 3);
}

}  // namespace
