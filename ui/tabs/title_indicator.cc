/*
 * Runs a row of tabs on top of a scroller. Changes to tabs or settings only mark the layout dirty;
 * prepareRefresh later measures the row, places the tabs and sets the scroll range. Taps and page
 * changes both end in setFocusIndex, which informs the tabs, scrolls the row and calls the tab
 * listener. With a pager linked, the bar is its own listener and turns the page from there, and
 * the check for an already focused index ends the loop between the two.
 */
#include "ui/tabs/title_indicator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/buttons/button_interface.h"
#include "ui/tabs/tab_layout.h"

namespace {

constexpr float kTargetRatio = 0.2f;

}  // namespace

TitleIndicator* TitleIndicator::create(const engine::Size& size, TitleIndicatorListener* listener) {
  return engine::createAutoreleased<TitleIndicator>(size, listener);
}

bool TitleIndicator::init(const engine::Size& size, TitleIndicatorListener* listener) {
  if (!Scroller::init(size, nullptr, false)) return false;
  setCanOut(false);
  setTargetRatio(kTargetRatio);
  tabListener_ = listener;
  return true;
}

TitleIndicator::~TitleIndicator() {
  // The pager may outlive the bar through other references, so its pointer back is cleared, unless
  // another indicator has taken over.
  if (pager_ && pager_->getIndicator() == this) pager_->setIndicator(nullptr);
}

void TitleIndicator::setAutoFill(bool on) {
  autoFill_ = on;
  layoutDirty_ = true;
}

void TitleIndicator::setFixedLocation(bool on) {
  fixedLocation_ = on;
  layoutDirty_ = true;
}

void TitleIndicator::setItemWidth(float width) {
  // A width that is not finite becomes -1, which the layout reads as no fixed width.
  itemWidth_ = std::isfinite(width) ? width : -1;
  layoutDirty_ = true;
}

void TitleIndicator::setAlignCenter(bool on) {
  alignCenter_ = on;
  layoutDirty_ = true;
}

void TitleIndicator::setPadding(float left, float gap, float right) {
  paddingLeft_ = left;
  gap_ = gap;
  paddingRight_ = right;
  layoutDirty_ = true;
}

void TitleIndicator::renumber() {
  for (size_t i = 0; i < items_.size(); ++i) items_[i].index = static_cast<int>(i);
}

engine::Node* TitleIndicator::nodeAt(int index) const {
  if (index < 0 || index >= getItemCount()) return nullptr;
  return items_[static_cast<size_t>(index)].node.get();
}

TitleItem* TitleIndicator::getTitleAt(int index) const {
  return dynamic_cast<TitleItem*>(nodeAt(index));
}

void TitleIndicator::addItem(TitleItem* item, int index) {
  auto* node = dynamic_cast<engine::Node*>(item);
  if (node == nullptr || isShown(node)) return;
  onAddItem(node, 0);
  if (index >= 0 && index < getItemCount() - 1) {
    // The new tab was appended, so turning the tail moves it into place: D added at 1 to A B C
    // goes from A B C D to A D B C.
    std::rotate(items_.begin() + index, items_.end() - 1, items_.end());
  }
  renumber();
  if (auto* button = dynamic_cast<ButtonInterface*>(node)) {
    // The button keeps its code and data; only the click target becomes the bar.
    button->setOnClick(this, &TitleIndicator::onItemClicked, button->getCode(), button->getData());
  }
  layoutDirty_ = true;
}

void TitleIndicator::removeItem(int index) {
  engine::Node* node = nodeAt(index);
  if (node == nullptr) return;
  onRemoveItem(node);
  renumber();
  layoutDirty_ = true;
  // Later tabs have moved down by one, so the old index could name a different tab.
  focusedIndex_ = -1;
  reportedPage_ = -1;
}

void TitleIndicator::clearItem() {
  // Goes from the end so that the indices still to be visited stay valid.
  for (int i = getItemCount() - 1; i >= 0; --i) removeItem(i);
  focusedIndex_ = -1;
  reportedPage_ = -1;
}

engine::Node* TitleIndicator::getItemByObject(engine::Object* object) const {
  for (const Item& item : items_) {
    if (item.node->getUserObject() == object) return item.node.get();
  }
  return nullptr;
}

engine::Vec2 TitleIndicator::getPositionOf(int index) const {
  engine::Node* node = nodeAt(index);
  if (node == nullptr) return engine::Vec2();
  const engine::Rect box = node->getBoundingBox();
  return engine::Vec2(box.midX() - getCurrentOffset(), box.midY());
}

