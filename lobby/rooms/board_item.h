#pragma once

#include <vector>

#include "engine/base/object.h"
#include "ui/buttons/node_button.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class BoardInfo;
class BoardPageInfo;

// A table of a room's grid: the table, its number plate and stake, and one marker per seat,
// the first ones (as many as are seated) showing a player. A tap joins it (BoardPage).
// Markers are pooled: a new style gives them back and takes what it needs.
class BoardItem : public NodeButton {
 public:
  static constexpr float kWidth = 200;
  static constexpr float kHeight = 160;
  static constexpr int kTextColour = 0x33CCCC;
  static constexpr int kMoneyColour = 0xFFD907;
  static constexpr float kTextSize = 24;
  static constexpr int kMoneyDigits = 7;
  static constexpr int kLabelZ = 10;

  static BoardItem* create();
  bool init() override;

  // Shows the table of the room.
  void setInfo(BoardInfo* info, BoardPageInfo* room);
  BoardInfo* getInfo() const { return info_.get(); }
  BoardPageInfo* getRoomInfo() const { return room_.get(); }

  engine::Label* numberLabel() const { return number_; }
  engine::Label* moneyLabel() const { return money_; }
  // The markers of the current style, in fill order.
  const std::vector<engine::Sprite*>& markers() const { return markers_; }
  size_t pooledMarkers() const { return pool_.size(); }

  const char* kindName() const override { return "BoardItem"; }

 private:
  void setStyle(int style);
  void setPlayers(int players);

  engine::Ref<BoardInfo> info_;
  engine::Ref<BoardPageInfo> room_;
  engine::Label* number_ = nullptr;  // children
  engine::Label* money_ = nullptr;
  std::vector<engine::Sprite*> markers_;
  std::vector<engine::Ref<engine::Sprite>> pool_;
  int style_ = -1;
  int players_ = -1;
};
