/*
 * Shows a long list with nodes for little more than the rows in view. reload compares the
 * adapter's count and item size with the last ones, works out the index range from location_,
 * pools the rows that left it and asks the adapter for those that entered. It runs on each scroll
 * step and returns early while range and sizes stay. Rows already shown are not asked for again,
 * so changed data under the same count needs onDataChanged, which pools them all first. A shown
 * row's tag is its index, so an adapter must leave the tag alone.
 */
#include "ui/list/list_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The visible range as an index, kept within [-1, count] before the conversion.
int rangeIndex(float value, int count) {
  // std::clamp lets NaN through, and converting it to int is undefined.
  if (std::isnan(value)) return -1;
  return static_cast<int>(std::trunc(std::clamp(value, -1.0f, static_cast<float>(count))));
}

}  // namespace

ListView* ListView::create(ListViewAdapter* adapter, int direction) {
  auto* list = engine::createAutoreleased<ListView>();
  if (list == nullptr) return nullptr;
  list->setAdapter(adapter);
  list->setDirection(direction);
  return list;
}

bool ListView::init() {
  if (!BaseScroll::init()) return false;
  setInnerView(engine::Node::create());
  first_ = last_ = -1;
  return true;
}

engine::Vec2 ListView::rowCentre(int index) const {
  const float i = static_cast<float>(index);
  if (horizontal()) return {itemSize_.width / 2 + i * itemSize_.width, itemSize_.height / 2};
  // Ten rows of 40 make a content 400 high: row 0 sits at y 380, row 3 at 260.
  return {itemSize_.width / 2, innerSize_.height - itemSize_.height / 2 - i * itemSize_.height};
}

void ListView::toPool(engine::Node* row) {
  pool_.push_back(row);
  row->setVisible(false);
  row->setPositionY(-row->getContentSize().height);
}

void ListView::reload() {
  // Placing rows moves nothing, but an adapter may scroll the list from createViewAt.
  if (adapter_ == nullptr || !innerView_ || reloading_) return;
  const int n = adapter_->count();
  if (n <= 0) return;
  const engine::Size s = adapter_->getItemSize();
  const float extent = horizontal() ? s.width : s.height;
  // Rows without extent along the axis cannot be laid out (and would divide by zero).
  if (!(extent > 0) || !std::isfinite(extent) || !std::isfinite(s.width) ||
      !std::isfinite(s.height)) {
    return;
  }
  engine::Ref<ListView> keep(this);
  reloading_ = true;
  bool sizeChanged = false;
  if (n != count_ || !(s == itemSize_)) {
    const float total = static_cast<float>(n) * extent;
    innerView_->setContentSize(horizontal() ? engine::Size(total, s.height)
                                            : engine::Size(s.width, total));
    innerSize_ = innerView_->getContentSize();
    count_ = n;
    itemSize_ = s;
    // Clamps the location to the new extent first, so that the row range below is worked out from
    // a valid place.
    modify();
    sizeChanged = true;
  }
  const engine::Size& view = getContentSize();
  int first, last;
  if (horizontal()) {
    first = rangeIndex(-location_ / s.width, n);
    last = rangeIndex((view.width - location_) / s.width + 1, n);
  } else {
    // Window 100, rows of 40, location 180: first is 80 / 40 = 2, last is 4.5 + 1 cut to 5, one
    // row beyond what shows.
    first = rangeIndex((location_ - view.height) / s.height, n);
    last = rangeIndex(location_ / s.height + 1, n);
  }
  last = std::min(last, n - 1);
  first = std::max(first, 0);
  // A new size moves every row (a vertical list counts its rows from the top), so the rows are
  // placed again even when the range stayed.
  if (first == first_ && last == last_ && !sizeChanged) {
    reloading_ = false;
    return;
  }
  first_ = first;
  last_ = last;

  std::vector<engine::Node*> kept;
  // Backwards, so an erased entry does not shift the ones still to be checked.
  for (size_t k = items_.size(); k-- > 0;) {
    engine::Node* row = items_[k];
    const int tag = row->getTag();
    if (tag >= first && tag <= last) {
      kept.push_back(row);
      continue;
    }
    engine::Ref<engine::Node> hold(row);
    items_.eraseAt(k);
    toPool(row);
  }
  auto keptRow = [&](int index) -> engine::Node* {
    for (engine::Node* row : kept) {
      if (row->getTag() == index) return row;
    }
    return nullptr;
  };
  for (int i = first; i <= last; ++i) {
    if (engine::Node* row = keptRow(i)) {
      if (sizeChanged) row->setPosition(rowCentre(i));
      continue;
    }
    engine::Ref<engine::Node> reuse;
    if (!pool_.empty()) {
      reuse = pool_.back();
      pool_.eraseAt(pool_.size() - 1);
      reuse->setVisible(true);
    }
    engine::Node* node = adapter_->createViewAt(i, reuse.get());
    // A node already showing another row cannot stand in two places.
    if (node == nullptr || items_.contains(node)) {
      // Nothing to show for this row: the offered row goes back to the pool.
      if (reuse) toPool(reuse.get());
      continue;
    }
    if (reuse && node != reuse.get()) {
      // The adapter chose another node, so the offered one leaves the content instead of returning
      // to the pool.
      innerView_->removeChild(reuse.get());
    }
    pool_.erase(node);  // an older pooled row handed back
    node->setVisible(true);
    if (node->getParent() != innerView_.get()) {
      node->removeFromParent();
      innerView_->addChild(node);
    }
    items_.push_back(node);
    node->setTag(i);
    node->setPosition(rowCentre(i));
  }
  reloading_ = false;
}

void ListView::onDataChanged() {
  engine::Ref<ListView> keep(this);
  while (!items_.empty()) {
    engine::Ref<engine::Node> row(items_.back());
    items_.eraseAt(items_.size() - 1);
    toPool(row.get());
  }
  // A count of 0 makes reload take the size as changed and place everything anew.
  count_ = 0;
  first_ = last_ = -1;
  reload();
}

void ListView::clickAt(engine::Vec2 world) {
  if (adapter_ == nullptr) return;
  const engine::Vec2 p = convertToNodeSpace(world);
  const engine::Size s = adapter_->getItemSize();
  const float extent = horizontal() ? s.width : s.height;
  if (!(extent > 0)) return;
  // With location 180, rows of 40 and a tap at y 90, 90 / 40 = 2.25 is row 2.
  const float at = horizontal() ? (p.x - location_) / extent : (location_ - p.y) / extent;
  if (!std::isfinite(at)) return;
  const float index = std::floor(at);
  if (index < 0 || index >= static_cast<float>(adapter_->count())) return;
  adapter_->clickAt(static_cast<int>(index));
}
