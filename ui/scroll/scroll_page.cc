/*
 * Runs a horizontal pager that binds the pages in view and comes to rest on a page. As in the
 * grid, prepareRefresh measures after a state change and updateContent binds nodes, but here a
 * node's item index is its page. A release does not fling: the sampled speed just helps
 * pageSnapTarget choose a page, and scrollToPage sets it as the target that refresh eases to.
 * updateContent keeps currentIndex_ up to date, and onDown copies it so that the release can limit
 * how far it turns.
 */
#include "ui/scroll/scroll_page.h"

#include <algorithm>
#include <cmath>

#include "core/entry/scale.h"
#include "ui/scroll/ease_step.h"
#include "ui/scroll/page_snap.h"

namespace {

constexpr float kFlingThreshold = 10;

}  // namespace

ScrollPage* ScrollPage::create(ScrollPageAdapter* adapter, const engine::Size& view) {
  return engine::createAutoreleased<ScrollPage>(adapter, view);
}

bool ScrollPage::init(ScrollPageAdapter* adapter, const engine::Size& view) {
  adapter_ = adapter;
  if (!Scroller::init(view, nullptr, false)) return false;
  setCanOut(false);
  setTargetRatio(kPageEaseRatio);
  return true;
}

void ScrollPage::setAdapter(ScrollPageAdapter* adapter) {
  adapter_ = adapter;
  setState(kRebuild);
}

float ScrollPage::getPageWidth() const {
  return effectivePageWidth(pageWidth_, getViewSize().width);
}

void ScrollPage::setPageWidth(float width) {
  // A non-finite width becomes 0, which getPageWidth reads as the view width.
  pageWidth_ = std::isfinite(width) ? width : 0;
  setState(kRebind);
}

// Truncated like the content length, so that page positions, snapping and the scroll range agree:
// a width of 100.7 places pages 100 apart.
float ScrollPage::pitch() const {
  return pageContentLength(1, getPageWidth());
}

int ScrollPage::getPageCount() const {
  return adapter_ ? std::max(adapter_->getPageCount(), 0) : 0;
}

void ScrollPage::prepareRefresh() {
  if (getState() == kLaidOut) return;
  if (getState() == kRebind) {
    poolAllItems();
  } else if (getState() == kRebuild) {
    // The pool keeps its pages for the adapter to reuse.
    while (!items_.empty()) onDestroyItem(items_.back().node.get(), true);
  }
  const float width = pageContentLength(getPageCount(), getPageWidth());
  const engine::Size& view = getViewSize();
  getContent()->setContentSize(engine::Size(width, view.height));
  setState(kLaidOut);
  // The indicator learns of a new count before setup moves the content, which reports a scroll
  // position for that count.
  if (indicator_) indicator_->onPageCountChanged();
  setup(width - view.width, view.width / 3);
}

void ScrollPage::updateContent() {
  Scroller::updateContent();
  const float page = pitch();
  // Pages are bound once a pending re-layout has measured them.
  if (adapter_ == nullptr || layingOut_ || getState() != kLaidOut || !(page > 0)) return;
  engine::Ref<ScrollPage> keep(this);
  layingOut_ = true;
  const int count = getPageCount();
  const float viewWidth = getViewSize().width;
  const float left = getCurrentOffset();
  const float right = left + viewWidth;
  // Exclusive bounds again. With pages and view 100 wide, offset 130 gives 0 and 3, so pages 1 and
  // 2 are bound; at exactly 100 they are 0 and 2, leaving page 1 alone.
  itemFrom_ = -1;
  itemTo_ = count;
  for (int i = 0; i < count; ++i) {
    if (static_cast<float>(i + 1) * page <= left) {
      itemFrom_ = i;
    } else if (static_cast<float>(i) * page >= right) {
      itemTo_ = i;
      break;
    }
  }
  std::vector<Item> shown = items_;
  for (const Item& item : shown) {
    if (!isShowing(item.index)) onRemoveItem(item.node.get());
  }
  for (int i = itemFrom_ + 1; i < itemTo_; ++i) {
    // A page for which the adapter gave null has no item, so it is asked for again on the next
    // pass.
    if (getItemAt(i) != nullptr) continue;
    engine::Node* node =
        addFromAdapter(i, [&](engine::Node* reuse) { return adapter_->getPage(i, reuse); });
    if (node == nullptr) continue;
    node->setTag(i);
    node->setPositionY(getViewSize().height / 2);
  }
  // Kept pages are placed too, not just the new ones, so all follow the current pitch.
  for (const Item& item : items_) {
    item.node->setPositionX((static_cast<float>(item.index) + 0.5f) * page);
  }
  const PagePosition at = pageAt(left, viewWidth, page, count);
  currentIndex_ = at.index;
  // Cleared before the indicator is called, so that if it moves the pager, that move gets a full
  // pass of its own.
  layingOut_ = false;
  if (indicator_ && count > 0) indicator_->onPageScrollChanged(at.index, at.fraction);
}

void ScrollPage::updateItemAt(int index) {
  if (adapter_ == nullptr) return;
  engine::Node* old = getItemAt(index);
  if (old == nullptr) return;
  engine::Ref<ScrollPage> keep(this);
  // Keeps the old node alive through the adapter call and its removal, since its position is still
  // read.
  engine::Ref<engine::Node> hold(old);
  engine::Node* fresh = adapter_->getPage(index, old);
  if (fresh == nullptr || fresh == old || isShown(fresh)) return;
  const engine::Vec2 position = old->getPosition();
  onDestroyItem(old, true);
  onAddItem(fresh, index);
  fresh->setTag(index);
  fresh->setPosition(position);
}

void ScrollPage::onDown() {
  Scroller::onDown();
  pageAtDown_ = currentIndex_;
}

void ScrollPage::onUp(bool cancelled) {
  // Ends the drag here because Calculator::onUp, which would start a fling, is not called.
  cancelDrag();
  if (getListener()) getListener()->onRelease(cancelled);
  PageRelease release;
  release.offset = getCurrentOffset();
  release.pageAtDown = pageAtDown_;
  // Compared with the threshold only; it is never stored in speed_.
  release.speed = getVelocity();
  release.threshold = entry::scalef(kFlingThreshold);
  release.viewWidth = getViewSize().width;
  release.pageWidth = pitch();
  release.pageCount = getPageCount();
  const auto target = pageSnapTarget(release);
  Calculator::running_ = true;
  if (target) {
    scrollToPage(*target, true);
  } else {
    // Nothing to snap to: rest where it is.
    stopScroll(false);
  }
}

// Uses one ratio and no speed, unlike the base version. At 0.3, a page 300 away is 210 away after
// one frame and 147 after two.
void ScrollPage::refresh() {
  if (!Calculator::running_) return;
  const EaseStep step =
      easeToward(currentOffset_, targetOffset_, getTargetRatio(), getStopThreshold());
  currentOffset_ = step.offset;
  if (step.arrived) Calculator::running_ = false;
  updateContent();
  notifyScrollChanged(!Calculator::running_);
}

void ScrollPage::scrollToPage(int index, bool animated) {
  // A pending layout is applied first, or setOffset would clamp the page's offset into an outdated
  // range.
  prepareRefresh();
  const int count = getPageCount();
  if (count == 0) return;
  const int page = std::clamp(index, 0, count - 1);
  setOffset(pageOffset(page, getViewSize().width, pitch(), count), animated);
  // Told at the start of an animated turn, not on arrival, and also when the page is the one
  // already shown.
  if (indicator_) indicator_->onPageChanged(page);
}
