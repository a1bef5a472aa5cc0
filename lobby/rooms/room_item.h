#pragma once

#include "engine/base/object.h"
#include "ui/buttons/node_button.h"
#include "ui/tabs/title_item.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine
class BoardPageInfo;

// A room's title in the room-name bar: "room NN" and, for a room with a fill level, a bar as
// long as the level. Dimmed while another room has the focus.
class RoomItem : public NodeButton, public TitleItem {
 public:
  static constexpr float kWidth = 200;
  static constexpr float kHeight = 60;
  static constexpr int kRoomText = 267;
  static constexpr int kColour = 0xFFFFCC;
  static constexpr float kTextSize = 32;
  static constexpr int kFocusedOpacity = 255;
  static constexpr int kDimOpacity = 150;
  static constexpr float kBarStep = 30;
  static constexpr float kBarHeight = 8;

  static RoomItem* create(BoardPageInfo* room);
  using NodeButton::init;
  bool init(BoardPageInfo* room);

  void onFocusChanged(bool focused) override;
  BoardPageInfo* getInfo() const { return room_.get(); }
  void setInfo(BoardPageInfo* room);

  engine::Label* titleLabel() const { return title_; }
  // Null for a room without a fill level.
  engine::NineSliceSprite* fillBar() const { return bar_; }

  const char* kindName() const override { return "RoomItem"; }

 private:
  engine::Ref<BoardPageInfo> room_;
  engine::Label* title_ = nullptr;  // children
  engine::NineSliceSprite* bar_ = nullptr;
};
