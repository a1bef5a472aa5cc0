/*
 * Drives the text field whose keyboard belongs to the Android shell. A tap sends showEditBox; the
 * shell answers with events carrying a field id and a type, which the tests imitate through
 * RecordingShell. A text change updates text and cursor, a return runs the done handler and then
 * opens the next field or closes the keyboard, and a close ends the input. Two states differ:
 * getFocused() names the field being served from the tap on, while isFocused() turns true only
 * with the first change. shell.take() empties the record, so a check sees just the calls since the
 * previous take.
 */
#include "ui/field/android_text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/entry/scale.h"
#include "core/native/native_util.h"
#include "core/trace/trace.h"
#include "engine/base/weak_ref.h"
#include "engine/resources/image_info.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/dump.h"
#include "engine/scene/text_metrics.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "tests/support/ui_registry.h"
#include "tests/ui/field/field_env.h"
#include "ui/field/create_edit_box.h"

VEXMORA_REGISTER_UI(kWidget, AndroidTextField, [] {
  AndroidTextField* field =
      createEditBox(400, 80, "box.png", 10, 10, 20, 12, engine::EditBoxInputFlag::kPassword,
                    engine::EditBoxInputMode::kSingleLine, "password");
  field->setText("secret");
  return field;
});

namespace {

using engine::Size;
using test::RecordingShell;
using test::ShellCall;

constexpr float kFont = 20;
// The call that closes the shell's keyboard. Tests compare the whole record with it, so any
// additional call would fail them.
const ShellCall kHideKeyboard{"onAction", {NativeUtil::kHideKeyboard}, {"", "", ""}, {}};

class AndroidTextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ImageRegistry::getInstance().add("box.png", Size(60, 30));
    // Counted once the fixture's members exist, so the comparison concerns only objects made after
    // this point.
    baseline = engine::Object::liveCount();
  }

  AndroidTextField* addField(float x, float y, float width = 400) {
    AndroidTextField* field =
        createEditBox(width, 80, "box.png", 10, 10, kFont, 12, engine::EditBoxInputFlag::kSensitive,
                      engine::EditBoxInputMode::kSingleLine, "name");
    field->setPosition(x, y);
    scene.root->addTouchAndChild(field, 1);
    return field;
  }

  // Frames of the shell's edit box events, as the shell sends them.
  static void type(int id, const std::string& text, int type = AndroidTextField::kTextChanged) {
    // The count is in code points, not bytes: "été" counts 3 though it takes 5 bytes in UTF-8. The
    // same string serves as text and as display text.
    RecordingShell::editBoxEvent(id, text, text,
                                 static_cast<int>(engine::text::countCodePoints(text)), type);
  }

  std::vector<ShellCall> shellCallsNamed(const std::string& method) {
    std::vector<ShellCall> out;
    // take() empties the whole record, so calls of other methods are dropped here and cannot be
    // checked afterwards.
    for (ShellCall& call : shell.take()) {
      if (call.method == method) out.push_back(call);
    }
    return out;
  }

  test::ManagerEnv manager;  // installs the receiver of the shell's callbacks
  RecordingShell shell;
  // Destroyed before the shell and the manager, as members go in reverse order. A focused field
  // that leaves the scene calls the shell, which must still exist then.
  test::FieldScene scene;
  int baseline = 0;
};

TEST_F(AndroidTextFieldTest, BuilderSetsTheFormLook) {
  AndroidTextField* field = addField(300, 200);
  EXPECT_EQ(field->getFontName(), "fonts/RobotoSlab-Regular.ttf");
  EXPECT_EQ(field->getFontSize(), kFont);
  EXPECT_EQ(field->getMaxLength(), 12);
  EXPECT_EQ(field->getFontColor(), engine::Color3::fromRgb(0xFFF8AC));
  EXPECT_EQ(field->getPlaceholderFontColor(), engine::Color3::fromRgb(0x8C9475));
  EXPECT_EQ(field->getReturnType(), engine::KeyboardReturnType::kDone);
  EXPECT_EQ(field->getPlaceHolder(), "name");
  EXPECT_GT(field->getId(), 0);
  EXPECT_NE(addField(0, 0)->getId(), field->getId());
}

