/*
 * Shows adapter items for the rows in view and recycles the nodes of rows that leave it. A pending
 * state makes prepareRefresh pool or destroy the items, measure the content and set the scroll
 * range; updateContent then binds and places rows at the current offset, and does so again as the
 * content moves. A node's tag holds its row, which is how later passes find its place. Heights are
 * summed from the content's top and flipped against contentHeight_ when a y is set, because node
 * positions count upwards.
 */
#include "ui/scroll/scroll_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ui/scroll/finite.h"

ScrollGrid* ScrollGrid::create(ScrollerGridAdapter* adapter, const engine::Size& view) {
  return engine::createAutoreleased<ScrollGrid>(adapter, view);
}

bool ScrollGrid::init(ScrollerGridAdapter* adapter, const engine::Size& view) {
  adapter_ = adapter;
  return Scroller::init(view, nullptr, true);
}

void ScrollGrid::setAdapter(ScrollerGridAdapter* adapter) {
  adapter_ = adapter;
  setState(kRebuild);
}

float ScrollGrid::rowHeight(int row) const {
  return adapter_ ? finiteOrZero(adapter_->getItemHeight(row)) : 0.0f;
}

float ScrollGrid::calculatorSize() {
  const int count = adapter_ ? adapter_->getItemCount() : 0;
  columns_ = gridColumns({count, getViewSize().width, paddingLeft_, paddingRight_, hGap_,
                          count > 0 ? adapter_->getItemWidth() : 0, fill_, centreSingleRow_});
  // An empty grid has no height at all, not even its paddings.
  if (columns_.rows == 0) return 0;
  // Seven items in 3 columns make 3 rows; with heights of 50, gaps of 10 and paddings of 5 that is
  // 20 + 10 + 150 = 180.
  float height = static_cast<float>(columns_.rows - 1) * vGap_ + paddingTop_ + paddingBottom_;
  for (int r = 0; r < columns_.rows; ++r) height += rowHeight(r);
  return height;
}

void ScrollGrid::prepareRefresh() {
  if (getState() == kLaidOut) return;
  if (getState() == kRebind) {
    poolAllItems();
  } else if (getState() == kRebuild) {
    destroyAllItems();
  }
  const float height = std::max(std::trunc(finiteOrZero(calculatorSize())), 0.0f);
  contentHeight_ = height;
  const engine::Size& view = getViewSize();
  getContent()->setContentSize(engine::Size(view.width, height));
  // Cleared first: a layout callback may ask for another pass.
  setState(kLaidOut);
  // Content shorter than the view gives a negative length, which Calculator::setup turns into an
  // empty range. That setup also ends in updateContent, which binds nothing unless the state is
  // already kLaidOut.
  setup(height - view.height, view.height / 3);
}

float ScrollGrid::firstRowTop() const {
  const float spare = getViewSize().height - contentHeight_;
  return paddingTop_ + (centreVertically_ && spare > 0 ? spare / 2 : 0);
}

float ScrollGrid::rowY(int row) const {
  float y = firstRowTop();
  for (int r = 0; r < row; ++r) y += rowHeight(r) + vGap_;
  return contentHeight_ - (y + rowHeight(row) / 2);
}

