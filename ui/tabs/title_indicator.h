#pragma once

#include "engine/base/object.h"
#include "ui/scroll/scroll_adapters.h"
#include "ui/scroll/scroll_page.h"
#include "ui/scroll/scroller.h"
#include "ui/tabs/title_item.h"

// A horizontal strip of tabs that keeps one focused and tells its listener when the focus
// moves. Linked to a pager (setScrollPage), a tapped tab turns the pager and a turned pager
// moves the focus; the bar passes the page events on to its own indicator, each page change
// once. Tabs are scroller items in tab order; removed ones wait in the pool.
class TitleIndicator : public Scroller, public ScrollPageIndicator, public TitleIndicatorListener {
 public:
  static TitleIndicator* create(const engine::Size& size, TitleIndicatorListener* listener);
  bool init(const engine::Size& size, TitleIndicatorListener* listener);
  ~TitleIndicator() override;

  // Sizes and places the visible tabs; the content width.
  virtual float calculatorSize();
  virtual ScrollPageIndicator* getIndicator() const { return indicator_; }
  virtual void setIndicator(ScrollPageIndicator* indicator) { indicator_ = indicator; }
  virtual bool getAutoFill() const { return autoFill_; }
  virtual void setAutoFill(bool on);
  virtual bool getFixedLocation() const { return fixedLocation_; }
  virtual void setFixedLocation(bool on);
  virtual float getItemWidth() const { return itemWidth_; }
  virtual void setItemWidth(float width);
  virtual bool getAlignCenter() const { return alignCenter_; }
  virtual void setAlignCenter(bool on);
  virtual bool getFixedSelection() const { return fixedSelection_; }
  virtual void setFixedSelection(bool on) { fixedSelection_ = on; }
  virtual TitleIndicatorListener* getTabListener() const { return tabListener_; }
  virtual void setTabListener(TitleIndicatorListener* listener) { tabListener_ = listener; }
  // Focuses tab `index` and scrolls it towards the middle; an index out of range or the
  // focused one does nothing (no listener call).
  virtual void setFocusIndex(int index, bool animated);
  // As the pager's indicator: a page change focuses its tab.
  void onPageChanged(int index) override;
  void onPageScrollChanged(int index, float fraction) override;
  void onPageCountChanged() override;
  // As its own tab listener (linked): the focus turns the pager.
  void onFocusChanged(int index, TitleIndicator* bar, bool animated) override;

  // Inserts a tab (a node; -1 or beyond the end appends); a button's clicks reach onItemClicked.
  void addItem(TitleItem* item, int index);
  // Out of range does nothing; otherwise the tab goes to the pool and the focus is cleared.
  void removeItem(int index);
  void clearItem();
  int getItemCount() const { return static_cast<int>(items_.size()); }
  TitleItem* getTitleAt(int index) const;
  int getFocusedIndex() const { return focusedIndex_; }
  // The tab whose node user object is `object`, or null.
  engine::Node* getItemByObject(engine::Object* object) const;
  // The tab's centre in the bar's own space.
  engine::Vec2 getPositionOf(int index) const;
  // Links a pager: its indicator becomes this bar, and this bar its own tab listener; whoever
  // wants the page events sets itself as this bar's indicator. The bar holds the pager.
  void setScrollPage(ScrollPage* page);
  ScrollPage* getScrollPage() const { return pager_.get(); }
  void setPadding(float left, float gap, float right);
  // A tab's click: focuses it, or with fixedSelection only tells the listener.
  void onItemClicked(ITouchable* source);
  void markLayoutDirty() { layoutDirty_ = true; }
  float getContentWidth() const { return contentWidth_; }

  void prepareRefresh() override;
  const char* kindName() const override { return "TitleIndicator"; }

 protected:
  // Each tab's index is its place in the row.
  void renumber();
  // The x of a tab's centre in the content.
  float centreOf(int index) const;
  engine::Node* nodeAt(int index) const;

 private:
  int focusedIndex_ = -1;
  TitleIndicatorListener* tabListener_ = nullptr;
  ScrollPageIndicator* indicator_ = nullptr;
  engine::Ref<ScrollPage> pager_;
  float paddingLeft_ = 0;
  float gap_ = 0;
  float paddingRight_ = 0;
  bool autoFill_ = false;
  float itemWidth_ = -1;
  bool alignCenter_ = false;
  bool fixedLocation_ = false;
  bool fixedSelection_ = false;
  bool layoutDirty_ = true;
  float contentWidth_ = 0;
  // The last page passed on to the indicator: a page change reaches it once, however many
  // ways (a tap, the pager's own release) report it. Forgotten when the tabs are removed or the
  // pager lays its pages out anew, so the first page change after a reload always reaches it.
  int reportedPage_ = -1;
};
