/*
 * Builds the tab strip and pager and keeps them supplied from one PageInfo per tab. The pager
 * calls getPage to bind a node to a tab; when it rests, the shown page's requestData leads through
 * the page's request function to callRequest. The concrete screen merges the reply into the
 * PageInfo and calls onInfoLoaded, which refreshes the pages showing it. Rows and offsets live in
 * the PageInfo, so page nodes can change tabs freely.
 */
#include "screens/lists/loadable_screen.h"

#include "core/entry/scale.h"
#include "engine/base/director.h"
#include "engine/scene/sprite.h"
#include "screens/lists/list_images.h"
#include "ui/builders/node_builders.h"
#include "ui/popup/dynamic_title.h"
#include "ui/scroll/scroll_page.h"
#include "ui/tabs/title_indicator.h"

namespace {

using entry::scalef;
namespace images = entry::ImageName;

constexpr float kStripHeight = 90;
constexpr float kTabWidth = 200;

engine::Size visibleSize() {
  return engine::Director::getInstance().getVisibleSize();
}

}  // namespace

bool LoadableScreen::init() {
  if (!GameScreen::init()) return false;
  pageArea_ = getSize();
  pager_ = ScrollPage::create(this, pageArea_);
  if (!pager_) return false;
  pager_->setListener(this);
  pager_->setAnchorPoint(engine::Vec2(0, 0));
  pager_->setPosition(0, 0);
  pager_->setClipable(true);
  addTouchAndChild(pager_, 0);

  indicator_ = createIndicator();
  if (!indicator_) return false;

  // The back button (touch code -808, handled by the shared clicks): the screen's own one.
  addBackButton(scalef(20), scalef(10));

  // The pager and strip must exist by now: addTab skips the title when there is no strip, and the
  // rebind when there is no pager.
  createPrivateData();
  addTouchAndChild(indicator_, kStripZ);
  indicator_->setScrollPage(pager_);
  indicator_->setFocusIndex(0, false);
  createHeader();
  onCreated();
  return true;
}

void LoadableScreen::onCreated() {
  const engine::Size visible = visibleSize();
  for (int side = 0; side < 2; ++side) {
    engine::Sprite* shadow = addSprite(nullptr, images::IMG_IND_OUT, engine::Vec2());
    shadow->setAnchorPoint(engine::Vec2(0, 1));
    // Both shadows are anchored at their left edge, so the right one would start at the screen's
    // edge and lie outside it; the negative scale flips it inward.
    shadow->setPosition(side == 0 ? 0 : visible.width, visible.height);
    // The right one is the left one mirrored.
    if (side == 1) shadow->setScaleX(-1);
    addChild(shadow, kShadowZ);
  }
}

TitleIndicator* LoadableScreen::createIndicator() {
  const engine::Size visible = visibleSize();
  TitleIndicator* strip = TitleIndicator::create(
      engine::Size(visible.width - scalef(210), scalef(kStripHeight)), nullptr);
  if (!strip) return nullptr;
  strip->setAnchorPoint(engine::Vec2(0, 1));
  // Half of the 210 taken from the width, which leaves an equal margin on both sides.
  strip->setPosition(scalef(105), visible.height);
  strip->setAutoFill(true);
  return strip;
}

engine::Size LoadableScreen::getSize() {
  const engine::Size visible = visibleSize();
  return engine::Size(visible.width, visible.height - scalef(kStripHeight));
}

int LoadableScreen::getPageCount() {
  return getTabCount();
}

PageInfo* LoadableScreen::addTab(const std::string& title, int commandId, int subId,
                                 const std::string& rowKey) {
  PageInfo* info = PageInfo::create(commandId, subId, rowKey);
  infos_.push_back(info);
  if (indicator_) {
    indicator_->addItem(
        DynamicTitle::create(title, engine::Size(scalef(kTabWidth), scalef(kStripHeight))), -1);
  }
  // The page count has just grown, so the pager has to bind its pages again.
  if (pager_) pager_->setState(Scroller::kRebind);
  return info;
}

PageInfo* LoadableScreen::getInfo(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= infos_.size()) return nullptr;
  return infos_[static_cast<size_t>(index)];
}

engine::Node* LoadableScreen::getPage(int index, engine::Node* reuse) {
  PageInfo* info = getInfo(index);
  if (info == nullptr) return nullptr;
  // Null as well as a node of another type gives null here, and a new page is then made.
  auto* page = dynamic_cast<LoadablePage*>(reuse);
  if (page == nullptr) {
    page = newPage(info->getCommandId());
    if (page == nullptr) return nullptr;
    page->setScreen(this);
    pages_.push_back(page);
  }
  engine::Ref<LoadablePage> keep(page);
  // Must run before page->setInfo(info): giving up the tab writes the other grid's offset into
  // info, and the later call reads it back. In the opposite order the page would restore an
  // outdated offset.
  for (LoadablePage* other : pages_) {
    if (other != page && other->getInfo() == info) other->setInfo(nullptr);
  }
  page->setInfo(info);
  page->preShow("");
  return page;
}

void LoadableScreen::onScrollChanged(bool stopped) {
  if (!stopped) return;
  // Resting on a tab again is harmless, since requestData sends only while the need-request flag
  // is set, which binding a tab that already has rows clears.
  if (LoadablePage* page = getShownPage(getCurrentTab())) page->requestData();
}

int LoadableScreen::getCurrentTab() const {
  return pager_ ? pager_->getCurrentIndex() : 0;
}

LoadablePage* LoadableScreen::getShownPage(int index) const {
  return pager_ ? dynamic_cast<LoadablePage*>(pager_->getItemAt(index)) : nullptr;
}

void LoadableScreen::onInfoLoaded(PageInfo* info) {
  if (info == nullptr || pager_ == nullptr) return;
  // Holds the screen until the loop ends, even if a page's refresh leads to its release.
  engine::Ref<LoadableScreen> keep(this);
  for (engine::Node* node : pager_->getShownItems()) {
    auto* page = dynamic_cast<LoadablePage*>(node);
    // Pages outside the shown items are passed over; they take the rows from info when getPage
    // binds them next.
    if (page && page->getInfo() == info) page->onLoaded(info);
  }
}

LoadablePage::PageRequestFn LoadableScreen::requestThroughScreen() {
  // The start is ignored because callRequest reads the same offset from the PageInfo. The screen
  // is looked up at call time, as newPage runs before setScreen.
  return [](LoadablePage& page, int) {
    if (LoadableScreen* screen = page.getScreen()) screen->callRequest(&page);
  };
}

bool LoadableScreen::back() {
  gotoHomeScreen();
  return true;
}
