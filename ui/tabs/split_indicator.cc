/*
 * Builds two tab bars whose skin follows the focused tab. In both, setFocusIndex lets the base bar
 * lay out the tabs, move the focus and call its listener, and then updateFocus fits the skin to
 * the tab. SplitIndicator hangs its skin in the scrolled content, so one placement per focus
 * change holds while the row scrolls. SplitIndicator2 hangs its skin on the bar itself, listens to
 * its own scroller and places the pieces again in onScrollChanged.
 */
#include "ui/tabs/split_indicator.h"

#include <algorithm>

#include "core/entry/scale.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "ui/builders/node_builders.h"
#include "ui/popup/popup_images.h"
#include "ui/tabs/split_item.h"
#include "ui/tabs/tab_images.h"
#include "ui/tabs/tab_skin.h"

namespace {

using entry::scalef;
namespace images = entry::ImageName;

constexpr int kFocusedTitle = 0xFFCC00;
constexpr int kTitle = 0xFFFFCC;

}  // namespace

SplitIndicator* SplitIndicator::create(const engine::Size& size, TitleIndicatorListener* listener) {
  return engine::createAutoreleased<SplitIndicator>(size, listener);
}

bool SplitIndicator::init(const engine::Size& size, TitleIndicatorListener* listener) {
  if (!TitleIndicator::init(size, listener)) return false;
  setAutoFill(true);
  setAlignCenter(true);
  header_ = tabNineSlice(images::IMG_LISTPHONG_HEADER2, engine::Rect(60, 44, 10, 10));
  header_->setAnchorPoint(engine::Vec2(0.5f, 1));
  left_ = tabNineSlice(images::IMG_LISTPHONG_HEADER1, engine::Rect(25, 0, 10, 10));
  left_->setAnchorPoint(engine::Vec2(1, 1));
  right_ = tabNineSlice(images::IMG_LISTPHONG_HEADER1, engine::Rect(25, 0, 10, 10));
  right_->setAnchorPoint(engine::Vec2(1, 1));
  // Mirrored about its right-edge anchor, the piece extends to the right of its position, while
  // left_ extends to the left.
  right_->setScaleX(-1);
  for (engine::Node* piece : {static_cast<engine::Node*>(left_), static_cast<engine::Node*>(right_),
                              static_cast<engine::Node*>(header_)}) {
    piece->setPositionY(size.height);
    getContent()->addChild(piece, -1);
  }
  return true;
}

SplitItem* SplitIndicator::addTab(int index) {
  SplitItem* item = SplitItem::create();
  addItem(item, index);
  return item;
}

SplitItem* SplitIndicator::addTitleTab(const std::string& title, int index) {
  SplitItem* item = addTab(index);
  engine::Label* label = tabTitleLabel(title, 30, kTitle);
  item->setContent(label, 0);
  item->setLight(addSprite(nullptr, images::IMG_THONGBAO_LIGHT, engine::Vec2()));
  // The function holds a plain pointer to the label, so the label must live for as long as this
  // function is set on the tab.
  item->setOnFocusChanged([label](bool focused) {
    label->setColor(engine::Color3::fromRgb(focused ? kFocusedTitle : kTitle));
  });
  return item;
}

void SplitIndicator::setFocusIndex(int index, bool animated) {
  TitleIndicator::setFocusIndex(index, animated);
  // The base ignores an index out of range, and its listener may move the focus again, so the skin
  // follows only an index that is focused now. Focusing the same tab again still gets here and
  // fits the skin to a fresh layout.
  if (index == getFocusedIndex()) updateFocus(index);
}

void SplitIndicator::updateFocus(int index) {
  engine::Node* tab = nodeAt(index);
  if (tab == nullptr || header_ == nullptr) return;
  const engine::Size tabSize = tab->getContentSize();
  const float x = centreOf(index);
  // The header overlaps the tab by scalef(20) on each side. If scalef changed nothing, a 200 wide
  // tab centred at 300 in a 600 wide bar would get a 240 wide header, a left piece ending at 180
  // and a right piece starting at 420, both 180 wide.
  const float w = tabSize.width + scalef(40);
  const float h = tabSize.height;
  header_->setPreferredSize(engine::Size(w, h));
  header_->setPositionX(x);
  // For an end tab the space left can be negative, as in 100 - 240 / 2 = -20, so the width never
  // drops below scalef(25).
  left_->setPreferredSize(engine::Size(std::max(scalef(25), x - w / 2), h));
  left_->setPositionX(x - w / 2);
  right_->setPreferredSize(engine::Size(std::max(scalef(25), getViewSize().width - x - w / 2), h));
  right_->setPositionX(x + w / 2);
}