TEST_F(AndroidTextFieldTest, TapSendsTheFieldToTheShell) {
  AndroidTextField* field = addField(300, 200);
  field->setText("bob");
  int entered = 0;
  field->setOnEnter([&] { ++entered; });
  shell.take();
  scene.input.tapAt(field->getPosition());
  std::vector<ShellCall> calls = shellCallsNamed("showEditBox");
  ASSERT_EQ(calls.size(), 1u);
  // id, input mode, input flag, maximum length, return type; the text; font size, centre x,
  // centre from the top of the visible area, width and height.
  const float height = engine::Director::getInstance().getVisibleSize().height;
  // The engine counts y upwards from the bottom and the shell downwards from the top, hence height
  // - 200; a visible height of 768 would give 568. The width of 380 is 400 less the two side
  // paddings of 10.
  EXPECT_EQ(calls[0], (ShellCall{"showEditBox",
                                 {field->getId(), 6, 1, 12, 1},
                                 {"bob"},
                                 {kFont, 300, height - 200, 380, 80}}));
  EXPECT_EQ(AndroidTextField::getFocused(), field);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(engine::EditBox::openCount(), 0);  // the engine's own keyboard stays shut
}

TEST_F(AndroidTextFieldTest, ChangesMoveABlinkingCursorAndCloseStopsIt) {
  AndroidTextField* field = addField(300, 200);
  scene.input.tapAt(field->getPosition());
  EXPECT_FALSE(field->isFocused());  // no cursor before the first change
  type(field->getId(), "abc");
  EXPECT_EQ(field->getText(), "abc");
  EXPECT_TRUE(field->isFocused());
  engine::ColorLayer* cursor = field->getCursor();
  EXPECT_EQ(cursor->getLocalZOrder(), 256);
  EXPECT_EQ(cursor->getContentSize(), Size(entry::scalef(2), 1.5f * kFont));
  // The cursor stands 5 plus scalef(2) beyond the measured text. It is 1.5 * 20 = 30 high, so
  // centring it in the 80 high field gives y = (80 - 30) / 2 = 25.
  EXPECT_FLOAT_EQ(cursor->getPositionX(),
                  engine::text::measureWidth("abc", kFont) + 5 + entry::scalef(2));
  EXPECT_FLOAT_EQ(cursor->getPositionY(), (80 - 1.5f * kFont) / 2);

  // Shown, then hidden and shown again every half second.
  scene.frames.step();
  EXPECT_TRUE(cursor->isVisible());
  scene.frames.runFor(0.5f);
  EXPECT_FALSE(cursor->isVisible());
  scene.frames.runFor(0.5f);
  EXPECT_TRUE(cursor->isVisible());

  shell.take();
  TextField::close();
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(cursor->isVisible());
  EXPECT_EQ(shell.take(), (std::vector<ShellCall>{kHideKeyboard}));
  EXPECT_EQ(AndroidTextField::getFocused(), nullptr);
  scene.frames.runFor(2);
  EXPECT_FALSE(cursor->isVisible());
  TextField::close();  // nothing focused: nothing asked of the shell
  EXPECT_TRUE(shell.take().empty());
}

TEST_F(AndroidTextFieldTest, ChainedFieldsOpenTheNextNativelyAndTheLastCloses) {
  AndroidTextField* first = addField(300, 300);
  AndroidTextField* second = addField(300, 150);
  first->setNext(second);
  int doneFirst = 0, doneSecond = 0;
  first->setOnDone([&] { ++doneFirst; }, engine::KeyboardReturnType::kNext);
  second->setOnDone([&] { ++doneSecond; }, engine::KeyboardReturnType::kDone);
  scene.input.tapAt(first->getPosition());
  type(first->getId(), "x");
  shell.take();

  // One event runs the done handler, sends showEditBox for the next field and moves the focus. No
  // hide goes out in between, so the shell is not told to close the keyboard between chained
  // fields.
  type(first->getId(), "", AndroidTextField::kReturn);
  EXPECT_EQ(doneFirst, 1);
  std::vector<ShellCall> calls = shell.take();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "showEditBox");
  EXPECT_EQ(calls[0].ints[0], second->getId());
  EXPECT_EQ(calls[0].ints[4], static_cast<int>(engine::KeyboardReturnType::kDone));
  EXPECT_EQ(AndroidTextField::getFocused(), second);
  EXPECT_FALSE(first->isFocused());

  type(second->getId(), "", AndroidTextField::kReturn);
  EXPECT_EQ(doneSecond, 1);
  EXPECT_EQ(shell.take(), (std::vector<ShellCall>{kHideKeyboard}));
  EXPECT_EQ(AndroidTextField::getFocused(), nullptr);
}

