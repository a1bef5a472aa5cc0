#pragma once

#include "ui/scroll/scroll_adapters.h"
#include "ui/scroll/scroller.h"

// A horizontal pager: adapter pages side by side, one per page width, snapping to pages. A
// release turns at most one page from the page shown at touch-down (a fling) or goes to the
// nearest page; the only motion is easing to the target page. Pages out of view are pooled.
class ScrollPage : public Scroller {
 public:
  static ScrollPage* create(ScrollPageAdapter* adapter, const engine::Size& view);
  bool init(ScrollPageAdapter* adapter, const engine::Size& view);

  // Easing only (a pager never flings freely).
  void refresh() override;
  void onDown() override;
  // Always, also when a nested view took the drag: picks the page and eases there.
  void onUp(bool cancelled) override;
  virtual ScrollPageIndicator* getIndicator() const { return indicator_; }
  virtual void setIndicator(ScrollPageIndicator* indicator) { indicator_ = indicator; }
  virtual ScrollPageAdapter* getAdapter() const { return adapter_; }
  virtual void setAdapter(ScrollPageAdapter* adapter);
  // The page width in use: the set one, or the view's width while it is 0.
  virtual float getPageWidth() const;
  virtual void setPageWidth(float width);

  void prepareRefresh() override;
  void updateContent() override;
  // Asks the adapter again for a shown page, handing it the page node to refresh in place.
  void updateItemAt(int index) override;
  // Clamped to the pages; tells the indicator. Nothing without pages.
  void scrollToPage(int index, bool animated);
  int getCurrentIndex() const { return currentIndex_; }
  int getPageCount() const;

  const char* kindName() const override { return "ScrollPage"; }

 private:
  // The page pitch of the layout: the page width truncated to a whole unit.
  float pitch() const;

  float pageWidth_ = 0;
  int currentIndex_ = 0;
  int pageAtDown_ = 0;
  ScrollPageIndicator* indicator_ = nullptr;
  ScrollPageAdapter* adapter_ = nullptr;
  bool layingOut_ = false;
};
