/*
 * Builds the tab bar, the pager and four frame pieces, then keeps them in step. A focused tab
 * arrives in onFocusChanged and scrolls the pager, a turned page arrives in onPageChanged and
 * focuses its tab, and both end in changeFocus, which lays out the split edge. Loading is separate
 * and waits in onScrollChanged for the pager to rest. Tabs and pages_ share one index, and addPage
 * needs the bar and the pager that init creates.
 */
#include "ui/popup/dynamic_popup.h"

#include <algorithm>

#include "core/entry/scale.h"
#include "engine/scene/nine_slice_sprite.h"
#include "ui/builders/panels.h"
#include "ui/popup/dynamic_popup_images.h"
#include "ui/popup/dynamic_title.h"
#include "ui/scroll/scroll_page.h"
#include "ui/tabs/title_indicator.h"

namespace {

using entry::scalef;

namespace images = entry::ImageName;

// This table and the anchors below are indexed by Piece, so their order must follow the enum.
constexpr const char* kPieceImages[4] = {
    images::IMG_THONGBAO_BG_POPUP_MANH1, images::IMG_THONGBAO_BG_POPUP_MANH2,
    images::IMG_THONGBAO_BG_POPUP_MANH3, images::IMG_THONGBAO_BG_POPUP_MANH4};
// The left edge is anchored at its right end and the right edge at its left end, so changeFocus
// can set each against the raised piece and let it stretch outwards.
const engine::Vec2 kPieceAnchors[4] = {{0.5f, 1}, {1, 0}, {0, 0}, {0.5f, 0}};
enum Piece { kBackground = 0, kLeftEdge = 1, kRightEdge = 2, kRaised = 3 };

}  // namespace

DynamicPopup* DynamicPopup::create() {
  return engine::createAutoreleased<DynamicPopup>();
}

engine::Size DynamicPopup::getPreferSize() {
  const entry::ScaledSize size = entry::scalef(830, 560);
  return engine::Size(size.width, size.height);
}

float DynamicPopup::getTotalWidth() {
  return scalef(560);
}

bool DynamicPopup::init() {
  if (!PopupContainer::init()) return false;
  setClose(true);
  const engine::Size s = getPreferSize();
  const float total = getTotalWidth();
  engine::Node* content = getContent();

  // The line where the bar's bottom meets the pager's top: with the default size, 560 / 2 - 100 =
  // 180 in unscaled units.
  tabBarY_ = s.height / 2 - scalef(100);
  tabBar_ = TitleIndicator::create(engine::Size(total, scalef(70)), nullptr);
  tabBar_->setAnchorPoint(engine::Vec2(0.5f, 0));
  tabBar_->setPosition(0, tabBarY_);
  tabBar_->setTabListener(this);
  tabBar_->setAutoFill(true);
  content->addChild(tabBar_, kTabBarZ);
  addTouch(tabBar_, 0);

  pageAreaWidth_ = s.width - scalef(90);
  const float pageAreaHeight = s.height - scalef(135);
  pager_ = ScrollPage::create(this,
                              engine::Size(pageAreaWidth_ - scalef(4), pageAreaHeight - scalef(4)));
  pager_->setIndicator(this);
  pager_->setAnchorPoint(engine::Vec2(0.5f, 1));
  pager_->setPosition(0, tabBarY_);
  pager_->setClipable(true);
  pager_->setListener(this);
  content->addChild(pager_);
  addTouch(pager_, 0);

  // Behind the pages and the tabs.
  const float pieceY = tabBarY_ - scalef(35);
  for (int i = 0; i < 4; ++i) {
    engine::NineSliceSprite* piece = engine::NineSliceSprite::create();
    setScale9Image(piece, kPieceImages[i]);
    piece->setAnchorPoint(kPieceAnchors[i]);
    piece->setPosition(0, pieceY);
    content->addChild(piece, -1);
    pieces_[i] = piece;
  }
  // The background starts 35 below the pager's top, so it is 35 shorter to end level with the page
  // area. In unscaled default units, the top is 180 - 35 = 145 and the height 425 - 35 = 390,
  // which ends at -245, the same as 180 - 425.
  pieces_[kBackground]->setPreferredSize(engine::Size(pageAreaWidth_, pageAreaHeight - scalef(35)));
  setLight(true);
  return true;
}