TEST_F(AndroidTextFieldTest, AReturnAfterTheNextFieldWasFreedClosesTheKeyboard) {
  AndroidTextField* first = addField(300, 300);
  {
    AndroidTextField* second = addField(300, 150);
    engine::WeakRef<TextField> watch(second);
    first->setNext(second);
    // addTouchAndChild entered the field both as a child and as a touch target, so it is taken out
    // of both. The weak reference does not hold the field and so can show that it is gone.
    second->removeFromParent();
    scene.root->removeTouch(second);
    scene.frames.step();
    ASSERT_EQ(watch.get(), nullptr) << "the next field was freed";
  }
  EXPECT_EQ(first->getNext(), nullptr);
  int done = 0;
  // The return type still says kNext, but with getNext() null the field counts as the last of its
  // chain and closes the keyboard.
  first->setOnDone([&] { ++done; }, engine::KeyboardReturnType::kNext);
  scene.input.tapAt(first->getPosition());
  shell.take();

  type(first->getId(), "", AndroidTextField::kReturn);  // read freed memory before
  EXPECT_EQ(done, 1);
  EXPECT_EQ(shell.take(), (std::vector<ShellCall>{kHideKeyboard}));
  EXPECT_EQ(AndroidTextField::getFocused(), nullptr);
}

TEST_F(AndroidTextFieldTest, RefusedReturnKeepsTheFieldOpen) {
  AndroidTextField* field = addField(300, 200);
  int done = 0;
  field->setOnDone([&] { ++done; }, engine::KeyboardReturnType::kDone);
  field->setValidator([](const std::string& text) { return text.size() >= 3; });
  scene.input.tapAt(field->getPosition());
  // "ab" has 2 bytes and the validator wants 3, so the return below is refused before the done
  // handler: no shell call goes out and the focus stays.
  type(field->getId(), "ab");
  shell.take();
  type(field->getId(), "", AndroidTextField::kReturn);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(shell.take().empty());
  EXPECT_EQ(AndroidTextField::getFocused(), field);
  // The shell's own close ends it.
  type(field->getId(), "", AndroidTextField::kClosed);
  EXPECT_EQ(AndroidTextField::getFocused(), nullptr);
  EXPECT_EQ(shell.take(), (std::vector<ShellCall>{kHideKeyboard}));
}

TEST_F(AndroidTextFieldTest, PasswordMeasuresOneStarPerCharacterAndIsNeverTraced) {
  std::vector<std::string> lines;
  // The sink writes into a local vector by reference, so it is removed further down, before a
  // failed ASSERT could leave the function and end the vector's life.
  trace::setSink([&](const std::string& line) { lines.push_back(line); });
  AndroidTextField* field = addField(300, 200);
  field->setInputFlag(engine::EditBoxInputFlag::kPassword);
  scene.input.tapAt(field->getPosition());
  // The shell's display text is its own affair; the cursor follows six stars.
  RecordingShell::editBoxEvent(field->getId(), "hunter", "hunter", 6,
                               AndroidTextField::kTextChanged);
  EXPECT_FLOAT_EQ(field->getCursor()->getPositionX(),
                  engine::text::measureWidth("******", kFont) + 5 + entry::scalef(2));
  RecordingShell::editBoxEvent(field->getId(), "hunter", "hunter", 6, AndroidTextField::kReturn);
  trace::setSink(nullptr);

  EXPECT_EQ(field->getText(), "hunter");
  ASSERT_FALSE(lines.empty());
  // Finding no password proves something only if field events were traced at all, so a line
  // starting with "field event" is required too.
  bool sawEvent = false;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("hunter"), std::string::npos) << line;
    sawEvent = sawEvent || line.rfind("field event", 0) == 0;
  }
  EXPECT_TRUE(sawEvent);
  EXPECT_EQ(engine::dumpTree(*field).find("hunter"), std::string::npos);
}

TEST_F(AndroidTextFieldTest, TextTooWideHandsTheFieldToTheEngineBox) {
  AndroidTextField* field = addField(300, 200, 120);  // 100 wide inside the paddings
  // A maximum of 0 means no limit, so the ten characters sent last arrive whole.
  field->setMaxLength(0);
  scene.input.tapAt(field->getPosition());
  type(field->getId(), "ab");
  EXPECT_TRUE(field->isFocused());
  float cursorX = field->getCursor()->getPositionX();
  // The cursor would stand at 96 + 5 = 101 plus scalef(2), beyond 95, the inner width of 100 less
  // 5. The field gives up its own cursor and opens the engine's edit box instead.
  type(field->getId(), "abcdefgh");  // 96 wide: the cursor would pass width - 5
  EXPECT_TRUE(field->isEditing());
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(field->getCursor()->isVisible());
  EXPECT_EQ(engine::EditBox::getOpenBox(), field);
  // Later changes still set the text, but the cursor stays where it was, hidden.
  type(field->getId(), "abcdefghij");
  EXPECT_EQ(field->getText(), "abcdefghij");
  EXPECT_EQ(field->getCursor()->getPositionX(), cursorX);
  EXPECT_FALSE(field->getCursor()->isVisible());
}

