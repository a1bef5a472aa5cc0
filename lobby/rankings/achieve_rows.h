#pragma once

#include <string>

#include "engine/math/geometry.h"
#include "ui/popup/dynamic_page.h"
#include "ui/touch/touch_control.h"

class Avatar;
class BaseButton;
class NodeButton;
class LoadablePage;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A row's taps go to the page that lists it (the screen decides what they do); a row off any
// page drops them.
class AchieveRowBase : public TouchControl, public DynamicItem {
 public:
  void globalClick(ITouchable* source) override;

 protected:
  LoadablePage* findPage() const;
  // A whole-row button behind everything, with the press effect.
  NodeButton* addRowButton(const engine::Size& size, int code);
};

// A player of a TOP ranking: rank, badge, name, status line, value and the online state or play
// button. The tab's command comes from its page.
class AchieveItem2 : public AchieveRowBase {
 public:
  static constexpr float kHeight = 110;
  using TouchControl::init;
  bool init(const engine::Size& size);
  using TouchControl::setData;
  void setData(Packet* packet, int index) override;

  engine::Label* getName() const { return name_; }
  engine::Label* getStatus() const { return status_; }
  engine::Label* getDetail() const { return detail_; }
  engine::Label* getValue() const { return value_; }
  engine::Label* getRank() const { return rank_; }
  BaseButton* getPlay() const { return play_; }
  engine::Sprite* getState() const { return state_; }
  const char* kindName() const override { return "AchieveItem2"; }

 private:
  engine::Label* rank_ = nullptr;  // children
  Avatar* avatar_ = nullptr;
  engine::Sprite* ring_ = nullptr;
  engine::Sprite* badge_ = nullptr;
  engine::Label* name_ = nullptr;
  engine::Label* detail_ = nullptr;
  engine::Label* status_ = nullptr;
  engine::Label* value_ = nullptr;
  engine::Label* level_ = nullptr;
  engine::Sprite* state_ = nullptr;
  BaseButton* play_ = nullptr;  // made on first use
};

// A news line: the "new" mark, the title and the delete (or "HOT") button.
class NewsItem2 : public AchieveRowBase {
 public:
  static constexpr float kHeight = 75;
  using TouchControl::init;
  bool init(const engine::Size& size);
  using TouchControl::setData;
  void setData(Packet* packet, int index) override;

  engine::Label* getTitle() const { return title_; }
  BaseButton* getButton() const { return button_; }
  const char* kindName() const override { return "NewsItem2"; }

 private:
  engine::Sprite* mark_ = nullptr;  // children
  engine::Label* title_ = nullptr;
  BaseButton* button_ = nullptr;
  engine::Label* buttonText_ = nullptr;
};

// A game's statistics on a profile page: icon, name and the win, draw, loss and give-up counts.
class AchieveItem : public engine::Node {
 public:
  static AchieveItem* create(const engine::Size& size);
  using engine::Node::init;
  bool init(const engine::Size& size);
  void setData(const Packet& packet);
  engine::Label* getValue(int column) const { return values_[column & 3]; }
  engine::Label* getName() const { return name_; }
  const char* kindName() const override { return "AchieveItem"; }

 private:
  engine::Sprite* icon_ = nullptr;  // children
  engine::Label* name_ = nullptr;
  engine::Label* values_[4] = {nullptr, nullptr, nullptr, nullptr};
};
