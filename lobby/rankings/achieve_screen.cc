/*
 * Runs two tabbed list screens from one class: rankings that talk in packets and news that talks
 * in JSON. createPrivateData adds the tabs, newPage picks the row type and callRequest asks for a
 * page's next portion. Replies arrive through onPacket or onJson and meet in checkOnTab, which
 * finds the tab they belong to. Taps end in onItemClicked, where achieve::tapAction decides and
 * this class sends the request.
 */
#include "lobby/rankings/achieve_screen.h"

#include <string>

#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/entry/scale.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "lobby/rankings/achieve_model.h"
#include "lobby/rankings/achieve_rows.h"
#include "lobby/rankings/ranking_images.h"
#include "screens/lists/json_list.h"
#include "screens/registry/screen_args.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"
#include "ui/builders/visible_area.h"
#include "ui/dialog/popup.h"
#include "ui/tabs/title_indicator.h"

namespace {

constexpr int kConfirmOk = -803;
constexpr int kMailboxTab = 1;

float s(float value) {
  return entry::scalef(value);
}

engine::Size visibleSize() {
  return engine::Director::getInstance().getVisibleSize();
}

}  // namespace

AchieveScreen* AchieveScreen::create(int type) {
  auto* screen = new AchieveScreen(type == kNews ? kNews : kRankings);
  screen->autorelease();
  return screen;
}

AchieveScreen* AchieveScreen::create(const Packet& args) {
  // Arguments without a type open the rankings.
  return create(args.getInt(screen_args::kType, screen_args::kRankings));
}

engine::Size AchieveScreen::getSize() {
  if (type_ != kNews) return LoadableScreen::getSize();
  // The width leaves 25 units on both sides, because createPrivateData puts the pager at x 25: a
  // screen 1280 wide at scale 1 has its page from 25 to 1255.
  return engine::Size(visibleSize().width - s(50), s(kNewsPageHeight));
}

TitleIndicator* AchieveScreen::createIndicator() {
  if (type_ != kNews) return LoadableScreen::createIndicator();
  const engine::Size visible = visibleSize();
  TitleIndicator* strip =
      TitleIndicator::create(engine::Size(visible.width, s(kNewsTabHeight)), nullptr);
  if (!strip) return nullptr;
  // Anchored at its top left corner, so placing it at the visible height pins the strip to the top
  // of the screen.
  strip->setAnchorPoint(engine::Vec2(0, 1));
  strip->setPosition(0, visible.height);
  strip->setItemWidth(s(kNewsTabWidth));
  strip->setAlignCenter(true);
  return strip;
}

void AchieveScreen::createPrivateData() {
  if (type_ == kRankings) {
    for (const achieve::Tab& tab : achieve::rankingTabs()) {
      addTab(tab.title, tab.command, tab.subId);
    }
    return;
  }
  // The restricted mode changes both the tab list and the screen's title, which then reads as the
  // mailbox instead of the news.
  const bool restricted = manager_->isForeign();
  for (const achieve::Tab& tab : achieve::newsTabs(restricted)) {
    addTab(tab.title, tab.command, tab.subId);
  }
  const engine::Size visible = visibleSize();
  getPager()->setPosition(s(25), s(80));
  engine::NineSliceSprite* header =
      createDimPanel(engine::Size(visible.width, s(113)), 255, entry::ImageName::IMG_NEWS_HEADER);
  header->setAnchorPoint(engine::Vec2(0, 1));
  header->setPosition(0, visible.height);
  addChild(header);
  engine::NineSliceSprite* back =
      createDimPanel(getSize(), 255, entry::ImageName::IMG_NAPTIEN_BG_ALL);
  back->setAnchorPoint(engine::Vec2());
  back->setPosition(s(25), s(80));
  // Same size and position as the pager, at depth -1, so it lies behind the list as its
  // background.
  addChild(back, -1);
  addLabel(this, engine::Vec2(s(95), visible.height - s(45)), engine::Vec2(0, 0.5f),
           entry::getString(restricted ? achieve::kMailTabText : achieve::kNewsTitleText, true),
           "fonts/RobotoSlab-Bold.ttf", 0xF9E85C, s(35));
  addBackButton(s(15), s(10));
}

void AchieveScreen::onCreated() {
  if (type_ != kNews) {
    LoadableScreen::onCreated();
    return;
  }
  addBackButton(s(10), s(10));
  // The strip is of no use with one tab, as in the restricted mode, so it is hidden there.
  getIndicator()->setVisible(getTabCount() >= 2);
}

LoadablePage* AchieveScreen::newPage(int commandId) {
  const engine::Size page = getSize();
  if (type_ == kNews) {
    return LoadablePage::create<NewsItem2>(page, engine::Size(page.width, s(NewsItem2::kHeight)),
                                           requestThroughScreen());
  }
  return LoadablePage::create<AchieveItem2>(
      page, engine::Size(page.width, s(AchieveItem2::kHeight)), requestThroughScreen());
}

