// The table's fixed widgets, its set-up from a join reply, the seat layouts and the seats.
#include <algorithm>
#include <cstdio>

#include "core/app/screen_registry.h"
#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/entry/game_time.h"
#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "core/native/native_util.h"
#include "core/net/ping_network.h"
#include "core/text/money_format.h"
#include "engine/base/director.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "screens/session/login_session.h"
#include "table/board/board_images.h"
#include "table/board/board_screen.h"
#include "table/board/game_names.h"
#include "table/cards/card_group.h"
#include "table/cards/card_layer.h"
#include "table/cards/center_card.h"
#include "table/cards/seat_setup.h"
#include "table/clock/bottom_bar.h"
#include "table/clock/bottom_menu.h"
#include "table/seats/seat_config.h"
#include "table/seats/seat_images.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/node_builders.h"
#include "ui/buttons/base_button.h"

namespace {

namespace img = entry::ImageName;

constexpr const char* kLightFont = "fonts/RobotoSlab-Light.ttf";
constexpr const char* kBoldFont = "fonts/RobotoSlab-Bold.ttf";
constexpr const char* kRegularFont = "fonts/RobotoSlab-Regular.ttf";
constexpr int kWhite = 0xFFFFFF;
constexpr int kYellow = 0xFFFF00;
constexpr uint8_t kInfoOpacity = 150;
// Two separate drawing orders apply. On the board, ordinary seats (10) lie under the card layer
// (12) and the own seat (32) lies over it. Inside the card layer, the other hands (24) lie under
// the centre cards (25), with the own hand (26) on top.
constexpr int kCardLayerZ = 12;
constexpr int kCentreCardZ = 25;
constexpr int kOwnHandZ = 26;
constexpr int kHandZ = 24;
constexpr int kOwnSeatZ = 32;
constexpr int kSeatZ = 10;
constexpr int kSeatTouch = 32;
constexpr int kPlusTouch = 34;
constexpr int kOwnHandTouch = 24;
constexpr int kSettingsTouch = 10;
constexpr int kTopButtonTouch = 10;
constexpr int kDealerTokenZ = 10;
constexpr int kArenaTitleText = 25;
constexpr int kArenaCountText = 26;

float s(float x) {
  return entry::scalef(x);
}

engine::Vec2 design(const engine::Vec2& point) {
  return {s(point.x), s(point.y)};
}

engine::Size visibleSize() {
  return engine::Director::getInstance().getVisibleSize();
}

bool isOneOf(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

// A picture as a file when such a file exists, else as a frame of a loaded sheet.
void showFileFirst(engine::Sprite* sprite, const std::string& name) {
  if (sprite) showImageFileFirst(sprite, name);
}

}  // namespace

// Builds the fixed widgets once per screen; later joins only refresh them. initBoard must have set
// the game id, centre_ and liengPoker_ first, since the positions, the extra picture sheet and the
// bottom bar are taken from them here and are not worked out again.
void BoardScreen::loadDefault() {
  if (loadedDefault_) return;
  loadedDefault_ = true;
  const int game = gameId();
  const engine::Size visible = visibleSize();
  loadPlist("tables.plist");
  if (game == kXocDia) loadPlist("xocdia.plist");

  // One picture serves as both halves of the table. The left half hangs by its right edge at
  // centre_, the right half is mirrored and hangs by its left edge, so the two meet there. A
  // change of table picture must therefore go to both sprites.
  tableLeft_ = addSprite(this, img::IMG_TABLE, centre_);
  tableLeft_->setAnchorPoint(engine::Vec2(1, 0.5f));
  tableRight_ = addSprite(this, img::IMG_TABLE, centre_);
  tableRight_->setFlippedX(true);
  tableRight_->setAnchorPoint(engine::Vec2(0, 0.5f));
  logo_ = addSprite(this, img::IMG_HIDE, centre_ + engine::Vec2(0, s(10)));

  settingsButton_ = BaseButton::create(img::IMG_GAME_BT_SETTING, true);
  settingsButton_->setPadding(s(10));
  settingsButton_->setPosition(s(55), visible.height - s(55));
  settingsButton_->setOnClick(
      [this] { callHook(BoardHooks::get().showOptionMenu, "option menu", *this); });
  addTouchAndChild(settingsButton_, kSettingsTouch);

  latencyIcon_ = BaseButton::create(img::IMG_GAME_BAOSONG1, true);
  latencyIcon_->setHasEffect(false);
  latencyIcon_->setPosition(s(135), visible.height - s(55));
  addChild(latencyIcon_);

  topUpButton_ = BaseButton::create(img::IMG_GAME_BT_NAP, true);
  topUpButton_->setPosition(visible.width - s(55), visible.height - s(55));
  topUpButton_->setOnClick(this, kTopUpCode);
  addTouchAndChild(topUpButton_, kTopButtonTouch);

  bossIcon_ = addSprite(nullptr, img::IMG_BOSS, engine::Vec2());

  cardLayer_ = CardLayer::create();
  cardLayer_->setCenter(centre_);
  addChild(cardLayer_, kCardLayerZ);
  clock_ = Clock::create();
  clock_->setListener(this);
  centerCard_ = CenterCard::create();
  centerCard_->setCardLayer(cardLayer_);
  centerCard_->setScale(0.85f);
  centerCard_->setScale2(0.7f);
  centerCard_->setListener(this);
  centerCard_->setSoundQueue([this](const std::string& name) { requestSound(name, "", false); });
  cardLayer_->addChild(centerCard_, kCentreCardZ);
  addTouch(centerCard_, 0);

  gameLabel_ = addLabel(this, engine::Vec2(visible.width - s(20), visible.height - s(115)),
                        engine::Vec2(1, 0.5f), "", kLightFont, kWhite, s(28));
  placeLabel_ = addLabel(this, engine::Vec2(s(20), visible.height - s(115)), engine::Vec2(0, 0.5f),
                         "", kLightFont, kWhite, s(28));
  moneyIcon_ =
      addSprite(this, img::IMG_GOLD, engine::Vec2(visible.width - s(20), visible.height - s(150)));
  moneyIcon_->setAnchorPoint(engine::Vec2(1, 0.5f));
  // The amount ends just left of the icon. The icon is anchored at its right edge, so its x less
  // its width gives its left edge: with x 980, width 40 and a gap of 5, the text ends at 935.
  moneyLabel_ =
      addLabel(this,
               engine::Vec2(moneyIcon_->getPosition().x - moneyIcon_->getContentSize().width - s(5),
                            moneyIcon_->getPosition().y),
               engine::Vec2(1, 0.5f), "", kLightFont, kYellow, s(28));
  gameLabel_->setOpacity(kInfoOpacity);
  placeLabel_->setOpacity(kInfoOpacity);
  moneyLabel_->setOpacity(kInfoOpacity);
  dealerToken_ = addSprite(nullptr, img::IMG_TOKEN_DEALER, engine::Vec2());
  addChild(dealerToken_, kDealerTokenZ);
  dealerToken_->setVisible(false);

  BottomBar bar = createBottomBar(
      this, game, liengPoker_ ? 1 : 0,
      [this] { callHook(BoardHooks::get().showChat, "table chat", *this); },
      [this](BottomMenu* button) { onBottomClicked(button); });
  bottomBar_ = bar.node;
  chatButton_ = bar.chat;
  menuButtons_.assign(bar.menus.begin(), bar.menus.end());

  arenaTitle_ = addLabel(this, centre_ + engine::Vec2(0, s(30)), engine::Vec2(0.5f, 0.5f), "",
                         kBoldFont, kWhite, s(37));
  arenaLine_ = addSprite(this, img::IMG_DAUTRUONG_BANCHOI_LINE, centre_);
  arenaCount_ = addLabel(this, centre_ + engine::Vec2(0, s(-26)), engine::Vec2(0.5f, 0.5f), "",
                         kRegularFont, kWhite, s(27));
}

// Applies a join reply to the whole screen. The order matters: the place data and centre_ come
// before the widgets that read them, and the old names, menu and clock are cleared before the new
// table's state goes in. A null reply or a missing manager changes nothing.
void BoardScreen::initBoard(Packet* join) {
  if (!join) return;
  GameManager* manager = GameManager::getInstance();
  if (!manager) return;
  const int game = join->getInt("gid");
  const bool battle = join->getInt("isbattle") != 0;
  // 1. Particles follow the code scale.
  engine::ParticleSystem::setSizeRatio(entry::scalef(1));
  // 2. A second join for another game or arena mode cannot reuse these seats.
  if (!seats_.empty() && (game != manager->getGameId() || battle != battle_)) {
    // The seats and hands were built for the kind of table the first join described, so the reply
    // is dropped here, before any field of the manager is overwritten. Without a session the start
    // screen is opened instead.
    trace::emit("table", "join reply for another table kind: back to login");
    if (LoginSession* session = getSession()) {
      session->gotoLoginScreen();
    } else {
      ScreenRegistry::getInstance().open(screen_name::kStart, ScreenTransition::None, 0);
    }
    return;
  }
  // 3. The place.
  manager->setGameId(game);
  manager->setBoardId(join->getInt("bid"));
  manager->setRoomId(join->getInt("rid"));
  manager->setRoomLevel(join->getInt("rlevel"));
  manager->setTableStyle(join->getInt("bstyle"));
  manager->setRoomColumn(join->getInt("rcolumn"));
  // Needed before loadDefault, which passes it to the bottom bar, and later by placeOwnHand, which
  // picks small cards by it.
  liengPoker_ = game == 8 || game == 9;
  // 4, 5.
  const engine::Size visible = visibleSize();
  centre_ = engine::Vec2(visible.width / 2, visible.height / 2 + s(kCentreLift));
  battle_ = battle;
  moneyType_ = join->getInt("moneytype");
  // Stored before step 9 reads it back for moneyIcon_, because loadDefault makes that sprite with
  // the gold picture whatever the money type is.
  manager->setMoneyIcon(moneyType_ == 0 ? img::IMG_GOLD : img::IMG_CHIP);
  // 6.
  loadDefault();
  // 7. Background, table and logo.
  setBackground(battle_ ? img::IMG_DAUTRUONG_BG : img::IMG_BG);
  // Xoc Dia is tested first for the table picture, but battle mode is tested first for the logo
  // below. A Xoc Dia battle thus gets IMG_TABLE2 together with IMG_HIDE.
  const char* table = game == kXocDia ? img::IMG_TABLE2
                      : battle_       ? img::IMG_DAUTRUONG_BANCHOI
                                      : img::IMG_TABLE;
  showImage(tableLeft_, table);
  showImage(tableRight_, table);
  const bool vexmora = NativeUtil::Vexmora();
  const char* logo =
      battle_ ? img::IMG_HIDE
      : game == kXocDia
          ? (vexmora ? img::IMG_GAME_LOGOBANCHOI_1_XOCDIA : img::IMG_GAME_LOGOBANCHOI_0_XOCDIA)
          : (vexmora ? img::IMG_GAME_LOGOBANCHOI_1 : img::IMG_GAME_LOGOBANCHOI_0);
  showFileFirst(logo_, logo);
  // 8.
  setupTime_ = entry::currentTime();
  // 9.
  showImage(moneyIcon_, manager->getMoneyIcon());
  moneyLabel_->setString(formatMoney(manager->getGold(), 9));
  topUpButton_->setOnClick(this, kTopUpCode);
  // 10. The latency monitor runs while a table is open.
  PingNetwork& ping = PingNetwork::getInstance();
  ping.start();
  onPingChanged(ping.isFine());
  // 11. Nothing of an earlier table stays.
  for (auto& [id, seat] : seats_) seat->hide();
  // The seats were only hidden and stay in seats_, while the name lookup and the expected moves
  // are emptied. createPlayerList later finds the seats there and does not build them again.
  names_.clear();
  expected_.clear();
  reset();
  clearMenu();
  if (clock_) clock_->hide();
  hideWaiting();
  // 12, 13.
  betting_ = isOneOf(game, {4, 8, 9, 11});
  const int style = manager->getTableStyle();
  // With a style of 9, a request for 5 gives 5, while 0, -1 or 12 all give 9. The style itself,
  // not this limit, still decides the seat layout further down.
  const int asked = join->getInt("bmaxplayer");
  // A missing or non-positive count is no limit below the table's own.
  maxPlayers_ = asked > 0 && asked < style ? asked : style;
  // 14.
  callHook(BoardHooks::get().setBet, "stake", *this, join->getInt64("bmoney"));
  playing_ = join->getInt("bplaying") != 0;
  bossIcon_->setOpacity(playing_ ? 0 : 255);
  // 15.
  gameLabel_->setString(tableGameName(game));
  // Ids count from zero but are shown from one: room 0, board 4 reads "P1 - B5". Two ints of at
  // most 11 characters each plus the fixed text fit within the 48 bytes.
  char place[48];
  std::snprintf(place, sizeof place, "P%d - B%d", manager->getRoomId() + 1,
                manager->getBoardId() + 1);
  placeLabel_->setString(place);
  // 16.
  centerCard_->setup(game == kPoker ? CardGroup::TYPE_SMALL : CardGroup::TYPE_NORMAL,
                     CardGroup::ALIGN_CENTER, 0,
                     game == kPoker ? centre_ + engine::Vec2(0, s(-10)) : centre_, 1);
  // 17.
  createPlayerList(style, join);
  for (auto& [id, seat] : seats_) seat->changeMode(battle_);
  // 17-19. Standing until the own join arrives: the own hand takes no touches, the chat button
  // sits low, the own hand and seat 0 stand at the seat-0 layout.
  changePlayerState(false);
  // 20.
  updateArrow();
  // 21.
  centerCard_->setCard(join->getString("currentcards"));
  popToast(join->getString("hint"), kToastSeconds);
  // 22.
  const engine::Vec2 pot = centre_ + engine::Vec2(0, s(game == kPoker ? 80 : 70));
  callHook(BoardHooks::get().showCentrePot, "centre pot", *this, pot,
           std::max(0LL, join->getInt64("totalbet")));
  // 23.
  if (game == kXocDia) callHook(BoardHooks::get().setupXocdia, "xoc dia set-up", *this, join);
  // 24.
  placeLabel_->setVisible(!battle_);
  if (chatButton_) chatButton_->setVisible(!battle_);
  showArenaLabels();
}

// The texts are written only while the labels show, so this has to be called again when play
// starts or stops or the seated count changes; until then the old count stays on screen.
void BoardScreen::showArenaLabels() {
  const bool shown = battle_ && !playing_;
  arenaTitle_->setVisible(shown);
  arenaLine_->setVisible(shown);
  arenaCount_->setVisible(shown);
  if (!shown) return;
  arenaTitle_->setString(formatString(kArenaTitleText, tableGameName(gameId())));
  arenaCount_->setString(formatString(kArenaCountText, seatedCount(), maxPlayers_));
}

// Moves the own hand between its two places: near the bottom of the screen for a seated player,
// where liengPoker_ games use small cards laid out from the left, or at the own seat's position
// for someone standing. It must follow createPlayerList, since without the own seat and hand
// nothing moves.
void BoardScreen::placeOwnHand(bool seated) {
  Player* own = ownSeat();
  if (!ownHand_ || !own) return;
  const engine::Size visible = visibleSize();
  if (seated) {
    if (liengPoker_) {
      ownHand_->setup(CardGroup::TYPE_SMALL, CardGroup::ALIGN_LEFT, 0, engine::Vec2(s(200), s(140)),
                      1);
    } else {
      ownHand_->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_CENTER, 0,
                      engine::Vec2(visible.width / 2, s(140)), 1);
    }
    ownHand_->switchMode(true);
  } else {
    ownHand_->setup(liengPoker_ ? CardGroup::TYPE_SMALL : CardGroup::TYPE_NORMAL,
                    CardGroup::ALIGN_CENTER, 0, own->getPosition(), 1);
    ownHand_->switchMode(false);
  }
}

