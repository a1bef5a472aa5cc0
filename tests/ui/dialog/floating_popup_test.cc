/*
 * Opens a floating menu at an anchor on a started screen and checks how it is built, placed,
 * clicked and closed. A test fills a menu with items, shows it, lets the opening animation finish
 * and then taps, reading what reached the screen. A clicked item first closes the menu, then
 * offers its code to the callback if there is one, and goes on to the screen unless the callback
 * takes it.
 */
#include "ui/dialog/floating_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entry/scale.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/dialog/dialog_env.h"
#include "ui/buttons/node_button.h"
#include "ui/buttons/selectable_button.h"
#include "ui/dialog/menu_placement.h"

// Registers a way to build a menu with two items. The codes are written as numbers because the
// constants for them are declared further down.
VEXMORA_REGISTER_UI(kPopup, FloatingPopup, [] {
  FloatingPopup* menu = FloatingPopup::create();
  menu->addItem(dialogtest::kKickText, -700);
  menu->addItem(dialogtest::kInfoText, -701);
  return menu;
});

namespace {

using engine::Size;
using engine::Vec2;
using entry::scalef;

constexpr int kKick = -700;
constexpr int kInfo = -701;

class FloatingPopupTest : public dialogtest::DialogTest {
 protected:
  // A seat of the screen: a node button wired to the screen's clicks.
  NodeButton* seat(Vec2 at, int code) {
    // A node button has no picture to take its size from, so the content size set here decides its
    // touch box: 50 to each side of the given point.
    NodeButton* button = NodeButton::create();
    button->setContentSize(Size(100, 100));
    button->setPosition(at);
    screen_->addTouchAndChild(button, 0);
    button->setOnClick(screen_, code);
    return button;
  }
  // Returns a menu that is filled but not yet shown. A test that uses it again after hiding keeps
  // it in a Ref.
  FloatingPopup* menu() {
    FloatingPopup* menu = FloatingPopup::create();
    menu->addItem(dialogtest::kKickText, kKick);
    menu->addItem(dialogtest::kInfoText, kInfo);
    return menu;
  }
  // Long enough for the menu to grow from half to full scale, so that taps meet the items at their
  // final places.
  void settle() { frames_.runFor(0.2f); }
};

TEST_F(FloatingPopupTest, ItemsAreBuiltTopDownFromTheLanguageTexts) {
  engine::Ref<FloatingPopup> popup(menu());  // reused after hiding
  NodeButton* anchor = seat(Vec2(640, 400), -1);
  popup->show(anchor, FloatingPopup::kLeft);
  settle();
  const auto& buttons = popup->getItemButtons();
  ASSERT_EQ(buttons.size(), 2u);
  float height = popup->getItemHeight();
  EXPECT_EQ(popup->getBackground()->getContentSize(),
            Size(popup->getItemWidth(), 2 * popup->getPadding() + 2 * height));
  // With y pointing up, the first item is the upper one: its centre is one and a half item heights
  // above the bottom padding, the second's half a height.
  EXPECT_EQ(buttons[0]->getPosition(),
            Vec2(popup->getItemWidth() / 2, 1.5f * height + popup->getPadding()));
  EXPECT_EQ(buttons[1]->getPosition(),
            Vec2(popup->getItemWidth() / 2, 0.5f * height + popup->getPadding()));
  EXPECT_EQ(buttons[0]->getCode(), kKick);
  EXPECT_EQ(buttons[1]->getCode(), kInfo);
  // Returns the text of the first label among the children, or an empty string if there is none.
  auto text = [](NodeButton* item) {
    for (engine::Node* child : item->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    }
    return std::string();
  };
  EXPECT_EQ(text(buttons[0]), "Kick");
  EXPECT_EQ(text(buttons[1]), "Info");
  // A separator under every item but the last.
  EXPECT_EQ(buttons[0]->getChildrenCount(), 2u);
  // Two children are the label and the separator; the last item has its label alone.
  EXPECT_EQ(buttons[1]->getChildrenCount(), 1u);
  EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(popup->getArrow()->getRotation(), 90);

  // Shown again without new items, the same buttons stay.
  popup->hide();
  settle();
  popup->show(anchor, FloatingPopup::kLeft);
  EXPECT_EQ(popup->getItemButtons()[0], buttons[0]);
  // An item added to an open menu is looked for only after the next hide and show, when the
  // buttons are brought up to date.
  popup->addItem(dialogtest::kKickText, -702);
  popup->hide();
  popup->show(anchor, FloatingPopup::kLeft);
  EXPECT_EQ(popup->getItemButtons().size(), 3u);
}

TEST_F(FloatingPopupTest, AnItemClickHidesTheMenuThenGoesToTheCallbackOrTheScreen) {
  struct Case {
    const char* name;
    bool hasCallback;
    std::vector<std::string> screenSees;
  } cases[] = {
      {"no callback", false, {"click -700"}},
      {"callback takes kick", true, {}},
  };
  for (const Case& c : cases) {
    FloatingPopup* popup = menu();
    std::vector<int> offered;
    bool hiddenFirst = false;
    if (c.hasCallback) {
      popup->setOnItemClicked([&](int code) {
        offered.push_back(code);
        // Read inside the callback, because only there can the test see that the menu closed
        // before the code was offered.
        hiddenFirst = !popup->isShowing();
        // True means the code was taken and stops here; false passes it on to the screen.
        return code == kKick;
      });
    }
    popup->show(seat(Vec2(640, 400), -1), FloatingPopup::kAuto);
    settle();
    input_.tapNode(*popup->getItemButtons()[0]);
    EXPECT_FALSE(popup->isShowing()) << c.name;
    EXPECT_EQ(screen_->take(), c.screenSees) << c.name;
    if (c.hasCallback) {
      EXPECT_EQ(offered, std::vector<int>{kKick});
      EXPECT_TRUE(hiddenFirst);
    }
    // Lets the closing frames run before the next case opens its menu at the same place.
    settle();
  }
  // An item the callback refuses reaches the screen.
  FloatingPopup* popup = menu();
  popup->setOnItemClicked([](int code) { return code == kKick; });
  popup->show(seat(Vec2(640, 400), -1), FloatingPopup::kAuto);
  settle();
  input_.tapNode(*popup->getItemButtons()[1]);
  EXPECT_EQ(screen_->take(), std::vector<std::string>{"click -701"});
}

TEST_F(FloatingPopupTest, ATapOutsideClosesTheMenuAndReachesTheSeatBelow) {
  NodeButton* first = seat(Vec2(640, 400), -601);
  NodeButton* second = seat(Vec2(150, 150), -602);
  FloatingPopup* popup = menu();
  popup->show(first, FloatingPopup::kLeft);
  settle();
  // One tap does two things: it closes the menu and still clicks the seat under it. The seat
  // stands far from the menu, so the tap cannot land on an item.
  input_.tapNode(*second);
  EXPECT_FALSE(popup->isShowing());
  EXPECT_EQ(screen_->take(), std::vector<std::string>{"click -602"});
}

TEST_F(FloatingPopupTest, ASelectableAnchorIsSelectedWhileTheMenuIsOpen) {
  SelectableButton* anchor =
      SelectableButton::create(entry::ImageName::IMG_TICK, entry::ImageName::IMG_TICK_OK, false);
  anchor->setPosition(640, 400);
  screen_->addTouchAndChild(anchor, 0);
  FloatingPopup* popup = menu();
  popup->show(anchor, FloatingPopup::kBelow);
  // The selection follows show() and hide() directly, as no frame runs in between.
  EXPECT_TRUE(anchor->isSelected());
  popup->hide();
  EXPECT_FALSE(anchor->isSelected());
}

TEST_F(FloatingPopupTest, OpensWhereThePlacementSaysAndSpringsFromTheArrow) {
  // 30 design units above the bottom edge: the menu opens above the anchor.
  NodeButton* anchor = seat(Vec2(1240, scalef(30)), -1);
  FloatingPopup* popup = menu();
  popup->show(anchor, FloatingPopup::kAuto);
  // Checked before any frame runs, while the menu still has its starting scale.
  EXPECT_FLOAT_EQ(popup->getScale(), 0.5f);
  // The expected values are worked out for the side above, although the menu was opened with the
  // automatic one. A match therefore confirms the chosen side as well as the position.
  MenuPlacement expected =
      placeMenu(Vec2(1240, scalef(30)), Size(100, 100), popup->getBackground()->getContentSize(),
                engine::Director::getInstance().getVisibleSize(), FloatingPopup::kAbove,
                popup->getArrowGap());
  EXPECT_EQ(popup->getPosition(), expected.position);
  EXPECT_EQ(popup->getBackground()->getPosition(), expected.background);
  EXPECT_FLOAT_EQ(popup->getArrow()->getRotation(), 180);
  // The anchor is close to the right edge, so the background moves left while the arrow keeps
  // pointing at the anchor.
  EXPECT_LT(expected.background.x, 0) << "shifted left to stay on screen";
  settle();
  EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
}

}  // namespace
