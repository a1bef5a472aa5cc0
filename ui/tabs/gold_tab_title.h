#pragma once

#include <string>

#include "ui/buttons/node_button.h"
#include "ui/tabs/title_item.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine
class Tip;

// The gold tabs of the event and grid screens: an upper-case title, a background shown while
// focused, an optional tip bubble, and separator marks that hide next to the focused tab.
class GoldTabTitle : public NodeButton, public TitleItem {
 public:
  static GoldTabTitle* create(const std::string& title, const std::string& tip, bool rightMark);
  using NodeButton::init;
  bool init(const std::string& title, const std::string& tip, bool rightMark);

  // The tab to the left (not owned); its focus hides this tab's left mark.
  virtual GoldTabTitle* getPrev() const { return prev_; }
  virtual void setPrev(GoldTabTitle* prev) { prev_ = prev; }
  void onFocusChanged(bool focused) override;
  // Re-places the background, title, marks and tip.
  void setContentSize(const engine::Size& size) override;

  bool isFocused() const { return focused_; }
  engine::Label* getTitle() const { return title_; }
  engine::NineSliceSprite* getBackground() const { return background_; }
  engine::Sprite* getLeftMark() const { return leftMark_; }
  engine::Sprite* getRightMark() const { return rightMark_; }
  Tip* getTip() const { return tip_; }

  const char* kindName() const override { return "GoldTabTitle"; }

 private:
  engine::NineSliceSprite* background_ = nullptr;  // children
  engine::Label* title_ = nullptr;
  Tip* tip_ = nullptr;
  engine::Sprite* leftMark_ = nullptr;
  engine::Sprite* rightMark_ = nullptr;
  GoldTabTitle* prev_ = nullptr;
  bool focused_ = false;
};
