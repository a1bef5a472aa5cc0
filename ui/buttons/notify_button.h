#pragma once

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "ui/buttons/node_button.h"

// A button of a nine-slice background, an icon and a label, re-skinnable with changeData.
class NotifyButton : public NodeButton {
 public:
  static constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";

  static NotifyButton* create(const std::string& text, int colour, const std::string& background,
                              const std::string& icon, float width, float height, float fontSize);
  using NodeButton::init;
  bool init(const std::string& text, int colour, const std::string& background,
            const std::string& icon, float width, float height, float fontSize);

  // Background and icon images, text and colour; a width of -1 is the label's width plus 50
  // (scaled), and the width is at least 105 (scaled). Everything is centred.
  void changeData(const std::string& text, int colour, const std::string& background,
                  const std::string& icon, float width);

  engine::Label* getLabel() const { return label_; }
  engine::Sprite* getIcon() const { return icon_; }
  engine::NineSliceSprite* getBackground() const { return background_; }

  const char* kindName() const override { return "NotifyButton"; }

 private:
  engine::NineSliceSprite* background_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Label* label_ = nullptr;
};