void AchieveScreen::callRequest(LoadablePage* page) {
  PageInfo* info = page ? page->getInfo() : nullptr;
  // A page without info has no command or start position to ask with, so nothing is sent.
  if (!info) return;
  const int start = info->nextStart();
  if (type_ == kNews) {
    // The tab's sub id goes out as "iType" here and as "gid" for rankings. The reply is matched to
    // its tab by the same field, so the key sent and the key read in onJson or onPacket must stay
    // paired.
    jsonRequest(info->getCommandId(), "start", start, "iType", info->getSubId());
    return;
  }
  Packet* request = createPacket(info->getCommandId(), kCommandFrame);
  request->add("gid", info->getSubId());
  request->add("start", start);
  request->add("numget", kPageSize);
  sendPacket(request);
}

std::string AchieveScreen::getTabName(int command, int gameId) {
  return achieve::tabName(command, gameId);
}

bool AchieveScreen::checkOnTab(Packet* packet, int command, int sub) {
  if (!packet) return false;
  for (int tab = 0; tab < getTabCount(); ++tab) {
    PageInfo* info = getInfo(tab);
    // onLoad is test and delivery in one: a true result means the tab has taken the list, so the
    // loop must stop there.
    if (info && info->onLoad(packet, command, sub)) {
      onInfoLoaded(info);
      return true;
    }
  }
  return false;
}

bool AchieveScreen::onPacket(Packet* packet) {
  // A packet without children is turned away before a tab sees it. The news screen takes no
  // packets, as its lists come through onJson.
  if (type_ != kRankings || !packet || packet->getChildCount() == 0) return false;
  return checkOnTab(packet, packet->getName(), packet->getInt("gid"));
}

bool AchieveScreen::onJson(int type, Obj* json) {
  switch (type) {
    case achieve::kListJson:
    case achieve::kNewsCommand: {
      // Done before the list is converted, so the waiting sign also goes away when the reply turns
      // out unusable.
      hideWaiting();
      // The Ref holds the converted list for the length of this case. A null result counts as not
      // handled.
      engine::Ref<Packet> list(json_list::toListPacket(type, json));
      if (!list) return false;
      const bool taken = checkOnTab(list.get(), type, list->getInt("iType"));
      if (!taken) trace::emit("achieve", "no tab takes list " + std::to_string(type));
      return taken;
    }
    case achieve::kNewsDoneCommand:
      // Both screens report this reply as handled, but the rankings have no mailbox to reload.
      if (type_ == kNews) reloadMailbox();
      return true;
    default:
      return false;
  }
}

void AchieveScreen::reloadMailbox() {
  LoadablePage* page = getShownPage(kMailboxTab);
  PageInfo* info = page ? page->getInfo() : nullptr;
  if (!info) return;
  // The info is emptied first and then handed back to the page, so the old rows go before new ones
  // are asked for. The request flag is set in either case; the request itself goes out at once if
  // the mailbox is the current tab.
  info->reset();
  info->setKeepPosition(true);
  page->setInfo(info);
  page->loadable().setNeedRequest(true);
  if (getCurrentTab() == kMailboxTab) page->requestData();
}

bool AchieveScreen::onItemClicked(int code, Packet* packet, DynamicItem* item) {
  if (!packet) return false;
  switch (achieve::tapAction(code, *packet)) {
    case achieve::Tap::Join:
      join(packet->getInt("gid"), packet->getInt("rid"), packet->getInt("rlevel"),
           packet->getInt("bid"), packet->getInt("rcolumn"), -1, "");
      showWaiting();
      break;
    case achieve::Tap::Profile:
      gameAction(achieve::kProfileCommand, "", "username", packet->getString("username"));
      showWaiting();
      break;
    case achieve::Tap::OpenNews:
      jsonRequest(achieve::kNewsOpenCommand, "iType", packet->getInt("iType"), "id",
                  packet->getInt("id"));
      showWaiting();
      break;
    case achieve::Tap::ConfirmDone: {
      // Copied out of the row because the answer comes later, when the packet may already be gone.
      const int sub = packet->getInt("iType");
      const int id = packet->getInt("id");
      // Held by the callback, so the screen outlives the dialog even if it is closed meanwhile.
      engine::Ref<AchieveScreen> self(this);
      showConfirm(formatString(achieve::kConfirmText, TextId{achieve::kConfirmArgText}),
                  [self, sub, id](int answer) {
                    // Other answers send nothing and show no waiting sign.
                    if (answer == kConfirmOk) {
                      self->jsonRequest(achieve::kNewsDoneCommand, "iType", sub, "id", id);
                      self->showWaiting();
                    }
                    return false;
                  });
      break;
    }
    case achieve::Tap::None:
      break;
  }
  return false;
}
