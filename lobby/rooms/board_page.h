#pragma once

#include "engine/base/object.h"
#include "engine/math/geometry.h"
#include "ui/scroll/scroll_adapters.h"
#include "ui/scroll/scroller_listener.h"
#include "ui/touch/touch_control.h"

namespace engine {
class Sprite;
}
class BoardPageInfo;
class ScrollGrid;

// One room's page of the room screen's pager: a grid of its tables, a spinner while its first
// table list is on the way, and pull to refresh: pulling the grid more than 80 units down past
// its top and letting go asks for the room's tables again (at most once in 5 s; the circle is
// dim until then) and holds dispatch for 0.5 s. A tapped table is joined.
class BoardPage : public TouchControl, public ScrollerGridAdapter, public ScrollerListener {
 public:
  static constexpr float kItemWidth = 200;
  static constexpr float kItemHeight = 160;
  static constexpr float kGapAcross = 30;
  static constexpr float kGapDown = 20;
  static constexpr float kPadding = 40;
  static constexpr float kArmDistance = 80;
  static constexpr float kShowDistance = kArmDistance / 4;
  static constexpr float kMostDrop = 60;
  static constexpr float kLeastDrop = 35;
  static constexpr float kCircleStart = 32;
  static constexpr float kCircleAway = 20;
  static constexpr float kHideSeconds = 0.25f;
  static constexpr float kTurnSeconds = 1;
  static constexpr float kRefreshingSeconds = 10;
  static constexpr float kDispatchDelay = 0.5f;
  static constexpr int kBrightOpacity = 255;
  static constexpr int kDimOpacity = 100;

  static BoardPage* create(const engine::Size& size);
  using TouchControl::init;
  bool init(const engine::Size& size);
  ~BoardPage() override;

  // Shows the room: its tables (asking for them when it has none, under the 5 s rule), the
  // spinner while they are on the way, the circle hidden and dim until a refresh may go.
  void prepareShow(BoardPageInfo* room);
  BoardPageInfo* getRoom() const { return room_.get(); }

  // A tapped table: the join request for it and the waiting layer.
  void globalClick(ITouchable* source) override;

  // --- ScrollerGridAdapter
  engine::Node* getItem(int index, engine::Node* reuse) override;
  int getItemCount() override;
  float getItemWidth() override;
  float getItemHeight() override;

  // --- ScrollerListener of the grid
  void onScrollChanged(bool stopped) override;
  void onPress() override;
  void onDrag() override;
  void onRelease(bool cancelled) override;

  ScrollGrid* getGrid() const { return grid_; }
  engine::Sprite* getSpinner() const { return spinner_; }
  engine::Sprite* getCircle() const { return circle_; }
  bool isArmed() const { return armed_; }
  bool isCircleEnabled() const { return enabled_; }
  bool isCircleShowing() const;

  const char* kindName() const override { return "BoardPage"; }

 private:
  // The grid's offset in design units: negative when pulled down past the top.
  float pull() const;
  void showCircle();
  void hideCircle();
  void setEnabled(bool enabled);
  void showOpacity();

  engine::Ref<BoardPageInfo> room_;
  ScrollGrid* grid_ = nullptr;  // children
  engine::Sprite* spinner_ = nullptr;
  engine::Sprite* circle_ = nullptr;
  bool jumpPending_ = false;
  bool armed_ = false;
  bool enabled_ = true;
  bool pulled_ = false;
  bool tracking_ = false;
};
