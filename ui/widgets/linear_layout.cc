/*
 * Collects items and places them in rows by tag. addItem only records a node; sorting, measuring
 * and placing wait for refresh, which must run again after items, tags, visibility or spacing
 * change.
 */
#include "ui/widgets/linear_layout.h"

#include <utility>
#include <vector>

#include "core/entry/scale.h"

LinearLayout* LinearLayout::create() {
  return engine::createAutoreleased<LinearLayout>();
}

bool LinearLayout::init() {
  paddingTop_ = gap_ = paddingBottom_ = entry::scalef(15);
  return true;
}

void LinearLayout::setSpacing(float top, float gap, float bottom) {
  paddingTop_ = top;
  gap_ = gap;
  paddingBottom_ = bottom;
}

void LinearLayout::addItem(engine::Node* node, int row, float x) {
  if (!node) return;
  addChild(node);
  node->setTag(row);
  node->setPositionX(x);
  items_.push_back(node);
}

void LinearLayout::refresh() {
  // An empty layout keeps its height, and order.front() below needs at least one item.
  if (items_.empty()) return;
  // The exchange sort of the touch routing: each later item of a smaller tag is swapped in.
  std::vector<engine::Node*> order = items_.raw();
  for (size_t i = 0; i < order.size(); ++i) {
    for (size_t j = i + 1; j < order.size(); ++j) {
      if (order[j]->getTag() < order[i]->getTag()) std::swap(order[i], order[j]);
    }
  }
  engine::RetainVector<engine::Node> sorted;
  for (engine::Node* item : order) sorted.push_back(item);
  items_ = sorted;

  float y = paddingTop_;
  int rowTag = order.front()->getTag();
  // A row's height comes from the item that opens it.
  float rowHeight = order.front()->getBoundingBox().size.height;
  std::vector<float> centres;
  centres.reserve(order.size());
  for (engine::Node* item : order) {
    float height = item->getBoundingBox().size.height;
    if (item->isVisible() && item->getTag() != rowTag) {
      y += rowHeight + gap_;
      rowTag = item->getTag();
      rowHeight = height;
    }
    centres.push_back(y + rowHeight / 2);
  }
  float total = y + rowHeight + paddingBottom_;
  setContentSize(engine::Size(getContentSize().width, total));
  // Centres were measured from the top and are flipped once the total is known. With spacing 10,
  // 5, 10 and rows 40 and 20 high, the centres are 30 and 65, the total 85 and the positions 55
  // and 20.
  for (size_t i = 0; i < order.size(); ++i) order[i]->setPositionY(total - centres[i]);
}
