#pragma once

#include <string>

#include "engine/math/geometry.h"
#include "ui/buttons/node_button.h"
#include "ui/tabs/title_item.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The tab of a tabbed popup: a bold white title that turns gold while focused, with a light
// above it.
class DynamicTitle : public NodeButton, public TitleItem {
 public:
  static DynamicTitle* create(const std::string& title, const engine::Size& size);
  using NodeButton::init;
  bool init(const std::string& title, const engine::Size& size);

  void onFocusChanged(bool focused) override;
  // Re-places the title and the light.
  void setContentSize(const engine::Size& size) override;

  engine::Label* getTitle() const { return title_; }
  engine::Sprite* getLight() const { return light_; }
  const char* kindName() const override { return "DynamicTitle"; }

 private:
  engine::Label* title_ = nullptr;  // children
  engine::Sprite* light_ = nullptr;
};
