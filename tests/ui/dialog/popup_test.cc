/*
 * Exercises the general dialog: its confirmation and check-box setups, the column layout behind
 * its frame, the routing of button clicks and the ways to dismiss it. Typically a test builds a
 * popup, opens it, feeds taps or the back key through input_ and reads what got through with
 * screen_->take(). A click is offered to the popup's handler first; if refused, the cancel code
 * hides the popup and other codes go on to the screen. Content changes only mark the layout dirty,
 * and sizes follow at the next measure.
 */
#include "ui/dialog/popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/entry/scale.h"
#include "core/message/packet.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/dialog/dialog_env.h"
#include "ui/buttons/selectable_button.h"
#include "ui/buttons/text_button.h"
#include "ui/dialog/column_layout.h"

VEXMORA_REGISTER_UI(kPopup, Popup, [] {
  Popup* popup = Popup::create();
  popup->setupConfirm("Leave the table?", nullptr, "OK", "Confirm", "");
  popup->addCheckBox("Remember");
  popup->setClose(true);
  return popup;
});

namespace {

using engine::Size;
using engine::Vec2;
using entry::scalef;

class PopupTest : public dialogtest::DialogTest {
 protected:
  // Runs 0.05 s past the opening time, so positions and sizes are read at rest and not in the
  // middle of the opening.
  void open(Popup* popup) {
    popup->show();
    frames_.runFor(popup->getShowTime() + 0.05f);
  }
  // The shared confirmation as the screens make it.
  Popup* confirm(Popup::ConfirmHandler handler, const std::string& title = "Confirm",
                 bool closable = true) {
    Popup* popup = Popup::create();
    // kOkCode is -803 and kCancelCode is -802, the values the tests below spell out.
    popup->setupConfirm("Leave the table?", std::move(handler), "OK", title, "", dialog::kOkCode,
                        dialog::kCancelCode, closable);
    return popup;
  }
};

TEST_F(PopupTest, ConfirmPutsCancelLeftAndOkRightWithTheSharedTextsAndPictures) {
  Popup* popup = confirm(nullptr);
  open(popup);
  const auto& buttons = popup->getButtons();
  ASSERT_EQ(buttons.size(), 2u);
  TextButton* cancel = buttons[0];
  TextButton* ok = buttons[1];
  EXPECT_EQ(cancel->getCode(), -802);
  EXPECT_EQ(cancel->getLabel()->getString(), "Cancel");  // text 255 for an empty cancel text
  EXPECT_EQ(cancel->getBackground()->getImageName(), entry::ImageName::IMG_BT1);
  EXPECT_EQ(ok->getCode(), -803);
  EXPECT_EQ(ok->getLabel()->getString(), "OK");
  EXPECT_EQ(ok->getBackground()->getImageName(), entry::ImageName::IMG_BT3);
  // The row is centred on x = 0, with its two centres scalef(240) plus one gap apart. With a gap
  // of 20 and no scaling, half is (20 + 240) / 2 = 130, giving -130 and 130.
  float half = (popup->getButtonGap() + scalef(240)) / 2;
  EXPECT_FLOAT_EQ(cancel->getPositionX(), -half);
  EXPECT_FLOAT_EQ(ok->getPositionX(), half);
  EXPECT_EQ(popup->getTitle()->getString(), "Confirm");
  EXPECT_EQ(popup->getMessageLabel()->getString(), "Leave the table?");
  EXPECT_FLOAT_EQ(popup->getTopPadding(), scalef(30));
  EXPECT_FLOAT_EQ(popup->getItemGap(), 0);
  EXPECT_FLOAT_EQ(popup->getBottomPadding(), scalef(30));
}

TEST_F(PopupTest, OkReachesTheScreenAndCancelHidesUnlessTheHandlerTakesThem) {
  // Each row pairs a handler's answer with the two effects it can suppress: the screen's click for
  // OK and the hiding for cancel. A takes of 0 matches neither button code, so that handler
  // refuses both.
  struct Case {
    const char* name;
    bool hasHandler;
    int takes;  // the code the handler consumes
    bool okReachesScreen;
    bool cancelHides;
  } cases[] = {
      {"no handler", false, 0, true, true},
      {"handler takes nothing", true, 0, true, true},
      {"handler takes OK", true, -803, false, true},
      {"handler takes cancel", true, -802, true, false},
  };
  for (const Case& c : cases) {
    std::vector<int> seen;
    Popup::ConfirmHandler handler;
    if (c.hasHandler) {
      handler = [&seen, takes = c.takes](int code, ITouchable* source, BasePopup* dialog) {
        seen.push_back(code);
        EXPECT_NE(source, nullptr);
        EXPECT_NE(dialog, nullptr);
        return code == takes;
      };
    }
    // The reference keeps the popup alive past a hide, because isShowing is asked after cancel has
    // closed it.
    engine::Ref<Popup> popup(confirm(handler));
    open(popup.get());
    input_.tapNode(*popup->getButtons()[1]);
    EXPECT_EQ(screen_->take(), c.okReachesScreen ? std::vector<std::string>{"click -803"}
                                                 : std::vector<std::string>{})
        << c.name;
    EXPECT_TRUE(popup->isShowing()) << c.name << ": OK leaves the dialog open";
    input_.tapNode(*popup->getButtons()[0]);
    EXPECT_TRUE(screen_->take().empty()) << c.name << ": cancel never reaches the screen";
    EXPECT_EQ(popup->isShowing(), !c.cancelHides) << c.name;
    if (c.hasHandler) {
      EXPECT_EQ(seen, (std::vector<int>{-803, -802})) << c.name;
    }
    // The row whose handler takes cancel leaves the popup open, so it is closed here before the
    // next case opens another.
    popup->hide();
    frames_.step();
  }
}

TEST_F(PopupTest, OtherCodesAndImagesAreUsedAsGiven) {
  Popup* popup = Popup::create();
  popup->setupConfirm("Sell?", nullptr, "Sell", "Shop", "Keep", -900, -901, true, "sell.png",
                      "keep.png");
  open(popup);
  EXPECT_EQ(popup->getButtons()[0]->getLabel()->getString(), "Keep");
  EXPECT_EQ(popup->getButtons()[0]->getCode(), -901);
  EXPECT_EQ(popup->getButtons()[1]->getCode(), -900);
  // -901 is not the cancel code: it goes to the screen and the dialog stays.
  input_.tapNode(*popup->getButtons()[0]);
  EXPECT_EQ(screen_->take(), (std::vector<std::string>{"click -901"}));
  EXPECT_TRUE(popup->isShowing());
}

TEST_F(PopupTest, FrameFollowsTheColumnAndTheTitleDecidesTheButtonRow) {
  for (bool titled : {true, false}) {
    Popup* popup = confirm(nullptr, titled ? "Confirm" : "");
    open(popup);
    EXPECT_EQ(popup->getButtonsLow(), titled);
    // The expected geometry comes from layoutColumn itself, fed with the label's measured height.
    // The test therefore checks that the popup passes the right values to the column and applies
    // its result, not the column's arithmetic.
    ColumnSpec spec;
    spec.width = scalef(680);
    spec.topPadding = spec.bottomPadding = scalef(30);
    spec.hasTitle = titled;
    spec.hasButtons = true;
    spec.buttonsLow = titled;
    spec.itemHeights = {popup->getMessageLabel()->getContentSize().height};
    ColumnLayout expected = layoutColumn(spec);
    EXPECT_EQ(popup->getFrameSize(), expected.frame) << titled;
    EXPECT_FLOAT_EQ(popup->getTitle()->getPositionY(), expected.titleY) << titled;
    EXPECT_FLOAT_EQ(popup->getMessageLabel()->getPositionY(), expected.itemCentres[0]) << titled;
    EXPECT_FLOAT_EQ(popup->getContentBackground()->getPositionY(), expected.contentCentreY);
    EXPECT_EQ(popup->getContentBackground()->getContentSize(),
              Size(popup->getTextWidth(), expected.contentHeight + scalef(4)));
    // Without a title the row stands higher: scalef(85) above the frame's bottom edge.
    float rowY = -expected.frame.height / 2 + scalef(titled ? 20 : 85);
    EXPECT_FLOAT_EQ(popup->getButtons()[0]->getPositionY(), rowY) << titled;
    popup->hide();
  }
}

TEST_F(PopupTest, ContentChangesMarkTheLayoutForTheNextMeasure) {
  Popup* popup = Popup::create();
  popup->setText("one");
  open(popup);
  ASSERT_FALSE(popup->isLayoutDirty());
  Size first = popup->getFrameSize();

  engine::Ref<engine::Node> extra(engine::Node::create());
  extra->setContentSize(Size(100, 80));
  popup->addContent(extra.get(), 12);
  EXPECT_TRUE(popup->isLayoutDirty());
  EXPECT_EQ(extra->getParent(), popup->getContent());
  EXPECT_FLOAT_EQ(extra->getPositionX(), 12);
  popup->updateContent();
  // The frame grows by the item's height of 80 plus one gap of scalef(15). setupConfirm sets that
  // gap to 0, so a confirmation would grow by the 80 alone.
  EXPECT_FLOAT_EQ(popup->getFrameSize().height, first.height + 80 + scalef(15));

  // A hidden item takes no room.
  extra->setVisible(false);
  // Visibility is changed on the item and not through the popup, so the layout is marked by hand
  // before measuring again.
  popup->markLayoutDirty();
  popup->updateContent();
  EXPECT_EQ(popup->getFrameSize(), first);

  // Each change starts from a measured layout; otherwise the flag left by the one before would
  // make the check pass by itself. clearContent stands last because the checks after the loop need
  // the emptied content.
  for (auto change : std::vector<std::function<void()>>{
           [&] { popup->setText("two"); }, [&] { popup->setTitle("Title"); },
           [&] { popup->addButton("", "OK", -803, 0); }, [&] { popup->clearContent(); }}) {
    popup->updateContent();
    ASSERT_FALSE(popup->isLayoutDirty());
    change();
    EXPECT_TRUE(popup->isLayoutDirty());
  }
  EXPECT_TRUE(popup->getContentItems().empty());
  EXPECT_EQ(extra->getParent(), nullptr);
}

TEST_F(PopupTest, OnlyAClosableConfirmationYieldsToBackAndOutsideTaps) {
  for (bool closable : {false, true}) {
    engine::Ref<Popup> popup(confirm(nullptr, "Confirm", closable));
    open(popup.get());
    input_.backKey();
    frames_.step();
    EXPECT_EQ(popup->isShowing(), !closable) << closable;
    // A popup that is not closable ignores back and swallows the outside tap. A closable one is
    // already closed by back here, so a fresh popup after the loop tries the outside tap.
    if (!popup->isShowing()) continue;
    input_.tapAt(Vec2(5, 5));
    EXPECT_TRUE(popup->isShowing());
    EXPECT_TRUE(screen_->take().empty()) << "the tap never reached the screen";
    popup->hide();
  }
  engine::Ref<Popup> popup(confirm(nullptr));
  open(popup.get());
  input_.tapAt(Vec2(5, 5));
  EXPECT_FALSE(popup->isShowing());
}

TEST_F(PopupTest, CheckedDialogStoresEveryToggleUnderItsKey) {
  auto& store = engine::SettingsStore::getInstance();
  // The store holds true while setupChecked is given false as its default, so a box that comes up
  // selected must have read the store.
  store.setBool("askLeave", true);
  Popup* popup = Popup::create();
  bool asked = false;
  popup->setupChecked(
      "Leave the table?", [&](int, ITouchable*, BasePopup*) { return asked = true; },
      "Do not ask again", "askLeave", false);
  open(popup);
  EXPECT_EQ(popup->getTitle()->getString(), "Confirm");
  ASSERT_EQ(popup->getButtons().size(), 2u);
  EXPECT_EQ(popup->getButtons()[0]->getCode(), -802);
  EXPECT_EQ(popup->getButtons()[1]->getCode(), -803);
  EXPECT_EQ(popup->getSettingKey(), "askLeave");
  SelectableButton* box = popup->getCheckBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isSelected()) << "the stored value wins over the default";
  // Box and label are centred as one group. Unscaled, a label 100 wide puts the box at -(20 + 100)
  // / 2 = -60.
  EXPECT_FLOAT_EQ(box->getPositionX(),
                  -(scalef(20) + popup->getCheckLabel()->getContentSize().width) / 2);

