/*
 * Puts a server-fed list on screen by passing calls between the list, which holds the rows and the
 * state, and the grid, which draws them. A request goes from the page to the list and out through
 * its request function. The reply comes back through onPacket, and the list can move the grid
 * through the ListViewPort methods, while the grid pulls row nodes through getItem and
 * getItemCount. The page's own calls into the list that can change its state finish with
 * showState, so spinner and empty text follow it. init must have succeeded first, as the other
 * methods use list_ and grid_ unchecked.
 */
#include "screens/lists/request_able_page.h"

#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/entry/scale.h"
#include "core/manager/super_manager.h"
#include "core/text/money_format.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "screens/game/game_screen.h"
#include "screens/lists/buyable_item.h"
#include "ui/builders/node_builders.h"
#include "ui/buttons/button_interface.h"
#include "ui/dialog/dialog_images.h"
#include "ui/scroll/scroll_grid.h"
#include "ui/touch/touchable.h"

namespace {

constexpr int kBuyConfirmText = 31;
constexpr int kBuyCommand = 83;
constexpr int kPriceDigits = 7;

// Null without a manager. Callers cast the result and test it, so one null check covers both no
// screen and a screen of another kind.
AbstractScreen* currentScreen() {
  SuperManager* manager = SuperManager::getInstance();
  return manager ? manager->getScreen() : nullptr;
}

}  // namespace

RequestAblePage::~RequestAblePage() {
  // The grid may outlive the page while someone holds it; it must not call back into it.
  if (grid_) {
    grid_->setAdapter(nullptr);
    grid_->setListener(nullptr);
  }
}

bool RequestAblePage::init(const engine::Size& pageSize, int commandId, const engine::Size& rowSize,
                           RowFactory factory, RequestFn request, ParseFn parse,
                           const std::string& rowKey) {
  RequestAbleList::RequestFn listRequest;
  if (request) {
    // The caller's function expects a page while the list passes itself, so the wrapper swaps the
    // argument. Capturing this fits the ownership: the wrapper is handed to a list that the page
    // itself owns.
    listRequest = [this, request = std::move(request)](const std::string& key, RequestAbleList&) {
      request(key, *this);
    };
  } else {
    // The screen is looked up inside the lambda, not here, so a request goes through whatever
    // screen is current when it is sent.
    listRequest = RequestAbleList::gameActionRequest(
        [] { return dynamic_cast<NetworkRequester*>(currentScreen()); });
  }
  RequestAbleList::ParseFn listParse;
  if (parse) {
    listParse = [this, parse = std::move(parse)](Packet* packet, RequestAbleList&,
                                                 const std::string& key) {
      return parse(packet, *this, key);
    };
  }
  return initWith(pageSize, rowSize, std::move(factory),
                  std::make_unique<RequestAbleList>(commandId, std::move(listRequest),
                                                    std::move(listParse), rowKey));
}

// list_ is set before the grid is created, because the page is the grid's adapter and getItemCount
// reads list_. showState comes last, as it needs the spinner and the label.
bool RequestAblePage::initWith(const engine::Size& pageSize, const engine::Size& rowSize,
                               RowFactory factory, std::unique_ptr<RequestAbleList> list) {
  if (!DynamicPage::init() || !list) return false;
  list_ = std::move(list);
  list_->setView(this);
  rowFactory_ = std::move(factory);
  rowSize_ = rowSize;
  setContentSize(pageSize);

  grid_ = ScrollGrid::create(this, pageSize);
  if (!grid_) return false;
  addTouchAndChild(grid_, 0);

  const engine::Vec2 centre(pageSize.width / 2, pageSize.height / 2);
  spinner_ = addSprite(this, entry::ImageName::IMG_SPLASH_LOADDING_SMALL, centre);
  spinner_->setVisible(false);
  emptyLabel_ = engine::Label::createWithTTF(entry::getString(kEmptyText), kEmptyFont,
                                             entry::scalef(28), engine::Size(entry::scalef(600), 0),
                                             engine::TextHAlignment::kCenter,
                                             engine::TextVAlignment::kCenter);
  emptyLabel_->setColor(engine::Color3::white());
  emptyLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  emptyLabel_->setPosition(centre);
  emptyLabel_->setVisible(false);
  addChild(emptyLabel_);
  showState();
  return true;
}

void RequestAblePage::requestData() {
  // The request function is the caller's code and may drop the last other reference to this page;
  // the local reference keeps it alive until showState has run.
  engine::Ref<RequestAblePage> keep(this);
  list_->requestData();
  showState();
}

