/*
 * Drives a popup text field with simulated touches and watches its geometry, its press tint, its
 * opening on release, and the chain from validator to done callback to next field. Each test
 * starts from a fixture whose scene is already running, so a tap reaches the field by way of the
 * root's routing. Opening is read from the static state of EditBox. Where a keyboard answer is
 * needed, a provider supplies it and one more frame delivers it.
 */
#include "ui/field/text_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/weak_ref.h"
#include "engine/resources/image_info.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/field/field_env.h"

VEXMORA_REGISTER_UI(kWidget, TextField, [] {
  return TextField::createPopupTextField(engine::Size(300, 80), "box.png", false, 10, 10);
});

namespace {

using engine::Size;
using engine::Vec2;

constexpr const char* kBox = "box.png";

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine was already reset when env was constructed, before SetUp, so the picture
    // registered here stays known for the test.
    engine::ImageRegistry::getInstance().add(kBox, Size(60, 30));
    field = TextField::createPopupTextField(Size(300, 80), kBox, false, 20, 40);
    field->setPosition(400, 300);
    env.root->addTouchAndChild(field, 1);
  }

  test::FieldScene env;
  // Borrowed: it is autoreleased at creation and lives on because SetUp adds it to the root before
  // a frame ends.
  TextField* field = nullptr;
};

TEST_F(TextFieldTest, SetUpDrawsItsOwnBackgroundAroundTheTextArea) {
  // The margins come off the outer width: 300 - 20 - 40 leaves 240 for the text area.
  EXPECT_EQ(field->getContentSize(), Size(240, 80));
  engine::NineSliceSprite* background = field->getFieldBackground();
  EXPECT_EQ(background->getPreferredSize(), Size(300, 80));
  EXPECT_EQ(background->getLocalZOrder(), -1);
  // The picture reaches 20 past the text area on the left and 40 on the right.
  EXPECT_EQ(background->getBoundingBox(), engine::Rect(-20, 0, 300, 80));
  EXPECT_FALSE(field->getBackground()->isVisible());  // the engine's own one
  EXPECT_EQ(field->getInputFlag(), engine::EditBoxInputFlag::kSensitive);
  EXPECT_EQ(field->getDelegate(), field);
}

TEST_F(TextFieldTest, PressDragOffAndReleaseOutsideDoesNotOpen) {
  Vec2 centre = test::InputDriver::centreOf(*field);
  env.input.touchDownAt(field->getPosition());
  EXPECT_TRUE(field->isPressed());
  EXPECT_EQ(field->getFieldBackground()->getColor(), engine::Color3(150, 150, 150));
  // The text area is 240 wide, so 400 to the right of the centre is well outside it.
  env.input.touchMove(centre.x + 400, centre.y);
  EXPECT_FALSE(field->isPressed());
  EXPECT_EQ(field->getFieldBackground()->getColor(), engine::Color3::white());
  env.input.touchUp(centre.x + 400, centre.y);
  EXPECT_EQ(engine::EditBox::openCount(), 0);

  // Back inside before the release is still no press: leaving ended it.
  env.input.touchDownAt(field->getPosition());
  env.input.touchMoveTo(Vec2(900, 300));
  env.input.touchMoveTo(field->getPosition());
  env.input.touchUpAt(field->getPosition());
  EXPECT_EQ(engine::EditBox::openCount(), 0);
}

TEST_F(TextFieldTest, TapOpensTheKeyboardThenRunsOnEnter) {
  std::vector<std::string> log;
  // The entry records whether the keyboard was open at the moment of the call, which proves the
  // order: open first, then the callback.
  field->setOnEnter([&] { log.push_back(field->isKeyboardOpen() ? "enter, open" : "enter"); });
  env.input.tapAt(field->getPosition());
  EXPECT_EQ(engine::EditBox::openCount(), 1);
  EXPECT_EQ(engine::EditBox::getOpenBox(), field);
  EXPECT_EQ(log, (std::vector<std::string>{"enter, open"}));
  EXPECT_FALSE(field->isPressed());
}

TEST_F(TextFieldTest, HiddenOrDisabledFieldRefusesTheTouch) {
  field->setVisible(false);
  env.input.tapAt(field->getPosition());
  field->setVisible(true);
  field->setEnabled(false);
  env.input.tapAt(field->getPosition());
  EXPECT_EQ(engine::EditBox::openCount(), 0);
  EXPECT_FALSE(field->isPressed());
  field->setEnabled(true);
  // The same tap now opens the field, so the two refusals above came from the flags and not from a
  // missed position.
  env.input.tapAt(field->getPosition());
  EXPECT_EQ(engine::EditBox::openCount(), 1);
}

TEST_F(TextFieldTest, ReturnRunsValidatorThenDoneThenOpensTheNextField) {
  TextField* second = TextField::createPopupTextField(Size(300, 80), kBox, false, 10, 10);
  second->setPosition(400, 150);
  env.root->addTouchAndChild(second, 1);
  field->setNext(second);
  // setNext alone has already switched the return key to kNext, before setOnDone passes the same
  // type.
  EXPECT_EQ(field->getReturnType(), engine::KeyboardReturnType::kNext);
  int done = 0;
  field->setOnDone([&] { ++done; }, engine::KeyboardReturnType::kNext);
  // Captured by reference below, so flipping it changes the verdict without setting a new
  // validator.
  bool accept = false;
  field->setValidator([&](const std::string& text) { return accept && text == "alice"; });

  // The keyboard answers in the next frame, as a platform dialog would.
  engine::EditBox::setInputProvider([](engine::EditBox* box) -> std::optional<std::string> {
    // An empty optional means no answer yet, so the box tagged 7 keeps its keyboard open; other
    // boxes get "alice".
    return box->getTag() == 7 ? std::nullopt : std::optional<std::string>("alice");
  });
  second->setTag(7);  // the second keyboard stays open, waiting
  env.input.tapAt(field->getPosition());
  env.frames.step();
  EXPECT_EQ(done, 0);  // refused: nothing else happens
  // A refused text still closes the keyboard; it only stops the done callback and the move to the
  // next field.
  EXPECT_EQ(engine::EditBox::getOpenBox(), nullptr);
  EXPECT_FALSE(second->isKeyboardOpen());

  accept = true;
  env.input.tapAt(field->getPosition());
  env.frames.step();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(field->getText(), "alice");
  EXPECT_FALSE(field->isKeyboardOpen());
  EXPECT_TRUE(second->isKeyboardOpen());
  // The provider is set on the class and not on one box, so it is taken out again once the test is
  // over.
  engine::EditBox::setInputProvider(nullptr);
}

TEST_F(TextFieldTest, ANextFieldFreedMeanwhileIsGoneFromTheChain) {
  // Never added to the scene: the frame's pool frees it.
  TextField* second = TextField::createPopupTextField(Size(300, 80), kBox, false, 10, 10);
  // A weak reference does not keep the field alive, so it can show that the field is really gone.
  engine::WeakRef<TextField> watch(second);
  field->setNext(second);
  ASSERT_EQ(field->getNext(), second);
  int done = 0;
  field->setOnDone([&] { ++done; }, engine::KeyboardReturnType::kNext);
  env.frames.step();
  ASSERT_EQ(watch.get(), nullptr) << "the next field was freed";
  EXPECT_EQ(field->getNext(), nullptr);

  // Called directly, since no keyboard was opened: the done callback still runs, and with no next
  // field left nothing opens.
  field->editBoxReturn(field);  // read freed memory before
  EXPECT_EQ(done, 1);
  EXPECT_EQ(engine::EditBox::getOpenBox(), nullptr);
}

}  // namespace