// --- SplitIndicator2

SplitIndicator2* SplitIndicator2::create(float width) {
  return engine::createAutoreleased<SplitIndicator2>(width);
}

bool SplitIndicator2::init(float width) {
  const engine::Size size(width, scalef(86));
  // initBar leaves the header pieces null and auto fill off, so the tabs keep their own widths.
  if (!initBar(size, nullptr)) return false;
  setClipable(false);
  setListener(this);
  focus_ = engine::Node::create();
  focus_->setAnchorPoint(engine::Vec2(0.5f, 1));
  focus_->setPositionY(size.height);
  addChild(focus_, -1);
  leftFade_ = tabNineSlice(images::IMG_TOP_TAP2, engine::Rect());
  leftFade_->setAnchorPoint(engine::Vec2(1, 1));
  leftFade_->setPositionY(size.height);
  addChild(leftFade_, -1);
  rightFade_ = tabNineSlice(images::IMG_TOP_TAP2, engine::Rect());
  rightFade_->setAnchorPoint(engine::Vec2(1, 1));
  rightFade_->setScaleX(-1);
  rightFade_->setPositionY(size.height);
  addChild(rightFade_, -1);
  shade_ = tabNineSlice(images::IMG_IND_IN, engine::Rect());
  shade_->setContentSize(engine::Size(width, scalef(114)));
  shade_->setAnchorPoint(engine::Vec2(0.5f, 1));
  shade_->setPosition(width / 2, size.height);
  addChild(shade_, 10);
  underline_ = addSprite(nullptr, images::IMG_LIGHT, engine::Vec2());
  addChild(underline_, 20);
  return true;
}

SplitItem* SplitIndicator2::addTab(int index) {
  SplitItem* item = SplitItem::create();
  const float height = getViewSize().height;
  item->setContentSize(engine::Size(height, height));
  addItem(item, index);
  return item;
}

SplitItem* SplitIndicator2::addTitleTab(const std::string& title, int index) {
  SplitItem* item = addTab(index);
  // setContent reads this flag, so it must be set first. The tab then grows after addItem, and the
  // row is marked for layout with the final width.
  item->setFitWidth(true);
  item->setContent(tabTitleLabel(title, 30, kTitle), scalef(-8));
  markLayoutDirty();
  return item;
}

void SplitIndicator2::updateFocus(int index) {
  // The index is not needed, as onScrollChanged looks up the focused tab itself.
  onScrollChanged(true);
}

void SplitIndicator2::onScrollChanged(bool stopped) {
  engine::Node* tab = nodeAt(getFocusedIndex());
  if (tab == nullptr) return;
  const float barWidth = getViewSize().width;
  const float barHeight = getViewSize().height;
  // centreOf answers in the content's space; adding the content's position gives the bar's space,
  // where the skin lives.
  const float x = centreOf(getFocusedIndex()) + getContent()->getPositionX();
  const float w = tab->getContentSize().width;
  underline_->setPosition(x, barHeight - scalef(15));
  focus_->setContentSize(tab->getContentSize());
  focus_->setPositionX(x);
  // Taking scalef as 1:1, a 250 wide tab centred at 300 has its left edge at 175, so the fade is
  // 190 wide and runs from -15 to 175. Centred at 100, its edge is at -25, the gap is -10 and the
  // fade is hidden.
  const float leftGap = x - w / 2 + scalef(15);
  leftFade_->setVisible(leftGap > 0);
  if (leftGap > 0) {
    leftFade_->setPreferredSize(
        engine::Size(std::min(std::max(leftGap, scalef(55)), barWidth + scalef(30)), barHeight));
    // A tab scrolled out past the right end would pull the fade along with it, so the fade's edge
    // stops at the bar's width.
    leftFade_->setPositionX(std::min(x - w / 2, barWidth));
  }
  const float rightGap = barWidth - x - w / 2 + scalef(15);
  rightFade_->setVisible(rightGap > 0);
  if (rightGap > 0) {
    rightFade_->setPreferredSize(
        engine::Size(std::min(std::max(rightGap, scalef(55)), barWidth + scalef(30)), barHeight));
    rightFade_->setPositionX(std::max(x + w / 2, 0.0f));
  }
}