void BoardScreen::createConfig(int maxPlayers) {
  layouts_ = seatLayouts(gameId(), maxPlayers);
}

// Builds one seat per layout entry, each with a hand and, outside Xoc Dia, a pot. A non-empty
// seats_ ends the call at once, so seats from the first join are reused, which is why initBoard
// turns away a join for another game.
void BoardScreen::createPlayerList(int maxPlayers, Packet* join) {
  if (!seats_.empty()) return;
  const int game = gameId();
  readyMark_ = isOneOf(game, {0, 1, 2, 3, 5, 6, 7, 11});
  createConfig(maxPlayers);
  const engine::Size visible = visibleSize();
  for (const SeatLayout& layout : layouts_) {
    SeatConfig record(layout.seat, design(layout.position), design(layout.potOffset), layout.top,
                      design(layout.plusOffset), engine::Vec2());
    Player* seat = Player::create();
    if (!seat || !seat->init(record, this, readyMark_, centre_)) {
      // A seat that fails is left out of seats_ and the rest are still built, so code that looks
      // up a seat, even the own one, must cope with its absence.
      trace::emit("table", "seat " + std::to_string(layout.seat) + " could not be built");
      continue;
    }
    engine::Vec2 position = centre_ + record.position;
    const float half = seat->getContentSize().width / 2;
    // Keeps the whole seat on screen with a margin of 10 design units. For a screen 1000 wide, a
    // seat 100 wide and a scale of 1, x is held between 60 and 940. On a very narrow screen high
    // would fall below low, which std::clamp does not allow, so max lifts it to low.
    const float low = half + s(10);
    const float high = std::max(low, visible.width - half - s(10));
    position.x = std::clamp(position.x, low, high);
    seat->setPosition(position);
    seat->setOnClick(this, &BoardScreen::onInfoClicked, layout.seat);
    if (BaseButton* plus = seat->getPlusButton()) {
      plus->setOnClick(this, &BoardScreen::onPlusClicked, layout.seat);
      addTouch(plus, kPlusTouch);
    }
    addChild(seat, layout.seat == kOwnSeat ? kOwnSeatZ : kSeatZ);
    addTouch(seat, kSeatTouch);
    seats_[layout.seat] = seat;

    CardGroup* hand = CardGroup::create();
    hand->setCardLayer(cardLayer_);
    if (layout.seat != kOwnSeat && isOneOf(game, {0, 2, 3, 7})) hand->setSpace(1);
    cardLayer_->addChild(hand, layout.seat == kOwnSeat ? kOwnHandZ : kHandZ);
    // The hand and the pot are placed from the clamped position, not the layout's, so they follow
    // a seat that was pushed inwards.
    if (game != kXocDia) setupCard(hand, position, layout.seat);
    seat->setCard(hand);
    if (game != kXocDia) {
      const bool left = position.x < visible.width / 2 + s(10);
      callHook(BoardHooks::get().createPot, "seat pot", *this, seat, position + record.potOffset,
               left);
    }
    seat->hide();
  }
  Player* own = ownSeat();
  // The own hand is no separate object but the own seat's CardGroup, kept here for direct use. It
  // stays null if that seat could not be built, hence the null checks wherever it is used.
  ownHand_ = own ? own->getCard() : nullptr;
  if (ownHand_ && game != kXocDia) {
    ownHand_->setWidth(visible.width - s(200));
    ownHand_->setListener(this);
    addTouch(ownHand_, kOwnHandTouch);
  }
  if (game == kXocDia) {
    callHook(BoardHooks::get().createXocDiaData, "xoc dia data", *this);
  } else {
    cardLayer_->loadData();
  }
}
