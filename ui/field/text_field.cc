/*
 * Implements the field's touch handling, its background and the chain from one field to the next.
 * A touch that starts and ends inside calls open, which is virtual: here it leads through
 * touchDownAction to the engine's keyboard, while the on-screen kind goes to the shell. On return,
 * finishReturn runs the validator and onDone, and only then may the next field open. Callbacks can
 * drop the last outside reference to a field, so the methods that run them hold one of their own.
 */
#include "ui/field/text_field.h"

#include "core/text/tint.h"
#include "engine/resources/sprite_frame_cache.h"
#include "ui/field/android_text_field.h"

namespace {

engine::NineSliceSprite* backgroundOf(const std::string& image, bool isFrameName) {
  engine::NineSliceSprite* sprite = isFrameName
                                        ? engine::NineSliceSprite::createWithSpriteFrameName(image)
                                        : engine::NineSliceSprite::create(image);
  // A missing picture leaves the field usable, without a background.
  return sprite ? sprite : engine::NineSliceSprite::create();
}

}  // namespace

TextField* TextField::createPopupTextField(const engine::Size& size, const std::string& background,
                                           bool isFrameName, float paddingLeft,
                                           float paddingRight) {
  auto* field = new TextField();
  // Until setup succeeds the field is not autoreleased, so a failed one is deleted here directly.
  if (!field->setup(size, background, isFrameName, paddingLeft, paddingRight)) {
    delete field;
    return nullptr;
  }
  return field;
}

AndroidTextField* TextField::createOnScreenTextField(const engine::Size& size,
                                                     const std::string& background,
                                                     bool isFrameName, float paddingLeft,
                                                     float paddingRight) {
  auto* field = new AndroidTextField();
  if (!field->setup(size, background, isFrameName, paddingLeft, paddingRight)) {
    delete field;
    return nullptr;
  }
  return field;
}

bool TextField::setup(const engine::Size& size, const std::string& background, bool isFrameName,
                      float paddingLeft, float paddingRight) {
  // A 200-wide field with paddings of 10 and 30 leaves a text area of 160. The background's centre
  // is then 80 + 10 = 90, so it spans -10 to 190 in the area's coordinates.
  engine::Size area(std::max(size.width - paddingLeft - paddingRight, 0.0f), size.height);
  // The engine's own background stays hidden; the field draws its own.
  engine::NineSliceSprite* hidden = backgroundOf(background, isFrameName);
  hidden->setVisible(false);
  if (!EditBox::init(area, hidden)) return false;

  fieldBackground_ = backgroundOf(background, isFrameName);
  fieldBackground_->setPreferredSize(size);
  // The whole picture around the text area, the paddings to either side of it.
  fieldBackground_->setPosition(area.width / 2 + (paddingRight - paddingLeft) / 2, area.height / 2);
  addChild(fieldBackground_, -1);
  setInputFlag(engine::EditBoxInputFlag::kSensitive);
  setDelegate(this);
  autorelease();
  // Runs last, so an override can add its children to a field that is already initialised.
  initData();
  return true;
}

void TextField::setReturnType(engine::KeyboardReturnType type) {
  returnType_ = type;
  EditBox::setReturnType(type);
}

void TextField::touchDownAction(engine::Object* sender, int eventType) {
  engine::Ref<TextField> keep(this);
  EditBox::touchDownAction(sender, eventType);
  if (onEnter_) onEnter_();
}

void TextField::open() {
  touchDownAction(this, 0);
}

bool TextField::contains(engine::Touch* touch) const {
  if (!touch || !getParent()) return false;
  // The bounding box is in the parent's coordinates, so the touch is converted to that space too.
  return getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()));
}

void TextField::setPressed(bool pressed) {
  pressed_ = pressed;
  if (pressed)
    edark(fieldBackground_);
  else
    enormal(fieldBackground_);
}

bool TextField::onTouchBegan(engine::Touch* touch) {
  if (!isVisibleInHierarchy() || !isEnabled() || !contains(touch)) return false;
  setPressed(true);
  return true;
}

void TextField::onTouchMoved(engine::Touch* touch) {
  // Sliding out ends the press for good: moving back in does not restore it, and the release then
  // opens nothing.
  if (pressed_ && !contains(touch)) setPressed(false);
}

void TextField::onTouchEnded(engine::Touch* touch) {
  // Read before setPressed clears the flag.
  bool tapped = pressed_ && contains(touch);
  setPressed(false);
  if (tapped) open();
}

void TextField::onTouchCancelled(engine::Touch*) {
  setPressed(false);
}

bool TextField::finishReturn() {
  engine::Ref<TextField> keep(this);
  if (validator_ && !validator_(getText())) return false;
  if (onDone_) onDone_();
  return true;
}

void TextField::editBoxReturn(engine::EditBox*) {
  engine::Ref<TextField> keep(this);
  if (!finishReturn()) return;
  if (TextField* following = next_.get()) {
    // next_ is weak, so this reference keeps the next field alive while the keyboard closes.
    engine::Ref<TextField> next(following);
    closeKeyboard();
    next->open();
  }
}

void TextField::setNext(TextField* next) {
  next_ = next;
  setReturnType(engine::KeyboardReturnType::kNext);
}

void TextField::setOnDone(std::function<void()> callback, engine::KeyboardReturnType type) {
  // setNext sets the return type too, so whichever of the two is called last decides the key.
  setReturnType(type);
  onDone_ = std::move(callback);
}

void TextField::close() {
  AndroidTextField::close();
}
