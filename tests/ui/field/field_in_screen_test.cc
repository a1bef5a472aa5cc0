// An on-screen field inside a screen: the screen's own touch handling decides when the shell's
// input closes.
#include <gtest/gtest.h>

#include <vector>

#include "core/native/native_util.h"
#include "engine/resources/image_info.h"
#include "tests/ui/ui_env.h"
#include "ui/field/android_text_field.h"
#include "ui/field/create_edit_box.h"

namespace {

using test::ShellCall;

class FieldInScreenTest : public uitest::UiTest {
 protected:
  // Taking the recorded calls empties the record, so a count covers what happened since the last
  // take: the two closings below give 1 and 1, not 1 and 2.
  int hideCalls() {
    int count = 0;
    for (const ShellCall& call : shell_.take()) {
      // The method is compared first, so ints[0] is read only for onAction calls.
      if (call.method == "onAction" && call.ints[0] == NativeUtil::kHideKeyboard) ++count;
    }
    return count;
  }
};

TEST_F(FieldInScreenTest, TapOpensAndKeepsItTapOnEmptySpaceOrPauseClosesIt) {
  engine::ImageRegistry::getInstance().add("box.png", engine::Size(60, 30));
  uitest::TestScreen* screen = startScreen();
  AndroidTextField* field =
      createEditBox(400, 80, "box.png", 10, 10, 20, 32, engine::EditBoxInputFlag::kSensitive,
                    engine::EditBoxInputMode::kSingleLine, "");
  field->setPosition(640, 400);
  screen->addTouchAndChild(field, 1);
  frames_.step();
  // Throws away the calls made while the field was created and added, which would otherwise blur
  // the first count.
  shell_.take();

  input_.tapAt(field->getPosition());
  EXPECT_EQ(AndroidTextField::getFocused(), field);  // the release did not close it
  EXPECT_EQ(hideCalls(), 0);
  // Text arriving from the shell must not cost the field its focus.
  test::RecordingShell::editBoxEvent(field->getId(), "abc", "abc", 3, 0);
  EXPECT_TRUE(field->isFocused());

  input_.tapAt(engine::Vec2(100, 100));  // nothing there
  EXPECT_EQ(AndroidTextField::getFocused(), nullptr);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(hideCalls(), 1);

  input_.tapAt(field->getPosition());
  EXPECT_EQ(AndroidTextField::getFocused(), field);
  // The field was focused again just above, so this closing comes from the pause alone, without a
  // touch.
  screen->onPause();
  EXPECT_EQ(AndroidTextField::getFocused(), nullptr);
  EXPECT_EQ(hideCalls(), 1);
  leaveScreen(screen);
}

}  // namespace
