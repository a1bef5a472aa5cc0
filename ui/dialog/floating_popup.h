#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/message/packet.h"
#include "engine/base/object.h"
#include "ui/popup/base_popup.h"

namespace engine {
class NineSliceSprite;
class Sprite;
}  // namespace engine
class NodeButton;

// A small option menu that opens beside a node with an arrow pointing at it and lists language
// texts with click codes. A tap outside closes it and goes on to whatever lies below (another
// seat, say). An item's click hides the menu, then goes to onItemClicked and, unless that took
// it, to the current screen.
class FloatingPopup : public BasePopup {
 public:
  enum Align { kLeft = 0, kAbove = 1, kRight = 2, kBelow = 3, kAuto = 4 };
  using ItemCallback = std::function<bool(int code)>;

  static constexpr const char* kFont = "fonts/RobotoSlab-Light.ttf";
  static constexpr int kColour = 0xFFF8AC;

  static FloatingPopup* create();
  bool init() override;

  virtual Packet* getPacket() const { return packet_.get(); }
  virtual void setPacket(Packet* packet) { packet_ = packet; }
  virtual const ItemCallback& getOnItemClicked() const { return onItemClicked_; }
  virtual void setOnItemClicked(ItemCallback callback) { onItemClicked_ = std::move(callback); }

  void addItem(int textId, int code);
  // Every item dropped (the buttons go at the next show).
  void clearItems();
  // Shows the menu beside the anchor (kept until the next show; a selectable anchor is
  // selected while the menu is open).
  using BasePopup::show;
  void show(engine::Node* anchor, Align align);

  const std::vector<std::pair<int, int>>& getItems() const { return items_; }
  const std::vector<NodeButton*>& getItemButtons() const { return buttons_; }
  engine::Sprite* getArrow() const { return arrow_; }
  engine::NineSliceSprite* getBackground() const { return background_; }
  float getItemWidth() const { return itemWidth_; }
  float getItemHeight() const { return itemHeight_; }
  float getPadding() const { return padding_; }
  float getArrowGap() const { return arrowGap_; }

  // The touch lies in the background.
  bool contain(engine::Touch* touch) override;
  void preShow() override;
  void preHide() override;
  // Outside: hides and lets the touch go on.
  bool onTouchBegan(engine::Touch* touch) override;
  void globalClick(ITouchable* source) override;

  const char* kindName() const override { return "FloatingPopup"; }

 private:
  void buildItems();

  engine::Ref<engine::Node> anchor_;
  std::vector<std::pair<int, int>> items_;  // text id, click code
  std::vector<NodeButton*> buttons_;        // children of the background
  engine::Sprite* arrow_ = nullptr;
  engine::NineSliceSprite* background_ = nullptr;
  engine::Ref<Packet> packet_;
  ItemCallback onItemClicked_;
  float itemWidth_ = 0;
  float itemHeight_ = 0;
  float padding_ = 0;
  float fontSize_ = 0;
  float arrowGap_ = 0;
  bool itemsDirty_ = false;
};