engine::NineSliceSprite* DynamicPopup::getPiece(int which) const {
  return which >= 0 && which < 4 ? pieces_[which] : nullptr;
}

void DynamicPopup::addPage(const std::string& title, DynamicPage* page, float width) {
  if (page == nullptr) return;
  // A tab given a width keeps it. The bar's auto-fill, which makes every tab an equal share of
  // the bar at its next layout, is for tabs added without one (a width of 0 or less), and ends
  // once any tab brings a width of its own.
  float tabWidth = 0;
  if (width > 0) {
    // With a total of 560, a width of 0.25 gives 140. From 1 upwards the value is used as it is,
    // without scaling.
    tabWidth = width < 1 ? width * getTotalWidth() : width;
    tabBar_->setAutoFill(false);
  }
  tabBar_->addItem(DynamicTitle::create(title, engine::Size(tabWidth, scalef(70))), -1);
  pages_.push_back(page);
  // Comes after push_back, so the pager finds the new page when it binds again.
  pager_->setState(Scroller::kRebind);
}

DynamicPage* DynamicPopup::getPageAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
  return pages_[static_cast<size_t>(index)];
}

int DynamicPopup::getPageCount() {
  return static_cast<int>(pages_.size());
}

engine::Node* DynamicPopup::getPage(int index, engine::Node* reuse) {
  DynamicPage* page = getPageAt(index);
  if (page) page->preShow(pageKey_);
  return page;
}

void DynamicPopup::onPageChanged(int index) {
  // The frame is moved by the direct changeFocus call below, whether or not the bar reports this
  // focus back.
  tabBar_->setFocusIndex(index, true);
  changeFocus(index);
}

void DynamicPopup::onFocusChanged(int index, TitleIndicator* bar, bool animated) {
  pager_->scrollToPage(index, animated);
  changeFocus(index);
}

void DynamicPopup::changeFocus(int index) {
  engine::Node* tab = tabBar_->getItemAt(index);
  // An index without a tab, such as 0 in a popup with no pages, leaves the frame as it was.
  if (tab == nullptr) return;
  const float area = pageAreaWidth_;
  // Moves the tab's position from the bar's left end to the centred coordinates of the content. In
  // unscaled default units, a tab 280 wide at 140 gives x = -140 and a raised piece of 330 from
  // -305 to 25; the page area of 740 then leaves 65 for the left edge and 345 for the right, and
  // the three add up to 740.
  const float x = tabBar_->getPositionOf(index).x - getTotalWidth() / 2;
  const float raised = tab->getContentSize().width + scalef(50);
  pieces_[kRaised]->setPreferredSize(engine::Size(raised, scalef(101)));
  pieces_[kRaised]->setPositionX(x);
  const float left = x - raised / 2;
  const float right = x + raised / 2;
  // Never below 0, even if the raised piece reaches past the page area and the difference turns
  // negative.
  pieces_[kLeftEdge]->setPreferredSize(engine::Size(std::max(left + area / 2, 0.0f), scalef(37)));
  pieces_[kLeftEdge]->setPositionX(left);
  pieces_[kRightEdge]->setPreferredSize(engine::Size(std::max(area / 2 - right, 0.0f), scalef(37)));
  pieces_[kRightEdge]->setPositionX(right);
}

void DynamicPopup::onScrollChanged(bool stopped) {
  if (!stopped) return;
  // Every rest of the pager comes here (releases, re-layouts); the page asks only while it
  // needs data, so resting on it again sends nothing.
  if (DynamicPage* page = getPageAt(pager_->getCurrentIndex())) page->requestIfNeeded();
}

void DynamicPopup::preShow() {
  PopupContainer::preShow();
  tabBar_->detectClip();
  if (focusFirstOnShow_) tabBar_->setFocusIndex(0, true);
}

bool DynamicPopup::onPacket(Packet* packet) {
  // A page's handler may close the popup or change its pages, so the popup is held and the loop
  // runs over a retaining copy. The first page that returns true ends the loop, and later pages do
  // not see the packet.
  engine::Ref<DynamicPopup> keep(this);
  const engine::RetainVector<DynamicPage> pages = pages_;
  for (DynamicPage* page : pages) {
    if (page->onPacket(packet, pageKey_)) return true;
  }
  return false;
}
