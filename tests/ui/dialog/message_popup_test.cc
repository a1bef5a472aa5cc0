/*
 * Checks that a message popup sizes its frame from its text and closes itself. The popup is
 * filled, shown and run past its opening time before its size is read; the registration at the top
 * supplies a ready-made sample.
 */
#include "ui/dialog/message_popup.h"

#include <gtest/gtest.h>

#include "core/entry/scale.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/dialog/dialog_env.h"
#include "ui/buttons/base_button.h"

VEXMORA_REGISTER_UI(kPopup, MessagePopup, [] {
  MessagePopup* popup = MessagePopup::create();
  popup->setMessage("The table is full.");
  return popup;
});

namespace {

using engine::Size;
using entry::scalef;

class MessagePopupTest : public dialogtest::DialogTest {};

TEST_F(MessagePopupTest, FrameFitsTheMessageAndTheCloseButtonHidesIt) {
  MessagePopup* popup = MessagePopup::create();
  EXPECT_EQ(popup->getFrame()->getImageName(), entry::ImageName::IMG_DROPDOWN);
  popup->setMessage("The table is full.\nTry another one.");
  popup->show();
  frames_.runFor(popup->getShowTime() + 0.05f);
  engine::Label* label = popup->getMessageLabel();
  EXPECT_EQ(label->getLineCount(), 2u);
  // Each dimension is the label's own plus scalef(60) in total, so the frame grows with the text.
  EXPECT_EQ(popup->getFrameSize(), Size(label->getContentSize().width + scalef(60),
                                        label->getContentSize().height + scalef(60)));
  ASSERT_NE(popup->getCloseButton(), nullptr);
  EXPECT_TRUE(popup->getCloseButton()->isVisible());

  // A new message is measured at the next opening.
  popup->setMessage("Short.");
  EXPECT_TRUE(popup->isLayoutDirty());
  input_.tapNode(*popup->getCloseButton());
  EXPECT_FALSE(popup->isShowing());
  // The popup handles its close button itself, so no click entry arrives at the screen.
  EXPECT_TRUE(screen_->take().empty());
}

}  // namespace