void RequestAblePage::preShow(const std::string& key) {
  list_->preShow(key);
  showState();
}

bool RequestAblePage::onPacket(Packet* packet, const std::string& key) {
  // Held for the same reason as in requestData: a parse function can lead to the page being
  // removed while the reply is still being handled.
  engine::Ref<RequestAblePage> keep(this);
  const bool mine = list_->onPacket(packet, key);
  showState();
  return mine;
}

void RequestAblePage::clean() {
  list_->clean();
  // The rows shown point at packets the list no longer holds.
  rowsChanged();
  showState();
}

void RequestAblePage::addPackets(const Packet* reply) {
  list_->addPackets(reply);
  showState();
}

void RequestAblePage::showState() {
  setNeedsData(list_->needRequest());
  const bool turning = list_->spinnerVisible();
  // Each call starts the turn afresh. Without the stop, a second call while the list still waits
  // would add another endless rotation, and two of them turn the sprite at double speed.
  spinner_->stopAllActions();
  spinner_->setVisible(turning);
  if (turning) {
    spinner_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, 360)));
  }
  emptyLabel_->setVisible(list_->emptyTextVisible());
}

// A recycled node keeps the click wiring it got when it was made, so only a new one passes through
// the factory and actionSource_. The data is bound on both paths, since a recycled node still
// shows its former row. A source set later therefore affects only rows made after it.
engine::Node* RequestAblePage::getItem(int index, engine::Node* reuse) {
  engine::Node* node = reuse;
  if (node == nullptr) {
    node = rowFactory_ ? rowFactory_() : nullptr;
    if (node == nullptr) return nullptr;
    if (actionSource_) {
      if (auto* button = dynamic_cast<ButtonInterface*>(actionSource_(node))) {
        // The row rides along as the click's data, so the page knows which row it was.
        button->setOnClick(this, 0, node);
      }
    }
  }
  // A node that is no DynamicItem is still returned, but without row data.
  if (auto* item = dynamic_cast<DynamicItem*>(node)) {
    item->setData(list_->getRow(index), index);
    item->updateContent();
  }
  return node;
}

int RequestAblePage::getItemCount() {
  return list_->getItemCount();
}

void RequestAblePage::rowsChanged() {
  // Laid out now rather than next frame, so that an offset restored right after lands in the
  // new range.
  const bool was = relayingOut_;
  relayingOut_ = true;
  grid_->stopScroll(false);
  grid_->setState(Scroller::kRebind);
  grid_->prepareRefresh();
  relayingOut_ = was;
}

void RequestAblePage::scrollToTop() {
  const bool was = relayingOut_;
  relayingOut_ = true;
  grid_->scrollToRow(0, false);
  relayingOut_ = was;
}

float RequestAblePage::offset() const {
  return grid_->getCurrentOffset();
}

void RequestAblePage::setOffset(float offset) {
  const bool was = relayingOut_;
  relayingOut_ = true;
  grid_->setOffset(offset, false);
  relayingOut_ = was;
}

void RequestAblePage::showToast(const std::string& text, float seconds) {
  if (auto* screen = dynamic_cast<GameScreen*>(currentScreen())) screen->popToast(text, seconds);
}

// Acts only on a click that carries the buy code and whose data is a purchasable BuyableItem;
// anything else falls out silently.
void RequestAblePage::globalClick(ITouchable* source) {
  if (!source || source->getCode() != BuyableItem::kBuyClick) return;
  auto* item = dynamic_cast<BuyableItem*>(source->getData());
  if (!item || !item->isPurchasable()) return;
  auto* screen = dynamic_cast<GameScreen*>(currentScreen());
  if (!screen) return;
  // Name, price and id are read now, while the row is at hand; it may be rebound to other data
  // before the player answers.
  const std::string id = std::to_string(item->getItemID());
  const std::string text = formatString(kBuyConfirmText, item->getItemName(),
                                        formatMoney(item->getMoney(), kPriceDigits));
  // The callback holds just the id string, neither page nor row, so it stays valid if both are
  // gone when the dialog is answered.
  screen->showConfirm(text, [id](int code) {
    if (code != GameScreen::kOkCode) return true;
    // Looked up again, because another screen may be current by the time of the answer.
    if (auto* current = dynamic_cast<GameScreen*>(currentScreen())) {
      current->gameAction(kBuyCommand, "", "id", id);
      current->showWaiting();
    }
    return true;
  });
}
