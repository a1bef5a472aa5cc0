#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "ui/popup/base_popup.h"

namespace engine {
class NineSliceSprite;
class Sprite;
}  // namespace engine
class BaseButton;
class TextButton;

// The framed dialog most popups are: a dimmed backdrop over the whole visible area, a
// nine-slice frame of the size getPreferSize() asks for, an optional close button, light and
// dot decorations, and a row of at most two text buttons. It opens with a spring (scale 0.7 to
// 1 with a back-out ease over showTime) while the backdrop fades in; its area is the frame, so a
// tap outside the frame closes a dismissible dialog. Clicks of its widgets go to the confirm
// handler, then: cancel (kCancelCode) hides, anything else reaches the current screen.
//
// The popup's origin is the centre of the visible area; every position in the content is
// measured from there.
class PopupContainer : public BasePopup {
 public:
  static constexpr int kCancelCode = -802;
  static constexpr size_t kMaxButtons = 2;
  static constexpr const char* kSheet = "popup.plist";
  static constexpr const char* kButtonFont = "fonts/RobotoSlab-Bold.ttf";
  static constexpr int kButtonColour = 0x3C2415;

  // True when it took the click (nothing else happens then).
  using ConfirmHandler = std::function<bool(int code, ITouchable* source, BasePopup* popup)>;

  bool init() override;

  // The frame size the dialog wants.
  virtual engine::Size getPreferSize() = 0;
  // Sizes the frame when the layout changed and places the button row.
  virtual void updateContent();
  virtual float getShowTime() const { return showTime_; }
  virtual void setShowTime(float seconds) { showTime_ = seconds; }

  // Appends a button to the row; with two there already, returns the second and adds nothing.
  TextButton* addButton(const std::string& image, const std::string& text, int code, int tag);
  void clearButton();
  const std::vector<TextButton*>& getButtons() const { return buttons_; }
  // The close button (hides the dialog) and the two decorations, made on first use.
  void setClose(bool on);
  void setLight(bool on);
  void setDot(bool on);

  void setConfirmHandler(ConfirmHandler handler) { confirm_ = std::move(handler); }
  const ConfirmHandler& getConfirmHandler() const { return confirm_; }
  bool getButtonsLow() const { return buttonsLow_; }
  void setButtonsLow(bool low);
  float getButtonWidth() const { return buttonWidth_; }
  float getButtonGap() const { return buttonGap_; }
  uint8_t getDimmerOpacity() const { return dimmerOpacity_; }
  void setDimmerOpacity(uint8_t opacity) { dimmerOpacity_ = opacity; }
  bool getAnimateContent() const { return animateContent_; }
  void setAnimateContent(bool on) { animateContent_ = on; }
  void markLayoutDirty() { layoutDirty_ = true; }
  bool isLayoutDirty() const { return layoutDirty_; }

  engine::Node* getContent() const { return content_; }
  engine::NineSliceSprite* getDimmer() const { return dimmer_; }
  engine::NineSliceSprite* getFrame() const { return frame_; }
  const engine::Size& getFrameSize() const { return frameSize_; }
  BaseButton* getCloseButton() const { return close_; }
  engine::Sprite* getLight() const { return light_; }
  engine::Sprite* getDot() const { return dot_; }

  // The touch lies in the frame.
  bool contain(engine::Touch* touch) override;
  void preShow() override;
  void preHide() override;
  void globalClick(ITouchable* source) override;

 private:
  void placeDecorations();

  engine::Node* content_ = nullptr;  // children, owned by the tree
  engine::NineSliceSprite* dimmer_ = nullptr;
  engine::NineSliceSprite* frame_ = nullptr;
  BaseButton* close_ = nullptr;
  engine::Sprite* light_ = nullptr;
  engine::Sprite* dot_ = nullptr;
  std::vector<TextButton*> buttons_;  // children of the content
  ConfirmHandler confirm_;
  engine::Size frameSize_;
  float buttonWidth_ = 0;
  float buttonGap_ = 0;
  float showTime_ = 0.2f;
  uint8_t dimmerOpacity_ = 100;
  bool layoutDirty_ = true;
  bool buttonsLow_ = true;
  bool animateContent_ = true;
};
