#pragma once

#include <string>

#include "engine/base/retain_vector.h"
#include "ui/popup/dynamic_page.h"
#include "ui/popup/popup_container.h"
#include "ui/scroll/scroll_adapters.h"
#include "ui/scroll/scroller_listener.h"
#include "ui/tabs/title_item.h"

namespace engine {
class NineSliceSprite;
}
class ScrollPage;
class TitleIndicator;

// The framed dialog with a row of tabs over a pager, one DynamicPage per tab (the player
// profile, the invitation search). A page is shown when its tab is focused or the pager turns
// to it; once the pager comes to rest on a page, the page asks for its data if it needs any.
// Server packets that reach the popup are offered to the pages in order. The frame's top edge
// is split around the focused tab, whose raised piece moves under it.
class DynamicPopup : public PopupContainer,
                     public ScrollPageAdapter,
                     public ScrollPageIndicator,
                     public TitleIndicatorListener,
                     public ScrollerListener {
 public:
  static constexpr int kTabBarZ = 10;

  static DynamicPopup* create();
  bool init() override;

  // The pager's rest: the page under it asks for its data if it needs any.
  void onScrollChanged(bool stopped) override;
  virtual void OnInnerSizeChanged() {}
  int getPageCount() override;
  // Page `index` itself (pages are never recycled), after its preShow.
  engine::Node* getPage(int index, engine::Node* reuse) override;
  void onPageScrollChanged(int index, float fraction) override {}
  void onPageCountChanged() override {}
  // A page turned: its tab takes the focus.
  void onPageChanged(int index) override;
  // A tab focused: the pager turns to its page.
  void onFocusChanged(int index, TitleIndicator* bar, bool animated) override;
  virtual float getTotalWidth();

  engine::Size getPreferSize() override;
  // Opens, then focuses the first tab when focusFirstOnShow.
  void preShow() override;
  bool onPacket(Packet* packet) override;

  // A tab of `width` (below 1: that share of the total width) and its page. A tab keeps the
  // width it is given; with a width of 0 or less the bar shares its width out among the tabs,
  // as long as no tab has a width of its own.
  void addPage(const std::string& title, DynamicPage* page, float width);
  DynamicPage* getPageAt(int index) const;
  TitleIndicator* getTabBar() const { return tabBar_; }
  ScrollPage* getPager() const { return pager_; }
  void setPageKey(std::string key) { pageKey_ = std::move(key); }
  const std::string& getPageKey() const { return pageKey_; }
  void setFocusFirstOnShow(bool on) { focusFirstOnShow_ = on; }
  float getPageAreaWidth() const { return pageAreaWidth_; }
  // The frame pieces: the page background, the left and right top edges, the raised piece.
  engine::NineSliceSprite* getPiece(int which) const;

  const char* kindName() const override { return "DynamicPopup"; }

 private:
  // Splits the frame's top edge around tab `index`.
  void changeFocus(int index);

  engine::RetainVector<DynamicPage> pages_;
  TitleIndicator* tabBar_ = nullptr;  // children of the content
  ScrollPage* pager_ = nullptr;
  engine::NineSliceSprite* pieces_[4] = {};
  float pageAreaWidth_ = 0;
  float tabBarY_ = 0;
  bool focusFirstOnShow_ = true;
  std::string pageKey_;
};
