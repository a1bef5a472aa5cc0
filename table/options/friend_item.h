#pragma once

#include "ui/buttons/node_button.h"
#include "ui/popup/dynamic_page.h"

class Avatar;
class Packet;
namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

// A player row: avatar, user name and a divider, lit while pressed.
class FriendItem : public NodeButton, public DynamicItem {
 public:
  static constexpr float kWidth = 600;
  static constexpr float kHeight = 110;

  static FriendItem* create();
  bool init() override;
  // The row shows the packet's "username" and downloads its picture.
  using NodeButton::setData;
  void setData(Packet* user, int index) override;
  void animation(bool pressed) override;

  engine::Label* getNameLabel() const { return name_; }
  engine::NineSliceSprite* getHighlight() const { return highlight_; }

  const char* kindName() const override { return "FriendItem"; }

 private:
  Avatar* avatar_ = nullptr;
  engine::Label* name_ = nullptr;
  engine::NineSliceSprite* highlight_ = nullptr;
};
