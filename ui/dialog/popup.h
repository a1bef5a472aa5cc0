#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "ui/dialog/dialog_codes.h"
#include "ui/dialog/dialog_images.h"
#include "ui/popup/popup_container.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine
class SelectableButton;

// A framed dialog with a bold title over a column of content nodes, laid out again whenever
// the title, the items or the buttons change. Ready set-ups make the confirmation every screen
// shows and a confirmation with a check box remembered in the settings.
class Popup : public PopupContainer {
 public:
  static constexpr const char* kTitleFont = "fonts/RobotoSlab-Bold.ttf";
  static constexpr const char* kTextFont = "fonts/RobotoSlab-Light.ttf";
  static constexpr const char* kCheckFont = "fonts/RobotoSlab-Regular.ttf";
  static constexpr int kTextColour = 0xFFFFCC;

  // Titled (empty for now), with light and dot and the content background.
  static Popup* create();
  bool init() override;

  // A width property of the dialog's own; the button row keeps the container's width.
  virtual float getButtonWidth() const { return ownButtonWidth_; }
  virtual void setButtonWidth(float width) { ownButtonWidth_ = width; }

  void setTitle(const std::string& title);
  engine::Label* getTitle() const { return title_; }
  // Non-empty: the panel behind the column (file first, else frame); empty: removes it.
  void setContentBackground(const std::string& image);
  engine::NineSliceSprite* getContentBackground() const { return contentBackground_; }

  // Appends the node to the column (retained, registered for touches at order 0, added to the
  // content when it has no parent) at x.
  void addContent(engine::Node* node, float x);
  // The centred message; the first call appends it to the column.
  void setText(const std::string& text);
  engine::Label* getMessageLabel() const { return message_; }
  void clearContent();
  const std::vector<engine::Ref<engine::Node>>& getContentItems() const { return items_; }

  // Shows the dialog as a panel standing above the point, kept inside the right edge of the
  // visible area; it opens scaling about the point.
  void showAt(const engine::Vec2& point);

  // A confirmation: cancel on the left (language text 255 when cancelText is empty), OK on the
  // right, the message, the title (an empty one gives the smaller title area and the higher
  // button row); the back key and outside taps close it only when closable.
  void setupConfirm(const std::string& text, ConfirmHandler handler, const std::string& okText,
                    const std::string& title, const std::string& cancelText,
                    int okCode = dialog::kOkCode, int cancelCode = dialog::kCancelCode,
                    bool closable = true, const std::string& okImage = entry::ImageName::IMG_BT3,
                    const std::string& cancelImage = entry::ImageName::IMG_BT1);
  // A message with cancel and OK when a handler is given (titled 275, else 279), and with
  // checkText a check box showing and storing the boolean setting settingKey.
  void setupChecked(const std::string& text, ConfirmHandler handler, const std::string& checkText,
                    const std::string& settingKey, bool defaultValue);
  // The check box below the column; its label toggles it too.
  SelectableButton* addCheckBox(const std::string& text);
  SelectableButton* getCheckBox() const { return checkBox_; }
  engine::Label* getCheckLabel() const { return checkLabel_; }
  const std::string& getSettingKey() const { return settingKey_; }

  float getTopPadding() const { return topPadding_; }
  float getItemGap() const { return itemGap_; }
  float getBottomPadding() const { return bottomPadding_; }
  void setPaddings(float top, float gap, float bottom);
  void setExtraSpace(float top, float bottom);
  float getWidth() const { return width_; }
  // The frame's width; the text column keeps 100 scaled units less.
  void setWidth(float width);
  float getTextWidth() const { return textWidth_; }
  float getContentHeight() const { return contentHeight_; }
  float getContentCentreY() const { return contentCentreY_; }

  engine::Size getPreferSize() override;

  const char* kindName() const override { return "Popup"; }

 private:
  engine::Label* title_ = nullptr;  // children of the content, owned by the tree
  engine::NineSliceSprite* contentBackground_ = nullptr;
  engine::Label* message_ = nullptr;
  SelectableButton* checkBox_ = nullptr;
  engine::Label* checkLabel_ = nullptr;
  std::vector<engine::Ref<engine::Node>> items_;
  std::string settingKey_;
  float topPadding_ = 0;
  float itemGap_ = 0;
  float bottomPadding_ = 0;
  float extraTop_ = 0;
  float extraBottom_ = 0;
  float width_ = 0;
  float textWidth_ = 0;
  float contentHeight_ = 0;
  float contentCentreY_ = 0;
  float ownButtonWidth_ = 0;
};
