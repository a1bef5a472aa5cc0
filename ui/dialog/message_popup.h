#pragma once

#include <string>

#include "ui/popup/popup_container.h"

namespace engine {
class Label;
}

// One centred message in a frame that fits it, with the close button.
class MessagePopup : public PopupContainer {
 public:
  static constexpr const char* kFont = "fonts/RobotoSlab-Light.ttf";
  static constexpr int kColour = 0xFFFFCC;

  static MessagePopup* create();
  bool init() override;

  void setMessage(const std::string& text);
  engine::Label* getMessageLabel() const { return message_; }

  // The message plus a margin of 30 on every side.
  engine::Size getPreferSize() override;

  const char* kindName() const override { return "MessagePopup"; }

 private:
  engine::Label* message_ = nullptr;  // child of the content
};
