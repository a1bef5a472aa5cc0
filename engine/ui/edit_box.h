#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/node.h"

namespace engine {

enum class EditBoxInputMode { kAny = 0, kEmail, kNumeric, kPhone, kUrl, kDecimal, kSingleLine };
// kPassword shows the text masked.
enum class EditBoxInputFlag {
  kPassword = 0,
  kSensitive,
  kInitialCapsWord,
  kInitialCapsSentence,
  kInitialCapsAll,
  kLowercaseAll,
};
enum class KeyboardReturnType { kDefault = 0, kDone, kSend, kSearch, kGo, kNext };

class EditBox;

// Hears an edit box's keyboard: opened, text changed, return pressed, closed.
class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* box) {}
  virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
  virtual void editBoxReturn(EditBox* box) = 0;
  virtual void editBoxEditingDidEnd(EditBox* box) {}
};

// A text input field. Opening it would show the platform's keyboard dialog; headless, the open
// and the close are counted, and a test hook (setInputProvider) may answer with the text the
// person types: it arrives through the main-thread queue in the next frame, as a keyboard's
// answer would, as text change, return and close.
class EditBox : public Node {
 public:
  using InputProvider = std::function<std::optional<std::string>(EditBox* box)>;

  // The background (retained, shown behind the text) may be null.
  static EditBox* create(const Size& size, NineSliceSprite* background = nullptr);
  using Node::init;
  bool init(const Size& size, NineSliceSprite* background);
  ~EditBox() override;

  // Cut to the maximum length (in code points) when one is set.
  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setFont(const std::string& fontFile, float fontSize);
  const std::string& getFontName() const { return fontFile_; }
  float getFontSize() const { return fontSize_; }
  void setFontColor(const Color3& color);
  const Color3& getFontColor() const { return fontColor_; }
  // The placeholder's own font (the text's font until one is set).
  void setPlaceholderFont(const std::string& fontFile, float fontSize);
  void setPlaceholderFontColor(const Color3& color);
  const Color3& getPlaceholderFontColor() const { return placeholderColor_; }
  // 0 or less: no limit.
  void setMaxLength(int length);
  int getMaxLength() const { return maxLength_; }
  void setInputFlag(EditBoxInputFlag flag);
  EditBoxInputFlag getInputFlag() const { return inputFlag_; }
  void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
  EditBoxInputMode getInputMode() const { return inputMode_; }
  virtual void setReturnType(KeyboardReturnType type) { returnType_ = type; }
  KeyboardReturnType getReturnType() const { return returnType_; }
  // Not owned.
  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }
  NineSliceSprite* getBackground() const { return background_.get(); }
  // What the field shows: the text (masked for passwords) or the placeholder.
  Label* getDisplayLabel() const { return label_; }

  // What a tap on the box does: opens the keyboard.
  virtual void touchDownAction(Object* sender, int eventType) { openKeyboard(); }
  void openKeyboard();
  void closeKeyboard();
  bool isKeyboardOpen() const { return open_; }

  static void setInputProvider(InputProvider provider);
  // Keyboards opened and closed since start (or the last resetCounts), and the open box.
  static int openCount();
  static int closeCount();
  static void resetCounts();
  static EditBox* getOpenBox();

  void onExit() override;
  const char* kindName() const override { return "EditBox"; }
  void describe(std::string& out) const override;

 private:
  void refreshLabel();
  void deliver(const std::string& typed);

  std::string text_;
  std::string placeholder_;
  std::string fontFile_;
  float fontSize_ = 20;
  Color3 fontColor_ = Color3::white();
  Color3 placeholderColor_ = Color3::gray();
  std::string placeholderFontFile_;
  float placeholderFontSize_ = 0;
  int maxLength_ = 0;
  EditBoxInputFlag inputFlag_ = EditBoxInputFlag::kInitialCapsSentence;
  EditBoxInputMode inputMode_ = EditBoxInputMode::kSingleLine;
  KeyboardReturnType returnType_ = KeyboardReturnType::kDefault;
  EditBoxDelegate* delegate_ = nullptr;
  Ref<NineSliceSprite> background_;
  Label* label_ = nullptr;  // a child
  bool open_ = false;
};

}  // namespace engine
