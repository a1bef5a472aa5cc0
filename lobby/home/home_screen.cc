#include "lobby/home/home_screen.h"

#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/data/base64.h"
#include "core/entry/scale.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/net/client.h"
#include "core/protocol/frame.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "lobby/games/game_ids.h"
#include "lobby/home/home_badges.h"
#include "screens/registry/screen_factory.h"
#include "screens/session/login_session.h"

namespace {

constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";
constexpr const char* kCellImage = "home_bg_icongame.png";
constexpr const char* kAgeImage = "12year.png";
constexpr std::array<const char*, HomeScreen::kTopIconCount> kTopImages = {
    "home_iconmenu.png",       "home_icon_loalang.png", "home_icon_thongbao.png",
    "home_icon_trochuyen.png", "home_icon_xephang.png", "home_icontrogiup.png"};
constexpr float kIconStep = 125;
constexpr float kIconDrop = 52;
constexpr uint32_t kNameColour = 0xFFFFCC;
constexpr uint32_t kGoldColour = 0xFFFF00;

// A sprite of the frame when its sheet is loaded, else an empty node of the same role.
engine::Node* frameOrNode(const std::string& frame) {
  if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) {
    return engine::Sprite::createWithSpriteFrameName(frame);
  }
  engine::Node* node = engine::Node::create();
  node->setName(frame);
  return node;
}

}  // namespace

HomeScreen* HomeScreen::create() {
  return make<HomeScreen>();
}

std::string HomeScreen::getName() const {
  return screen_name::kHome;
}

bool HomeScreen::init() {
  if (!GameScreen::init()) return false;
  auto& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile("homes.plist");
  frames.addSpriteFramesWithFile("icons.plist");
  badge13_ = badge14_ = 0;
  createTop();
  createBottom();
  createGrid();
  updateView();
  manager_->setDispatchDelay(kHomeDispatchDelay);

  const engine::Vec2 topAt = top_->getPosition();
  top_->setPosition(topAt.x, topAt.y + kBarSlide);
  top_->runAction(engine::Ease::sineOut(engine::MoveTo::create(kBarSeconds, topAt)));
  const engine::Vec2 bottomAt = bottom_->getPosition();
  bottom_->setPosition(bottomAt.x, bottomAt.y - kBarSlide);
  bottom_->runAction(engine::Ease::sineOut(engine::MoveTo::create(kBarSeconds, bottomAt)));
  jsonRequest(kLobbyJson);
  return true;
}

void HomeScreen::createTop() {
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  top_ = engine::Node::create();
  top_->setName("top");
  addChild(top_);
  const bool restricted = manager_->isForeign();
  for (int p = 0; p < kTopIconCount; ++p) {
    const bool age = restricted && p == kTopIconCount - 1;
    topCodes_[p] = age ? kAgeIconCode : p;
    engine::Node* icon = frameOrNode(age ? kAgeImage : kTopImages[p]);
    const float half = visible.width / 2;
    const float x = p < 3 ? half - 3 * kIconStep + (p + 0.5f) * kIconStep
                          : half + 3 * kIconStep + (p - 6 + 0.5f) * kIconStep;
    icon->setPosition(x, visible.height - kIconDrop);
    icon->setTag(topCodes_[p]);
    top_->addChild(icon);
    auto* badge = engine::Label::createWithTTF("", kFont, 25);
    badge->setPosition(x - 30, visible.height - kIconDrop + 30);
    badge->setVisible(false);
    top_->addChild(badge);
    topBadgeLabels_[p] = badge;
  }
}

void HomeScreen::createBottom() {
  bottom_ = engine::Node::create();
  bottom_->setName("bottom");
  addChild(bottom_);
  name_ = engine::Label::createWithTTF("", kFont, 32);
  name_->setAnchorPoint(engine::Vec2(0, 0.5f));
  bottom_->addChild(name_);
  gold_ = engine::Label::createWithTTF("", kFont, 28);
  gold_->setAnchorPoint(engine::Vec2(0, 0.5f));
  gold_->setColor(engine::Color3::fromRgb(kGoldColour));
  bottom_->addChild(gold_);
  updateNotify();
  gameAction(kUserInfoCommand);
}