  input_.tapNode(*box);
  EXPECT_FALSE(box->isSelected());
  // The fallback is the opposite of the expected value, here and after the second tap, so a
  // missing key would fail the check.
  EXPECT_FALSE(store.getBool("askLeave", true));
  // The label is part of the box's touch area.
  input_.tapNode(*popup->getCheckLabel());
  EXPECT_TRUE(box->isSelected());
  EXPECT_TRUE(store.getBool("askLeave", false));
  EXPECT_FALSE(asked) << "the box is no button of the row";
  EXPECT_TRUE(screen_->take().empty());
}

TEST_F(PopupTest, CheckedDialogWithoutHandlerIsANoticeWithoutButtons) {
  Popup* popup = Popup::create();
  // With no handler the title becomes "Notice" and no button is made. A key and a default of true
  // are passed, yet nothing may be written to the store.
  popup->setupChecked("Saved.", nullptr, "", "unused", true);
  open(popup);
  EXPECT_EQ(popup->getTitle()->getString(), "Notice");
  EXPECT_TRUE(popup->getButtons().empty());
  EXPECT_EQ(popup->getCheckBox(), nullptr);
  EXPECT_FALSE(engine::SettingsStore::getInstance().contains("unused"));
}

TEST_F(PopupTest, ShowAtStandsAboveThePointAndKeepsInsideTheRightEdge) {
  float visibleWidth = engine::Director::getInstance().getVisibleSize().width;
  struct Case {
    const char* name;
    Vec2 point;
    bool shifted;
  } cases[] = {{"near the left edge", Vec2(100, 200), false},
               {"near the right edge", Vec2(1200, 200), true}};
  for (const Case& c : cases) {
    Popup* popup = Popup::create();
    popup->setText("panel");
    popup->showAt(c.point);
    EXPECT_FALSE(popup->getAnimateContent());
    EXPECT_EQ(popup->getPosition(), c.point);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.7f) << "it opens scaling about the point";
    const Size& frame = popup->getFrameSize();
    // The popup's node sits on the point itself, so its content is raised by half the frame's
    // height less scalef(8).
    EXPECT_FLOAT_EQ(popup->getContent()->getPositionY(), frame.height / 2 - scalef(8));
    // The content slides left just enough to keep scalef(15) free at the right edge, and never
    // moves right. With an unscaled 15, a visible width of 1280 and a frame 400 wide, x = 1200
    // gives 1280 - 200 - 15 - 1200 = -135, while x = 100 gives 965, cut to 0.
    float shift = std::min(0.0f, visibleWidth - frame.width / 2 - scalef(15) - c.point.x);
    EXPECT_FLOAT_EQ(popup->getContent()->getPositionX(), shift) << c.name;
    // Guards the cases themselves: with the frame size in use, one must really shift and the other
    // must not.
    EXPECT_EQ(shift < 0, c.shifted) << c.name;
    // Once open, the backdrop covers the visible area.
    frames_.runFor(popup->getShowTime() + 0.05f);
    EXPECT_EQ(popup->getDimmer()->convertToWorldSpaceAR(Vec2()), visibleCentre()) << c.name;
    popup->hide();
  }
}

}  // namespace