TEST_F(AndroidTextFieldTest, TextFromTheShellIsCutToTheMaximumAndMadeUtf8) {
  AndroidTextField* field = addField(300, 200);  // at most 12 characters
  scene.input.tapAt(field->getPosition());
  type(field->getId(), "\xC3\xA9t\xC3\xA9 \xC3\xA0 la plage!");
  // The text has 15 characters and the first 12 are kept, counted as code points. Those 12 take 15
  // bytes; a cut after 12 bytes would have lost the "pla" as well.
  EXPECT_EQ(field->getText(), "\xC3\xA9t\xC3\xA9 \xC3\xA0 la pla");
  // 0xFF is never valid in UTF-8 and the final 0xC3 lacks its second byte, so each becomes U+FFFD,
  // the bytes EF BF BD. The count, the largest 32-bit int, far exceeds the text and changes
  // nothing in the result.
  RecordingShell::editBoxEvent(field->getId(), "ok\xFF\xC3", "ok", 2147483647,
                               AndroidTextField::kTextChanged);
  EXPECT_EQ(field->getText(), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(AndroidTextFieldTest, EventsForOtherFieldsAreDropped) {
  AndroidTextField* focused = addField(300, 300);
  AndroidTextField* other = addField(300, 100);
  scene.input.tapAt(focused->getPosition());
  struct Case {
    const char* name;
    int id;
    int type;
  };
  // Type 0 is a text change, so the first three rows fail on the id alone. The last two carry the
  // focused field's id and fail on the type.
  const Case cases[] = {{"not focused", other->getId(), 0},
                        {"unknown id", 99999, 0},
                        {"no id", 0, 0},
                        {"unknown type", focused->getId(), 3},
                        {"negative type", focused->getId(), -1}};
  for (const Case& c : cases) {
    EXPECT_FALSE(AndroidTextField::onTextChanged(c.id, "zz", "zz", 2, c.type)) << c.name;
  }
  EXPECT_EQ(other->getText(), "");
  EXPECT_EQ(focused->getText(), "");
  EXPECT_TRUE(AndroidTextField::onTextChanged(focused->getId(), "a", "a", 1, 0));

  // A field that has left the scene takes nothing, and its leaving ends the input.
  int id = focused->getId();
  shell.take();
  focused->removeFromParent();
  EXPECT_EQ(shell.take(), (std::vector<ShellCall>{kHideKeyboard}));
  EXPECT_FALSE(AndroidTextField::onTextChanged(id, "b", "b", 1, 0));
  // Another field leaving while none is focused asks nothing of the shell.
  other->removeFromParent();
  EXPECT_TRUE(shell.take().empty());
}

TEST_F(AndroidTextFieldTest, EventFromAnotherThreadArrivesOnTheMainThreadNextFrame) {
  AndroidTextField* field = addField(300, 200);
  scene.input.tapAt(field->getPosition());
  bool handedOver = false;
  // Off the main thread the event is only queued: true means handed over, not applied. Joining
  // first shows that the text is unchanged because no frame has run, not because the thread was
  // still busy.
  std::thread shellThread([&] {
    EXPECT_FALSE(AndroidTextField::onMainThread());
    handedOver = NativeUtil::onEditBoxEvent(field->getId(), "typed", "typed", 5, 0);
  });
  shellThread.join();
  EXPECT_TRUE(handedOver);
  EXPECT_TRUE(AndroidTextField::onMainThread());
  EXPECT_EQ(field->getText(), "");  // not yet: the main thread takes it at its next frame
  scene.frames.step();
  EXPECT_EQ(field->getText(), "typed");
  EXPECT_TRUE(field->isFocused());

  // Handed over, then the field leaves before the frame: the event is dropped.
  std::thread late([&] { NativeUtil::onEditBoxEvent(field->getId(), "late", "late", 4, 0); });
  late.join();
  // Keeps the field alive after it leaves, so its unchanged text can be read. Whether the event is
  // taken is decided in the frame, not at the handover.
  engine::Ref<AndroidTextField> keep(field);
  field->removeFromParent();
  scene.frames.step();
  EXPECT_EQ(field->getText(), "typed");
}

TEST_F(AndroidTextFieldTest, LeavingTheSceneReturnsEveryObject) {
  {
    AndroidTextField* field = addField(300, 200);
    scene.input.tapAt(field->getPosition());
    type(field->getId(), "abc");
    scene.frames.step(40);
    field->removeFromParent();
  }
  scene.frames.step();
  // The pool is drained before the textures are swept, because a picture can be removed as unused
  // only once nothing holds it.
  engine::AutoreleasePool::current().drain();
  engine::TextureCache::getInstance().removeUnusedTextures();  // the background's picture
  EXPECT_EQ(engine::Object::liveCount(), baseline);
}

}  // namespace