void ScrollGrid::updateContent() {
  Scroller::updateContent();
  // Items are bound once a pending re-layout has measured them. An adapter callback that moves
  // the grid again only moves the content; this pass still places the items.
  if (adapter_ == nullptr || layingOut_ || getState() != kLaidOut) return;
  // Adapter code runs during the pass and could drop the last other reference to the grid.
  engine::Ref<ScrollGrid> keep(this);
  layingOut_ = true;
  const int rows = columns_.rows;
  const float top = getCurrentOffset();
  const float bottom = top + getViewSize().height;

  // The rows in view, with their centres from the content's top.
  rowCentre_.assign(static_cast<size_t>(rows), 0);
  rowVisible_.assign(static_cast<size_t>(rows), 0);
  rowShown_.assign(static_cast<size_t>(rows), 0);
  visibleRows_.clear();
  // Both bounds are exclusive: the last row above the view and the first below it. With rows of
  // 50, no gaps and a view from 60 to 160, they become 0 and 4, and rows 1 to 3 are in view.
  itemFrom_ = -1;
  itemTo_ = rows;
  float y = firstRowTop();
  for (int r = 0; r < rows; ++r) {
    const float h = rowHeight(r);
    if (y + h <= top) {
      itemFrom_ = r;
    } else if (y >= bottom) {
      itemTo_ = r;
      break;
    } else {
      rowCentre_[static_cast<size_t>(r)] = y + h / 2;
      rowVisible_[static_cast<size_t>(r)] = 1;
      visibleRows_.push_back(r);
    }
    y += h + vGap_;
  }
  // A tag may name a row that no longer exists, so the range is tested before the lookup.
  auto inView = [&](int row) {
    return row >= 0 && row < rows && rowVisible_[static_cast<size_t>(row)] != 0;
  };

  // Items whose row left the view go to the pool; the others stay.
  std::vector<Item> shown = items_;
  // Walks a copy, since removing items and adapter callbacks may change items_.
  for (const Item& item : shown) {
    const int row = item.node->getTag();
    if (!inView(row)) {
      onRemoveItem(item.node.get());
    } else {
      rowShown_[static_cast<size_t>(row)] = 1;
      adapter_->onUpdateItem(item.node.get(), item.index, false);
    }
  }

  // Rows that came into view take pooled nodes first.
  const int64_t count = adapter_->getItemCount();
  for (int row : visibleRows_) {
    // One node is enough to mark a row as shown, so an index that got null beside it is not asked
    // for again while the row stays.
    if (rowShown_[static_cast<size_t>(row)]) continue;
    for (int c = 0; c < columns_.columns; ++c) {
      // Computed in 64 bits because adding the column can pass int's range before the count check
      // ends a partial last row.
      const int64_t index = c + static_cast<int64_t>(columns_.columns) * row;
      if (index >= count) break;
      const int i = static_cast<int>(index);
      engine::Node* node =
          addFromAdapter(i, [&](engine::Node* reuse) { return adapter_->getItem(i, reuse); });
      if (node == nullptr) continue;
      node->setTag(row);
      node->setPositionX(cellX(c));
      adapter_->onUpdateItem(node, i, true);
    }
  }

  for (const Item& item : items_) {
    const int row = item.node->getTag();
    if (inView(row)) {
      item.node->setPositionY(contentHeight_ - rowCentre_[static_cast<size_t>(row)]);
    }
  }
  layingOut_ = false;
}

void ScrollGrid::updateItemAt(int row) {
  if (adapter_ == nullptr) return;
  engine::Ref<ScrollGrid> keep(this);
  std::vector<Item> shown = items_;
  for (const Item& item : shown) {
    // Checked again on each turn, as the adapter call for an earlier item may have taken this one
    // away.
    if (item.node->getTag() != row || !isShown(item.node.get())) continue;
    engine::Node* old = item.node.get();
    engine::Node* fresh = adapter_->getItem(item.index, old);
    // A fresh node that is already shown is refused, so one node never stands for two items.
    if (fresh == nullptr || fresh == old || isShown(fresh)) continue;
    const engine::Vec2 position = old->getPosition();
    onDestroyItem(old, true);
    onAddItem(fresh, item.index);
    fresh->setTag(row);
    fresh->setPosition(position);
  }
}

// Lays out first so that geometry and range are current. With rows of 50, gaps of 10 and a view of
// 200, row 5 has its centre at 325 and the offset becomes 225. A row past the last aims at the
// content's end.
void ScrollGrid::scrollToRow(int row, bool animated) {
  prepareRefresh();
  const int last = std::clamp(row, 0, columns_.rows);
  float target = firstRowTop();
  for (int r = 0; r < last; ++r) target += rowHeight(r) + vGap_;
  if (last < columns_.rows) target += rowHeight(last) / 2;
  setOffset(target - getViewSize().height / 2, animated);
}
