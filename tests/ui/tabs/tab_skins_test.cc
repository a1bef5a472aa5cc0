/*
 * Checks how the tab skins look and where they put their parts: gold tabs in a plain bar, a split
 * item with its title and badge, and a scrolling strip with underline, focus window and fades.
 * Focus is set on the bar or strip, which passes it on to the tabs and decorations. The strip also
 * scrolls towards the focused tab, so its final positions are read only after it has stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/scroll/scroll_test_util.h"
#include "ui/tabs/gold_tab_title.h"
#include "ui/tabs/split_indicator.h"
#include "ui/tabs/split_item.h"
#include "ui/widgets/notify_number.h"
#include "ui/widgets/tip.h"

namespace {

using engine::Size;
using engine::Vec2;

}  // namespace

// Four tabs make a row longer than the 600 wide strip. They are added before the focus is set, so
// that index 2 exists by then.
VEXMORA_REGISTER_UI(kWidget, SplitIndicator2, [] {
  SplitIndicator2* strip = SplitIndicator2::create(600);
  for (int i = 0; i < 4; ++i) strip->addTitleTab("Tab " + std::to_string(i), -1);
  strip->setFocusIndex(2, false);
  return strip;
});
VEXMORA_REGISTER_UI(kWidget, GoldTabTitle,
                    [] { return GoldTabTitle::create("gold", "tip", true); });

namespace {

class TabSkinsTest : public scrolltest::ScrollViewTest {};

// Three gold tabs in a row, each with a right mark: focusing the second hides both of its
// marks and the third's left mark; the first keeps its own.
TEST_F(TabSkinsTest, GoldTabsHideTheMarksBesideTheFocusedTab) {
  TitleIndicator* bar = TitleIndicator::create(Size(900, 79), nullptr);
  std::vector<GoldTabTitle*> tabs;
  for (int i = 0; i < 3; ++i) {
    GoldTabTitle* tab = GoldTabTitle::create("tab " + std::to_string(i), i == 1 ? "new" : "", true);
    // The link to the left neighbour has to be set for each tab after the first, since a tab's
    // left mark depends on whether the tab before it has the focus.
    if (!tabs.empty()) tab->setPrev(tabs.back());
    bar->addItem(tab, -1);
    tabs.push_back(tab);
  }
  screen_->addTouchAndChild(bar, 0);
  EXPECT_EQ(tabs[0]->getTitle()->getString(), "TAB 0");
  EXPECT_EQ(tabs[0]->getContentSize(), Size(250, 79));
  EXPECT_EQ(tabs[0]->getTip(), nullptr);
  ASSERT_NE(tabs[1]->getTip(), nullptr);
  // The tip sits on the top right corner of the 250 x 79 tab, y pointing up.
  EXPECT_EQ(tabs[1]->getTip()->getPosition(), Vec2(250, 79));

  // No frame is stepped before the checks below, so marks, background, z order and title colour
  // must all change within this call.
  bar->setFocusIndex(1, false);
  struct Marks {
    bool left, right, background;
    int z;
  };
  const std::vector<Marks> expected = {
      {true, true, false, 0}, {false, false, true, 1}, {false, true, false, 0}};
  for (size_t i = 0; i < tabs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tabs[i]->getLeftMark()->isVisible(), expected[i].left);
    EXPECT_EQ(tabs[i]->getRightMark()->isVisible(), expected[i].right);
    EXPECT_EQ(tabs[i]->getBackground()->isVisible(), expected[i].background);
    EXPECT_EQ(tabs[i]->getLocalZOrder(), expected[i].z);
  }
  EXPECT_EQ(tabs[1]->getTitle()->getColor(), engine::Color3::fromRgb(0x3C2415));
  EXPECT_EQ(tabs[0]->getTitle()->getColor(), engine::Color3::fromRgb(0xFFFFCC));
}

TEST_F(TabSkinsTest, SplitItemsPlaceTheirContentAndBadge) {
  SplitItem* item = SplitItem::create();
  engine::Label* title = engine::Label::createWithTTF("Mail", "fonts/RobotoSlab-Bold.ttf", 30);
  item->setFitWidth(true);
  // The width of 100 does not last, because fitting replaces it once the title is in; the height
  // of 86 stays and gives the 43 used below.
  item->setContentSize(Size(100, 86));
  item->setContent(title, -8);
  // Fitted: at least 250 wide, or the title plus 60.
  EXPECT_FLOAT_EQ(item->getContentSize().width,
                  std::max(250.0f, title->getContentSize().width + 60));
  EXPECT_EQ(title->getPosition(), Vec2(item->getContentSize().width / 2, 43 - 8));
  item->setNumber(3);
  NotifyNumber* badge = item->getBadge();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->isVisible());
  // Zero hides the badge but keeps the node, so a later number can show it again.
  item->setNumber(0);
  EXPECT_EQ(item->getBadge(), badge);  // made once
  EXPECT_FALSE(badge->isVisible());
  // The badge is centred 20 units right of the title's right edge: a title 100 wide in an item 250
  // wide puts it at 125 + 50 + 20 = 195.
  EXPECT_FLOAT_EQ(badge->getPositionX(),
                  item->getContentSize().width / 2 + title->getContentSize().width / 2 + 20);
}

// The strip's underline and focus window follow the focused tab while the strip scrolls.
TEST_F(TabSkinsTest, TheStripsUnderlineFollowsTheFocusedTabAsItScrolls) {
  SplitIndicator2* strip = SplitIndicator2::create(600);
  strip->setPosition(100, 500);
  for (int i = 0; i < 6; ++i) strip->addTitleTab("Tab " + std::to_string(i), -1);
  screen_->addTouchAndChild(strip, 0);
  frames_.step();
  EXPECT_EQ(strip->getContentSize(), Size(600, 86));
  EXPECT_FALSE(strip->getClipable());
  EXPECT_FLOAT_EQ(strip->getMaxOffset(), 6 * 250 - 600);

  strip->setFocusIndex(1, false);
  const float centre = strip->getPositionOf(1).x;
  // The underline is placed at once, while the strip has not scrolled yet, so its x still equals
  // the tab's centre in the content.
  EXPECT_FLOAT_EQ(strip->getUnderline()->getPositionX(), centre);
  EXPECT_FLOAT_EQ(strip->getUnderline()->getPositionY(), 86 - 15);
  framesUntilStopped(strip);
  // Scrolled to put tab 1 near the middle: 250 + 125 - 300 = 75 units.
  EXPECT_FLOAT_EQ(strip->getCurrentOffset(), 75);
  // The underline is positioned in the strip, not in the content, so the scroll offset is
  // subtracted from the tab's centre of 375.
  EXPECT_FLOAT_EQ(strip->getUnderline()->getPositionX(), 375 - 75);
  EXPECT_FLOAT_EQ(strip->getFocusNode()->getPositionX(), 300);
  EXPECT_EQ(strip->getFocusNode()->getContentSize(), Size(250, 86));
  // Fades: left from the tab's left edge (175) out, right from its right edge (425).
  EXPECT_TRUE(strip->getLeftFade()->isVisible());
  EXPECT_FLOAT_EQ(strip->getLeftFade()->getPositionX(), 175);
  // The fade covers the 175 units to the strip's edge and 15 more; the right one matches, as 600 -
  // 425 is also 175.
  EXPECT_FLOAT_EQ(strip->getLeftFade()->getContentSize().width, 190);
  EXPECT_FLOAT_EQ(strip->getRightFade()->getPositionX(), 425);
  EXPECT_FLOAT_EQ(strip->getRightFade()->getContentSize().width, 190);

  // Focused at the left edge: the left fade shrinks to its least width there.
  strip->setFocusIndex(0, false);
  framesUntilStopped(strip);
  // Centring tab 0 would need an offset of 125 - 300 = -175, so the strip rests at its start
  // instead.
  EXPECT_FLOAT_EQ(strip->getCurrentOffset(), 0);
  EXPECT_FLOAT_EQ(strip->getLeftFade()->getPositionX(), 0);
  // With no room left of the tab, 0 + 15 falls below the least width of 55. The right fade gets
  // 600 - 250 + 15 = 365.
  EXPECT_FLOAT_EQ(strip->getLeftFade()->getContentSize().width, 55);
  EXPECT_FLOAT_EQ(strip->getRightFade()->getContentSize().width, 365);
}

}  // namespace