void HomeScreen::createGrid() {
  auto* manager = manager_;
  const Obj& server = manager->getServer();
  entries_ = home::filterHomeList(home::readHomeList(server.at("home")), manager->isForeign(),
                                  games::hasGameIconFrame);
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  grid_ = engine::Node::create();
  grid_->setName("grid");
  grid_->setIgnoreAnchorPointForPosition(true);
  grid_->setPosition(entry::scalef(home::kGridLeft), entry::scalef(home::kGridBottom));
  grid_->setContentSize(
      engine::Size(entry::scalef(home::gridContentWidth(home::gridColumns(entries_.size()))),
                   entry::scalef(home::kGridHeight)));
  addChild(grid_);
  buttons_.clear();
  const int count = static_cast<int>(entries_.size());
  for (int i = 0; i < count; ++i) {
    const home::HomeEntry& game = entries_[i];
    const home::GridCell cell = home::gridCell(i, count, visible.width);
    engine::Node* button = frameOrNode(kCellImage);
    button->setTag(game.id);
    engine::Node* icon = frameOrNode(games::gameIconName(game.id));
    button->addChild(icon);
    auto* label = engine::Label::createWithTTF(games::gameNameText(game.id, true), kFont, 26);
    label->setPosition(123.5f, 10);
    label->setColor(engine::Color3::fromRgb(kNameColour));
    button->addChild(label);
    if (game.disabled) button->setColor(engine::Color3::gray());
    const engine::Vec2 target(entry::scalef(cell.x), entry::scalef(cell.y));
    button->setPosition(entry::scalef(cell.startX), target.y);
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(cell.delay),
        engine::Ease::sineOut(engine::MoveTo::create(home::kSlideSeconds, target))));
    grid_->addChild(button);
    buttons_.push_back(button);
  }
}

void HomeScreen::onGameClicked(size_t index) {
  if (index >= entries_.size()) return;
  const home::HomeEntry& game = entries_[index];
  if (game.disabled) {
    popToast(formatString(kDisabledText, games::gameNameText(game.id, false)),
             kDisabledToastSeconds);
    return;
  }
  const games::GameRow* row = games::findGame(game.id);
  if (!row) return;
  switch (row->kind) {
    case games::GameKind::kMiniGame:
      jsonRequest(row->jsonType);
      showWaiting();
      break;
    case games::GameKind::kWebPage:
      trace::emit("web", manager_->getServerData(row->webKey));
      break;
    default:
      // The room list lives with the table screens: opened by name.
      ScreenFactory::getInstance().open(screen_name::kBoard, TransType::Fade, nullptr, false);
      break;
  }
}

int HomeScreen::gridBadge(int gameId) const {
  if (gameId == 13) return badge13_;
  if (gameId == 14) return badge14_;
  return 0;
}

void HomeScreen::setTopBadge(int code, int value) {
  if (code < 0 || code >= kTopIconCount) return;
  topBadges_[code] = value;
  if (engine::Label* label = topBadgeLabels_[code]) {
    label->setString(std::to_string(value));
    label->setVisible(value > 0);
  }
}

void HomeScreen::updateNotify() {
  Packet& account = manager_->getUserData();
  setTopBadge(1, account.getInt("alert") + account.getInt("mail"));
  setTopBadge(3, account.getInt("friend"));
}

void HomeScreen::updateView() {
  Packet& account = manager_->getUserData();
  std::string fullname = account.getString("fullname");
  if (!fullname.empty()) fullname = entry::decodeBase64(fullname);
  if (name_) name_->setString(fullname.empty() ? account.getString("username") : fullname);
  if (gold_) gold_->setString(std::to_string(manager_->getGold()));
}

bool HomeScreen::onPacket(Packet* packet) {
  if (packet->getType() == protocol::kFrameJson) {
    const Obj* reply = packet->getJson();
    if (!reply || reply->getType() != Obj::ObjType::Map) return false;
    return prepareJson(reply->getInt("type", -1), reply->getInt("ec", 0),
                       reply->getString("msg", ""), reply->at("data"), reply);
  }
  if (packet->getName() != kUserInfoCommand) return false;
  manager_->getUserData().merge(packet);
  updateView();
  return true;
}

bool HomeScreen::prepareJson(int type, int errorCode, const std::string& message, const Obj* data,
                             const Obj* reply) {
  if (type != kLobbyJson) return false;
  if (!data || data->getType() != Obj::ObjType::Map) return true;
  if (const Obj* badge = data->at("badge")) {
    if (home::mergeBadges(manager_->getUserData(), badge)) {
      updateNotify();
      badge14_ = badge->getInt("loc", 0);
      badge13_ = badge->getInt("spin", 0);
    }
  }
  return true;
}

void HomeScreen::onResume() {
  GameScreen::onResume();
  if (!Client::getInstance().isConnected()) return;
  sendLobbyRequests();
}

void HomeScreen::sendLobbyRequests() {
  jsonRequest(kLobbyJson);
  gameAction(kUserInfoCommand);
}

void HomeScreen::onTopIconClicked(int code) {
  switch (code) {
    case 0:
      showSetting();
      break;
    case 1:
    case 4:
      ScreenFactory::getInstance().open("AchieveScreen", TransType::Fade, nullptr, false);
      break;
    case 3:
      ScreenFactory::getInstance().open("EmailScreen", TransType::Fade, nullptr, false);
      break;
    case kAgeIconCode:
      popMessage(entry::getString(kAgeText), kNoticeSeconds);
      break;
    default:
      trace::emit("popup", "home icon " + std::to_string(code) + " not built yet");
      break;
  }
}

bool HomeScreen::back() {
  showConfirm(entry::getString(kLogoutText), [this](int code) {
    if (code != kCancelCode) {
      if (LoginSession* session = getSession()) session->sendLogout(kLogoutWaitingSeconds);
      showWaiting(kLogoutWaitingSeconds);
    }
    return true;
  });
  return true;
}