float TitleIndicator::calculatorSize() {
  // With fixed location the tabs stay where they were put, and the content width is reported as 0.
  if (fixedLocation_) return 0;
  std::vector<engine::Node*> visible;
  std::vector<float> widths;
  for (const Item& item : items_) {
    // Hidden tabs take no room, so layout entries match the visible list and not items_.
    if (!item.node->isVisible()) continue;
    visible.push_back(item.node.get());
    widths.push_back(item.node->getContentSize().width);
  }
  const engine::Size& bar = getViewSize();
  const TabLayout layout = layoutTabs(
      widths, {bar.width, paddingLeft_, gap_, paddingRight_, autoFill_, itemWidth_, alignCenter_});
  const bool sized = autoFill_ || itemWidth_ > 0;
  for (size_t i = 0; i < visible.size(); ++i) {
    // Resized before its box is read, since the new size moves the box's centre.
    if (sized) visible[i]->setContentSize(engine::Size(layout.widths[i], bar.height));
    // Placed by the centre of its box, whatever its anchor.
    const engine::Rect box = visible[i]->getBoundingBox();
    visible[i]->setPosition(visible[i]->getPosition() + engine::Vec2(layout.centres[i] - box.midX(),
                                                                     bar.height / 2 - box.midY()));
  }
  contentWidth_ = layout.contentWidth;
  return contentWidth_;
}

void TitleIndicator::prepareRefresh() {
  if (!layoutDirty_) return;
  // Cleared before the layout runs, so a change marked during it is kept for the next refresh.
  layoutDirty_ = false;
  const float width = calculatorSize();
  const engine::Size& bar = getViewSize();
  getContent()->setContentSize(engine::Size(width, bar.height));
  // The first value is how far the row overhangs the bar: 900 in a 600 bar gives 300, and a
  // narrower row gives a negative number.
  setup(width - bar.width, bar.width / 4);
}

float TitleIndicator::centreOf(int index) const {
  engine::Node* node = nodeAt(index);
  return node ? node->getBoundingBox().midX() : 0.0f;
}

void TitleIndicator::setFocusIndex(int index, bool animated) {
  // Runs even if the index is then refused, so the widths used below and by callers are current.
  prepareRefresh();
  if (index < 0 || index >= getItemCount() || index == focusedIndex_) return;
  // A tab's focus handler or the listener may release the bar during this call.
  engine::Ref<TitleIndicator> keep(this);
  // Set before any handler runs, so a nested call with the same index returns at once.
  focusedIndex_ = index;
  // The loops work on a copy, because a handler may add or remove tabs.
  const std::vector<Item> tabs = items_;
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (auto* title = dynamic_cast<TitleItem*>(tabs[i].node.get())) {
      title->onFocusChanged(static_cast<int>(i) == index);
    }
  }
  float before = 0;
  for (int i = 0; i < index; ++i) {
    if (tabs[static_cast<size_t>(i)].node->isVisible()) {
      before += tabs[static_cast<size_t>(i)].node->getContentSize().width;
    }
  }
  const float own = tabs[static_cast<size_t>(index)].node->getContentSize().width;
  // Brings the tab's centre to the bar's: with 250 wide tabs and a 600 bar, index 1 asks for 250 +
  // 125 - 300 = 75. Paddings and gaps are not counted, and `animated` affects only the listener,
  // not this scroll.
  setOffset(before + own / 2 - getViewSize().width / 2, true);
  if (tabListener_) tabListener_->onFocusChanged(index, this, animated);
}

void TitleIndicator::onItemClicked(ITouchable* source) {
  auto* node = dynamic_cast<engine::Node*>(source);
  int index = -1;
  for (const Item& item : items_) {
    if (item.node.get() == node) index = item.index;
  }
  if (index < 0) return;
  if (!fixedSelection_) {
    // Reaches the listener only if the focus moves, whereas a bar with fixed selection reports
    // each tap and leaves the focus alone.
    setFocusIndex(index, true);
  } else if (tabListener_) {
    tabListener_->onFocusChanged(index, this, false);
  }
}

void TitleIndicator::setScrollPage(ScrollPage* page) {
  if (pager_ && pager_.get() != page && pager_->getIndicator() == this) {
    pager_->setIndicator(nullptr);
  }
  pager_ = page;
  if (page == nullptr) return;
  page->setIndicator(this);
  // Replaces a listener given earlier. Unlinking with null returns above and leaves the listener
  // as it is.
  tabListener_ = this;
}

void TitleIndicator::onPageChanged(int index) {
  engine::Ref<TitleIndicator> keep(this);
  setFocusIndex(index, true);
  if (indicator_ && index != reportedPage_) {
    // Recorded before the call, so the same page reported again from inside the handler is
    // dropped.
    reportedPage_ = index;
    indicator_->onPageChanged(index);
  }
}

void TitleIndicator::onPageScrollChanged(int index, float fraction) {
  if (indicator_) indicator_->onPageScrollChanged(index, fraction);
}

void TitleIndicator::onPageCountChanged() {
  // The pages were laid out anew: whichever page comes next is news to the owner.
  reportedPage_ = -1;
  if (indicator_) indicator_->onPageCountChanged();
}

void TitleIndicator::onFocusChanged(int index, TitleIndicator* bar, bool animated) {
  if (pager_) pager_->scrollToPage(index, animated);
}
