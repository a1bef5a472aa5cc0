/*
 * Runs the in-place text input: an opening field sends its id and screen box to the shell, and the
 * shell's events come back by id. onShellEvent brings an event to the main thread, then
 * onTextChanged checks it against the focused id and the registry before it changes the text,
 * opens the next field or closes the input. The registry and focused id are shared by the fields
 * of this kind, so opening one takes the focus from another. onEnter and onExit keep the registry
 * in step with the scene.
 */
#include "ui/field/android_text_field.h"

#include <map>
#include <mutex>
#include <thread>

#include "core/entry/scale.h"
#include "core/native/native_util.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "ui/field/shell_text.h"
#include "ui/screen/base_screen.h"
#include "ui/screen/text_field_focus.h"

namespace {

constexpr int kCursorZ = 256;
constexpr int kBlinkTag = 0x7e47;
constexpr float kBlinkSeconds = 0.5f;

// Ids start at 1, because 0 in focusedId means that no field is focused.
int nextId = 1;
int focusedId = 0;
// Fields in the scene, each holding one reference.
std::map<int, AndroidTextField*>& registry() {
  static auto* fields = new std::map<int, AndroidTextField*>();
  return *fields;
}

// Until installListener fills it, this is the default id, which matches no running thread.
std::thread::id& mainThread() {
  static std::thread::id id;
  return id;
}

// Installs the shell's edit-box listener and the screens' way of closing the focused field,
// once, from the thread that makes the first field: that is the main thread.
void installListener() {
  static std::once_flag once;
  std::call_once(once, [] {
    mainThread() = std::this_thread::get_id();
    NativeUtil::setEditBoxListener(&AndroidTextField::onShellEvent);
    TextFieldFocus::setCloser(&AndroidTextField::close);
  });
}

// Ids, types and counts only: a field's text (a password above all) never reaches the trace.
void traceEvent(int id, int type, int count) {
  if (!trace::enabled()) return;
  trace::emit("field", "event " + std::to_string(id) + " type " + std::to_string(type) + " count " +
                           std::to_string(count));
}

}  // namespace

AndroidTextField::AndroidTextField() : id_(nextId++) {
  installListener();
}

void AndroidTextField::initData() {
  cursor_ = engine::ColorLayer::create(engine::Color3(150, 150, 150), 255, 0, 0);
  cursor_->setVisible(false);
  addChild(cursor_, kCursorZ);
}

void AndroidTextField::onEnter() {
  TextField::onEnter();
  AndroidTextField*& entry = registry()[id_];
  // Entering again while registered stops here, so the registry never retains the same field
  // twice.
  if (entry == this) return;
  if (entry) entry->autorelease();  // an older entry of the same id gives way
  retain();
  entry = this;
}

void AndroidTextField::onExit() {
  engine::Ref<AndroidTextField> keep(this);
  TextField::onExit();  // closes the engine's keyboard
  auto& fields = registry();
  auto it = fields.find(id_);
  if (it != fields.end() && it->second == this) {
    // Once the entry is gone, getFocused no longer finds this field, so the close below only hides
    // the keyboard and clears the focused id.
    fields.erase(it);
    // Given up at the end of the frame, not inside the exit that the tree is still running.
    autorelease();
  }
  // Only the focused field's leaving ends the shell's input.
  if (focusedId == id_) close();
}

void AndroidTextField::showCursor(bool on) {
  cursorVisible_ = on;
  if (!cursor_) return;
  // updateCursor calls this on each text change that fits. Without the stop, blink actions would
  // pile up; restarting also keeps the cursor lit for the first half second after a key.
  cursor_->stopActionByTag(kBlinkTag);
  if (!on) {
    cursor_->setVisible(false);
    return;
  }
  cursor_->setVisible(true);
  engine::Action* blink = engine::RepeatForever::create(
      engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(kBlinkSeconds),
                               engine::Hide::create(), engine::DelayTime::create(kBlinkSeconds)));
  blink->setTag(kBlinkTag);
  cursor_->runAction(blink);
}

