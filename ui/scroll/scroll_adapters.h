#pragma once

namespace engine {
class Node;
}

// What the owner of a grid or a pager supplies (the screens and popups implement these; the
// views do not own them).

// The items of a ScrollGrid, laid out in rows and columns.
class ScrollerGridAdapter {
 public:
  virtual ~ScrollerGridAdapter() = default;
  // The node for item `index`. `reuse` is a pooled node the adapter may fill and return, or
  // null; a node other than `reuse` is taken as a new item and `reuse` is dropped. Null shows
  // nothing for that index.
  virtual engine::Node* getItem(int index, engine::Node* reuse) = 0;
  virtual int getItemCount() = 0;
  virtual float getItemWidth() = 0;
  virtual float getItemHeight() = 0;
  virtual float getItemHeight(int row) { return getItemHeight(); }
  // After every layout pass: isNew for an item just placed, false for one that stayed.
  virtual void onUpdateItem(engine::Node* item, int index, bool isNew) {}
};

// The pages of a ScrollPage, one per page width.
class ScrollPageAdapter {
 public:
  virtual ~ScrollPageAdapter() = default;
  virtual int getPageCount() = 0;
  // As ScrollerGridAdapter::getItem.
  virtual engine::Node* getPage(int index, engine::Node* reuse) = 0;
};

// Hears a pager: the page it is turning to, and where the page under the centre lies.
class ScrollPageIndicator {
 public:
  virtual ~ScrollPageIndicator() = default;
  virtual void onPageChanged(int index) = 0;
  // fraction: how far page `index`'s centre lies right of the view's centre, in pages.
  virtual void onPageScrollChanged(int index, float fraction) = 0;
  virtual void onPageCountChanged() {}
};
