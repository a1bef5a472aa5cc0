#pragma once

#include <functional>
#include <string>

#include "engine/base/weak_ref.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/ui/edit_box.h"
#include "ui/touch/touchable.h"

class AndroidTextField;

// A text input that takes its touches from the program's routing (ITouchable) rather than the
// engine's, draws its own background and chains to a next field on return. This, the popup
// kind, opens the engine's keyboard dialog; AndroidTextField is edited in place by the shell.
// The input flag starts at 1 (0 is a password, shown masked). Main thread only.
class TextField : public engine::EditBox, public ITouchable, public engine::EditBoxDelegate {
 public:
  // The background image (a sprite frame when isFrameName, else a file) covers the whole size;
  // the text sits in the size less the paddings.
  static TextField* createPopupTextField(const engine::Size& size, const std::string& background,
                                         bool isFrameName, float paddingLeft, float paddingRight);
  // The same for the on-screen kind, with a new id.
  static AndroidTextField* createOnScreenTextField(const engine::Size& size,
                                                   const std::string& background, bool isFrameName,
                                                   float paddingLeft, float paddingRight);
  bool setup(const engine::Size& size, const std::string& background, bool isFrameName,
             float paddingLeft, float paddingRight);

  // Remembers the type as well.
  void setReturnType(engine::KeyboardReturnType type) override;
  // Opens the engine's keyboard, then runs onEnter.
  void touchDownAction(engine::Object* sender, int eventType) override;
  virtual const std::function<void()>& getOnEnter() const { return onEnter_; }
  virtual void setOnEnter(std::function<void()> callback) { onEnter_ = std::move(callback); }
  virtual void initData() {}

  // Pressed while a touch that began inside stays inside; a release inside opens the field.
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  // Return from the keyboard: a validator that refuses the text stops here; otherwise onDone,
  // then the keyboard closes and the next field opens.
  void editBoxReturn(engine::EditBox* box) override;
  virtual void open();
  virtual const std::function<bool(const std::string&)>& getValidator() const { return validator_; }
  virtual void setValidator(std::function<bool(const std::string&)> validator) {
    validator_ = std::move(validator);
  }

  // The field focused after a successful return; its return type becomes kNext. Not kept
  // alive: once the next field is freed it is gone from the chain (getNext gives null).
  void setNext(TextField* next);
  TextField* getNext() const { return next_.get(); }
  void setOnDone(std::function<void()> callback, engine::KeyboardReturnType type);
  const std::function<void()>& getOnDone() const { return onDone_; }

  // Closes the focused on-screen field.
  static void close();

  // A disabled field refuses touches.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isPressed() const { return pressed_; }
  engine::NineSliceSprite* getFieldBackground() const { return fieldBackground_; }
  bool isPassword() const { return getInputFlag() == engine::EditBoxInputFlag::kPassword; }
  const char* kindName() const override { return "TextField"; }

 protected:
  // Validator, onDone and the move to the next field; false when the validator refused.
  bool finishReturn();

 private:
  bool contains(engine::Touch* touch) const;
  void setPressed(bool pressed);

  bool pressed_ = false;
  engine::NineSliceSprite* fieldBackground_ = nullptr;  // a child
  std::function<void()> onDone_;
  engine::KeyboardReturnType returnType_ = engine::KeyboardReturnType::kDefault;
  engine::WeakRef<TextField> next_;
  std::function<void()> onEnter_;
  std::function<bool(const std::string&)> validator_;
};
