/*
 * Drives edit boxes without a real keyboard: an input provider stands in for the person typing,
 * and a recording delegate logs the callbacks in order. Opening a box reports the beginning at
 * once, but the provider's answer arrives with the next frame, followed by the return and the end.
 * The open box, the open and close counts and the provider are shared by all boxes, so the tests
 * depend on the engine reset around each of them.
 */
#include "engine/ui/edit_box.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/director.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"

namespace {

using engine::EditBox;

// Writes each callback as a word, so one string shows both which calls came and in what order. The
// onReturn hook is optional and runs inside the return callback, before the end is reported.
struct Recorder : engine::EditBoxDelegate {
  void editBoxEditingDidBegin(EditBox*) override { log += "begin "; }
  void editBoxTextChanged(EditBox*, const std::string& text) override {
    log += "text:" + text + " ";
  }
  void editBoxReturn(EditBox* box) override {
    log += "return ";
    if (onReturn) onReturn(box);
  }
  void editBoxEditingDidEnd(EditBox*) override { log += "end "; }
  std::string log;
  std::function<void(EditBox*)> onReturn;
};

class EditBoxTest : public ::testing::Test {
 protected:
  // The tests compare the open and close counts with absolute numbers, so the counts must start
  // from zero each time.
  void SetUp() override { test::resetEngine(); }
  void TearDown() override { test::resetEngine(); }
  test::FrameDriver frames_;
};

TEST_F(EditBoxTest, KeepsItsSettingsAndShowsTextOrPlaceholder) {
  engine::Ref<EditBox> box = EditBox::create(engine::Size(300, 60));
  box->setFont("fonts/RobotoSlab-Regular.ttf", 24);
  box->setPlaceHolder("User name");
  box->setPlaceholderFontColor(engine::Color3::fromRgb(0x8C9475));
  box->setFontColor(engine::Color3::fromRgb(0xFFF8AC));
  box->setReturnType(engine::KeyboardReturnType::kNext);
  box->setInputMode(engine::EditBoxInputMode::kNumeric);
  // With no text set, the label shows the placeholder in the placeholder's own colour.
  EXPECT_EQ(box->getDisplayLabel()->getString(), "User name");
  EXPECT_EQ(box->getDisplayLabel()->getColor(), engine::Color3::fromRgb(0x8C9475));

  box->setMaxLength(5);
  box->setText("Ti\xe1\xba\xbfn l\xc3\xaan");  // cut to five code points
  // The limit counts code points, not bytes: the three-byte letter is one of the five, and so is
  // the trailing space. The label then masks these 7 bytes with five asterisks.
  EXPECT_EQ(box->getText(), "Ti\xe1\xba\xbfn ");
  EXPECT_EQ(box->getDisplayLabel()->getColor(), engine::Color3::fromRgb(0xFFF8AC));
  box->setInputFlag(engine::EditBoxInputFlag::kPassword);
  EXPECT_EQ(box->getDisplayLabel()->getString(), "*****");
  EXPECT_EQ(box->getReturnType(), engine::KeyboardReturnType::kNext);
  EXPECT_EQ(box->getInputMode(), engine::EditBoxInputMode::kNumeric);
}

TEST_F(EditBoxTest, OpensAndClosesAreRecordedAndTheHookAnswersNextFrame) {
  engine::Ref<EditBox> box = EditBox::create(engine::Size(300, 60));
  Recorder recorder;
  box->setDelegate(&recorder);
  EditBox::setInputProvider([](EditBox*) { return std::optional<std::string>("hello"); });
  box->touchDownAction(nullptr, 0);
  EXPECT_EQ(EditBox::openCount(), 1);
  EXPECT_EQ(EditBox::getOpenBox(), box.get());
  EXPECT_EQ(recorder.log, "begin ");  // the typed text is not there yet
  frames_.step();
  EXPECT_EQ(recorder.log, "begin text:hello return end ");
  EXPECT_EQ(box->getText(), "hello");
  EXPECT_EQ(EditBox::closeCount(), 1);
  EXPECT_FALSE(box->isKeyboardOpen());

  // Closed before the answer arrives: it is dropped.
  recorder.log.clear();
  // The box opens and closes within one frame, so the provider's answer has no open box to go to.
  // The log shows no text or return, and the earlier text stays.
  box->openKeyboard();
  box->closeKeyboard();
  frames_.step();
  EXPECT_EQ(recorder.log, "begin end ");
  EXPECT_EQ(box->getText(), "hello");
}

TEST_F(EditBoxTest, ReturnMayOpenTheNextBoxAndLeavingTheSceneCloses) {
  auto* scene = engine::Scene::create();
  engine::Director::getInstance().runWithScene(scene);
  frames_.step();
  auto* first = EditBox::create(engine::Size(100, 40));
  auto* second = EditBox::create(engine::Size(100, 40));
  scene->addChild(first);
  scene->addChild(second);
  Recorder one, two;
  first->setDelegate(&one);
  second->setDelegate(&two);
  // The second box opens while the first is still handling its return. The first must still report
  // its end, exactly once, and its closing must not clear the second as the open box.
  one.onReturn = [second](EditBox*) { second->openKeyboard(); };
  int answers = 0;
  EditBox::setInputProvider([&](EditBox*) -> std::optional<std::string> {
    // The count goes up with each call, so only the first call answers and the second box stays
    // open after the frame.
    if (answers++ > 0) return std::nullopt;  // the second box waits for the person
    return std::string("a");
  });
  first->openKeyboard();
  frames_.step();
  EXPECT_EQ(one.log, "begin text:a return end ");
  EXPECT_TRUE(second->isKeyboardOpen());
  EXPECT_EQ(EditBox::getOpenBox(), second);
  // Leaving the scene closes the keyboard with an end but no return, since nothing was entered.
  second->removeFromParent();
  EXPECT_EQ(two.log, "begin end ");
  EXPECT_EQ(EditBox::getOpenBox(), nullptr);
  // Two opens are matched by two closes, one from the answer and one from the removal.
  EXPECT_EQ(EditBox::openCount(), 2);
  EXPECT_EQ(EditBox::closeCount(), 2);
}

}  // namespace
