/*
 * Implements a text field whose display is a label and whose keyboard is simulated through state
 * shared by the boxes. Setters that affect the display store their value and call refreshLabel,
 * which picks between placeholder, masked and plain text. openKeyboard asks the provider for an
 * answer and queues it; deliver later applies it, tells the delegate and closes. Delegate calls
 * may close or release the box, so its state is updated first and a reference is held around them.
 */
#include "engine/ui/edit_box.h"

#include "engine/base/director.h"
#include "engine/scene/dump.h"
#include "engine/scene/text_metrics.h"

namespace engine {
namespace {

// Shared by the boxes, so that at most one is recorded as open. The pointer does not retain the
// box, which is why the destructor clears it.
struct KeyboardState {
  EditBox::InputProvider provider;
  int opens = 0;
  int closes = 0;
  EditBox* open = nullptr;
};

KeyboardState& keyboard() {
  // Allocated once and not destroyed, so a box that dies during program shutdown can still reach
  // it.
  static auto* state = new KeyboardState();
  return *state;
}

}  // namespace

EditBox* EditBox::create(const Size& size, NineSliceSprite* background) {
  return createAutoreleased<EditBox>(size, background);
}

bool EditBox::init(const Size& size, NineSliceSprite* background) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(size);
  background_ = background;
  if (background) {
    background->setPreferredSize(size);
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background, -1);
  }
  label_ = Label::createWithTTF("", fontFile_, fontSize_, Size(size.width, 0),
                                TextHAlignment::kLeft, TextVAlignment::kCenter);
  label_->setAnchorPoint(Vec2(0, 0.5f));
  label_->setPosition(0, size.height / 2);
  addChild(label_);
  refreshLabel();
  return true;
}

EditBox::~EditBox() {
  if (keyboard().open == this) keyboard().open = nullptr;
}

void EditBox::setText(const std::string& text) {
  if (maxLength_ > 0 && text::countCodePoints(text) > static_cast<size_t>(maxLength_)) {
    // The limit counts code points but the cut is in bytes: with a limit of 3, "héllo" keeps 4
    // bytes, "hél".
    text_ = text.substr(0, text::prefixBytes(text, static_cast<size_t>(maxLength_)));
  } else {
    text_ = text;
  }
  refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refreshLabel();
}

void EditBox::setFont(const std::string& fontFile, float fontSize) {
  fontFile_ = fontFile;
  fontSize_ = fontSize;
  refreshLabel();
}

void EditBox::setFontColor(const Color3& color) {
  fontColor_ = color;
  refreshLabel();
}

void EditBox::setPlaceholderFont(const std::string& fontFile, float fontSize) {
  placeholderFontFile_ = fontFile;
  placeholderFontSize_ = fontSize;
  refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3& color) {
  placeholderColor_ = color;
  refreshLabel();
}

void EditBox::setMaxLength(int length) {
  maxLength_ = length;
  // Applies the new limit to the present text. Raising the limit later does not bring back what
  // was cut.
  setText(text_);
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
  inputFlag_ = flag;
  refreshLabel();
}

void EditBox::refreshLabel() {
  // Setters may run before init has made the label; init calls this itself once the label exists.
  if (!label_) return;
  bool placeholder = text_.empty();
  bool ownFont = placeholder && placeholderFontSize_ > 0;
  label_->setFontFile(ownFont ? placeholderFontFile_ : fontFile_);
  label_->setFontSize(ownFont ? placeholderFontSize_ : fontSize_);
  if (placeholder) {
    label_->setString(placeholder_);
    label_->setColor(placeholderColor_);
    return;
  }
  if (inputFlag_ == EditBoxInputFlag::kPassword) {
    // One star per code point, so an accented letter does not show as two.
    label_->setString(std::string(text::countCodePoints(text_), '*'));
  } else {
    label_->setString(text_);
  }
  label_->setColor(fontColor_);
}

void EditBox::openKeyboard() {
  KeyboardState& state = keyboard();
  if (state.open && state.open != this) state.open->closeKeyboard();
  // Tested after closing the other box, whose delegate may have opened this one in the meantime.
  if (open_) return;
  open_ = true;
  state.open = this;
  ++state.opens;
  Ref<EditBox> keep(this);
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
  // The delegate may have closed the box in the call above, and then the provider is not asked.
  if (!state.provider || !open_) return;
  std::optional<std::string> typed = state.provider(this);
  if (!typed) return;
  // The queued call holds its own reference, so the box lives until the answer is delivered.
  Ref<EditBox> box(this);
  Director::getInstance().scheduler().performInMainThread(
      [box, text = *typed] { box->deliver(text); });
}

void EditBox::deliver(const std::string& typed) {
  if (!open_) return;  // closed meanwhile: the answer is dropped
  Ref<EditBox> keep(this);
  setText(typed);
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
  // The text handler may have closed the box; return is then not reported, and closeKeyboard below
  // does nothing.
  if (open_ && delegate_) delegate_->editBoxReturn(this);
  closeKeyboard();
}

void EditBox::closeKeyboard() {
  if (!open_) return;
  // Cleared before the delegate is told, so a nested close returns at once and one opening is
  // counted as closed only once.
  open_ = false;
  KeyboardState& state = keyboard();
  if (state.open == this) state.open = nullptr;
  ++state.closes;
  Ref<EditBox> keep(this);
  if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::onExit() {
  Node::onExit();
  // A box that leaves the running scene must not stay recorded as the open one.
  closeKeyboard();
}

void EditBox::setInputProvider(InputProvider provider) {
  keyboard().provider = std::move(provider);
}

int EditBox::openCount() {
  return keyboard().opens;
}

int EditBox::closeCount() {
  return keyboard().closes;
}

void EditBox::resetCounts() {
  // Only the counters restart. A box open at this moment stays open, and closing it later gives 1
  // close against 0 opens.
  keyboard().opens = 0;
  keyboard().closes = 0;
}

EditBox* EditBox::getOpenBox() {
  return keyboard().open;
}

void EditBox::describe(std::string& out) const {
  // The dump masks a password just as the label does, showing only its length.
  bool masked = inputFlag_ == EditBoxInputFlag::kPassword;
  appendDumpField(out, "text",
                  quoteDumpText(masked ? std::string(text::countCodePoints(text_), '*') : text_));
  if (!placeholder_.empty()) appendDumpField(out, "placeholder", quoteDumpText(placeholder_));
  if (open_) out += " open";
}

}  // namespace engine
