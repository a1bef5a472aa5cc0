// The bottom bar and its action buttons.
#include "table/clock/bottom_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "table/clock/bottom_bar.h"
#include "tests/table/seats/seats_env.h"
#include "ui/buttons/base_button.h"

namespace {

// Registers the images with fixed sizes, because the bar's expected scale is worked out from the
// background widths of 1000 and 800.
class BottomButtons : public seatstest::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    auto& images = engine::ImageRegistry::getInstance();
    images.add("tick2.png", engine::Size(30, 30));
    images.add("tick2_ok.png", engine::Size(30, 30));
    images.add("game_bg_ban_4nguoi.png", engine::Size(1000, 90));
    images.add("game_bg_ban_game_to.png", engine::Size(800, 90));
  }
};

// The text is stored as given and only the label is upper-cased. The label sits at 125, half of
// the 250 width, and code 5 leaves the tick hidden.
TEST_F(BottomButtons, ACommandShowsItsTextUpperCasedAtTheCentre) {
  BottomMenu* menu = BottomMenu::create(250, 90, 30);
  table_->addChild(menu);
  EXPECT_FALSE(menu->isVisible());
  menu->show("pass", 5);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->getCode(), 5);
  EXPECT_EQ(menu->getText(), "pass");
  EXPECT_EQ(menu->getLabel()->getString(), "PASS");
  EXPECT_FALSE(menu->getTick()->isVisible());
  EXPECT_FLOAT_EQ(menu->getLabel()->getPositionX(), 125);
}

TEST_F(BottomButtons, AToggleShowsItsTickAndAWideLabelMovesRightOfIt) {
  BottomMenu* menu = BottomMenu::create(250, 90, 30);
  table_->addChild(menu);
  menu->show("ok", -2);
  EXPECT_TRUE(menu->getTick()->isVisible());
  EXPECT_FLOAT_EQ(menu->getLabel()->getPositionX(), 125);  // narrow: stays centred
  menu->show("auto play every turn", -2);
  const float width = menu->getLabel()->getContentSize().width;
  // The label's left edge may not pass 75, so its centre moves once half its width exceeds 50: a
  // width of 120 would put it at 135. The assertion makes sure the text is wide enough to test the
  // move at all.
  ASSERT_GT(75 + width / 2, 125);
  EXPECT_FLOAT_EQ(menu->getLabel()->getPositionX(), 75 + width / 2);

  EXPECT_EQ(menu->getTick()->getImageName(), "tick2.png");
  menu->setChecked(true);
  EXPECT_TRUE(menu->isChecked());
  EXPECT_EQ(menu->getTick()->getImageName(), "tick2_ok.png");
  menu->setChecked(false);
  EXPECT_EQ(menu->getTick()->getImageName(), "tick2.png");

  BottomMenu* bare = BottomMenu::create(100, 90, 0);  // no font size: no label
  table_->addChild(bare);
  EXPECT_EQ(bare->getLabel(), nullptr);
  bare->show("x", 1);
  EXPECT_TRUE(bare->isVisible());
}

TEST(BottomBarLayout, ButtonsFitTheVisibleWidth) {
  struct Case {
    float visible, width, font;
    std::array<float, 3> x;
  };
  // Positions run from right to left, a button width plus 5 apart. At 1280 the first centre is
  // 1280 - 5 - 125 = 1150 and the next is 1150 - 255 = 895; at 800 the step is 155.
  const Case cases[] = {{1280, 250, 30, {1150, 895, 640}}, {800, 150, 18, {720, 565, 410}}};
  for (const Case& c : cases) {
    const BottomBarLayout layout = bottomBarLayout(c.visible);
    EXPECT_FLOAT_EQ(layout.buttonWidth, c.width) << c.visible;
    EXPECT_FLOAT_EQ(layout.fontSize, c.font) << c.visible;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(layout.buttonX[i], c.x[i]) << c.visible << i;
    EXPECT_FLOAT_EQ(layout.buttonY, 45);
  }
}

TEST_F(BottomButtons, TheBarHoldsTheChatAndThreeHiddenButtons) {
  const float visible = engine::Director::getInstance().getVisibleSize().width;
  std::vector<BottomMenu*> clicked;
  int chats = 0;
  BottomBar bar = createBottomBar(
      table_, 0, 0, [&chats] { ++chats; },
      [&clicked](BottomMenu* menu) { clicked.push_back(menu); });
  ASSERT_NE(bar.node, nullptr);
  EXPECT_EQ(bar.node->getParent(), table_);
  EXPECT_EQ(bar.node->getLocalZOrder(), 30);
  EXPECT_EQ(bar.background->getImageName(), "game_bg_ban_4nguoi.png");
  // This bar is scaled to 8 less than the visible width, while the one built with 8 and 1 below
  // fills the whole width.
  EXPECT_FLOAT_EQ(bar.background->getScaleX(), (visible - 8) / 1000);
  EXPECT_TRUE(table_->isRegistered(bar.chat));
  const BottomBarLayout layout = bottomBarLayout(visible);
  for (int i = 0; i < 3; ++i) {
    BottomMenu* menu = bar.menus[i];
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(table_->isRegistered(menu));
    EXPECT_FLOAT_EQ(menu->getPositionX(), layout.buttonX[i]);
  }
  // Calling onClick directly bypasses touch routing. The callback must receive the very button
  // clicked, and the chat click must not reach it, so the list ends with one entry.
  bar.menus[1]->onClick();
  bar.chat->onClick();
  EXPECT_EQ(clicked, std::vector<BottomMenu*>{bar.menus[1]});
  EXPECT_EQ(chats, 1);

  // A second bar can share the table with the first; its null callbacks are accepted at creation,
  // and nothing here clicks it.
  BottomBar big = createBottomBar(table_, 8, 1, nullptr, nullptr);
  EXPECT_EQ(big.background->getImageName(), "game_bg_ban_game_to.png");
  EXPECT_FLOAT_EQ(big.background->getScaleX(), visible / 800);
  // Without a table to hold it the bar comes back with a null node, which a caller can test for.
  EXPECT_EQ(createBottomBar(nullptr, 0, 0, nullptr, nullptr).node, nullptr);
}

}  // namespace
