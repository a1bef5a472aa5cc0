#pragma once

#include <string>

#include "engine/math/geometry.h"
#include "lobby/notices/banner_layout.h"
#include "screens/registry/popup_ports.h"
#include "ui/buttons/node_button.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine

// The banner that drops from the top of its screen with a text and its content type's icon,
// stays 3 s and rises again; texts arriving meanwhile wait and follow in arrival order. It
// takes the touches over it (no click of its own). One per screen, dying with it.
class DropDown : public NodeButton, public DropDownPort {
 public:
  static constexpr float kMoveSeconds = 0.25f;
  static constexpr float kStaySeconds = 3;
  static constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";

  static DropDown* create();
  bool init() override;

  // Queued while the banner shows; else laid out, placed above the top and run.
  void show(const std::string& text, int contentType);
  // Down, stay, up, hide; then the oldest waiting text.
  void run();

  // --- DropDownPort
  void showText(const std::string& text, int type) override { show(text, type); }
  void runAgain() override { run(); }

  const notices::BannerQueue& queue() const { return queue_; }
  engine::Label* getLabel() const { return label_; }
  engine::Sprite* getIcon() const { return icon_; }
  const engine::Size& getBannerSize() const { return size_; }
  const engine::Vec2& getShownPosition() const { return shown_; }

  const char* kindName() const override { return "DropDown"; }

 private:
  void finish();

  engine::NineSliceSprite* background_ = nullptr;  // children
  engine::Sprite* icon_ = nullptr;
  engine::Label* label_ = nullptr;
  engine::Size size_;
  engine::Vec2 shown_;
  engine::Vec2 hidden_;
  notices::BannerQueue queue_;
};