void AndroidTextField::open() {
  engine::Ref<AndroidTextField> keep(this);
  editing_ = false;
  // Only the old cursor is stopped; the keyboard is not hidden when focus passes between fields.
  // This field's own cursor waits for its first text event.
  if (AndroidTextField* previous = getFocused(); previous && previous != this)
    previous->showCursor(false);
  // Events are matched against this id, so it is set before the shell is told to open.
  focusedId = id_;

  engine::Rect box = getNodeToWorldTransform().apply(
      engine::Rect(0, 0, getContentSize().width, getContentSize().height));
  float centreX = box.origin.x + box.size.width / 2;
  float centreY = box.origin.y + box.size.height / 2;
  // The centre's y is sent measured from the top: at a visible height of 720, a centre at 200 goes
  // out as 520.
  float visibleHeight = engine::Director::getInstance().getVisibleSize().height;
  NativeUtil::showEditBox(id_, getText(), getFontSize(), static_cast<int>(getInputMode()),
                          static_cast<int>(getInputFlag()), getMaxLength(),
                          static_cast<int>(getReturnType()), centreX, visibleHeight - centreY,
                          box.size.width, box.size.height);
  // The release of the tap that opened the field must not close it again.
  BaseScreen::willCloseKeyboard(false);
  if (getOnEnter()) getOnEnter()();
}

AndroidTextField* AndroidTextField::getFocused() {
  if (focusedId == 0) return nullptr;
  auto it = registry().find(focusedId);
  return it == registry().end() ? nullptr : it->second;
}

void AndroidTextField::close() {
  if (focusedId == 0) return;
  if (AndroidTextField* field = getFocused()) field->showCursor(false);
  NativeUtil::hideKeyboard();
  // With the id cleared, a second close does nothing and late events for the field are dropped.
  focusedId = 0;
}

void AndroidTextField::updateCursor(const std::string& display, int count) {
  if (editing_ || !cursor_) return;
  // Label and cursor height are made once from the font of that moment, so set the font before the
  // first text event.
  if (!measureLabel_) {
    measureLabel_ = engine::Label::createWithTTF("", getFontName(), getFontSize());
  }
  if (!cursorSized_) {
    float height = 1.5f * getFontSize();
    cursor_->setContentSize(engine::Size(entry::scalef(2), height));
    cursor_->setPositionY((getContentSize().height - height) / 2);
    cursorSized_ = true;
  }
  measureLabel_->setString(isPassword() ? std::string(static_cast<size_t>(count), '*') : display);
  // If scalef(2) is 2 and the field is 200 wide, the limit is 195: a text 180 wide puts the cursor
  // at 187, while one of 188 gives 195 and hands over to the engine's box.
  float x = measureLabel_->getTextWidth() + 5 + entry::scalef(2);
  if (x < getContentSize().width - 5) {
    cursor_->setPositionX(x);
    showCursor(true);
    return;
  }
  // Too wide for the overlay: the engine's box takes the rest of the input.
  showCursor(false);
  TextField::open();
  editing_ = true;
}

bool AndroidTextField::onTextChanged(int id, const std::string& text, const std::string& display,
                                     int count, int type) {
  if (type != kTextChanged && type != kReturn && type != kClosed) return false;
  // Zero needs its own test, since it would equal focusedId when nothing is focused.
  if (id == 0 || id != focusedId) return false;
  auto it = registry().find(id);
  if (it == registry().end()) return false;
  engine::Ref<AndroidTextField> field(it->second);
  traceEvent(id, type, count);
  switch (type) {
    case kTextChanged: {
      int maxLength = field->getMaxLength();
      field->setText(cleanShellText(text, maxLength));
      field->updateCursor(cleanShellText(display, maxLength), cleanShellCount(count, maxLength));
      break;
    }
    case kReturn:
      // A refused text leaves the field focused and the keyboard up, so it can be corrected.
      if (!field->finishReturn()) break;
      if (TextField* next = field->getNext())
        engine::Ref<TextField>(next)->open();
      else
        close();
      break;
    case kClosed:
      close();
      break;
  }
  return true;
}

bool AndroidTextField::onMainThread() {
  return std::this_thread::get_id() == mainThread();
}

bool AndroidTextField::onShellEvent(int id, const std::string& text, const std::string& display,
                                    int count, int type) {
  if (onMainThread()) return onTextChanged(id, text, display, count, type);
  // The strings are captured by value, as the caller's references may be gone by the time the
  // queue runs. Focus is checked only then, so an event queued here can still be dropped.
  engine::Director::getInstance().scheduler().performInMainThread(
      [id, text, display, count, type] { onTextChanged(id, text, display, count, type); });
  return true;
}
