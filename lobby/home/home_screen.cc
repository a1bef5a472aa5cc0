/*
 * Builds the lobby screen from a top bar, a bottom bar and a scrolling game grid, and keeps their
 * texts and badges current. init builds the parts, fills them from the account data already held,
 * slides the bars in and requests the lobby JSON; replies come in through onPacket and
 * prepareJson, which update the same widgets. Taps carry integer codes that the click handlers
 * turn into requests, popups or other screens. Badge numbers are kept in fields beside the dots
 * that draw them, so a number can be stored even when its dot does not exist.
 */
#include "lobby/home/home_screen.h"

#include <algorithm>

#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/config/settings_keys.h"
#include "core/data/base64.h"
#include "core/entry/scale.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/net/client.h"
#include "core/text/money_format.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "lobby/games/game_ids.h"
#include "lobby/home/home_badges.h"
#include "lobby/home/home_help_popup.h"
#include "lobby/home/home_images.h"
#include "lobby/home/home_layout.h"
#include "lobby/home/home_ports.h"
#include "lobby/tickers/ads.h"
#include "lobby/tickers/fade_image.h"
#include "lobby/tickers/fade_sequence.h"
#include "screens/game/notify_item.h"
#include "screens/registry/screen_args.h"
#include "screens/registry/screen_factory.h"
#include "screens/session/login_session.h"
#include "screens/shared/json_routing.h"
#include "screens/shared/shared_events.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"
#include "ui/buttons/base_button.h"
#include "ui/dialog/dialog_images.h"
#include "ui/dialog/popup.h"
#include "ui/label/marquee_label.h"
#include "ui/picture/avatar.h"
#include "ui/scroll/scroller.h"
#include "ui/widgets/dot.h"

namespace {

namespace img = entry::ImageName;

constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";
// Indexed by icon position, left to right, so the order has to match the codes that
// onTopIconClicked handles.
constexpr std::array<const char*, HomeScreen::kTopIconCount> kTopImages = {
    img::IMG_HOME_ICONMENU,       img::IMG_HOME_ICON_LOALANG, img::IMG_HOME_ICON_THONGBAO,
    img::IMG_HOME_ICON_TROCHUYEN, img::IMG_HOME_ICON_XEPHANG, img::IMG_HOME_ICONTROGIUP};
constexpr int kNameColour = 0xFFFFCC;
constexpr int kGoldColour = 0xFFFF00;
constexpr int kWhite = 0xFFFFFF;
constexpr int kDotColour = 0xBA0606;
constexpr float kDotSize = 25;
constexpr float kGridLabelSize = 26;
constexpr float kGridLabelX = 123.5f;
constexpr float kGridLabelY = 10;
constexpr float kGridDotOffset = 63;
constexpr float kAdsDrop = 123;
constexpr float kNameSize = 32;
constexpr float kGoldSize = 28;
constexpr float kMarqueeStep = 1.5f;
constexpr int kBarZ = 10;
// Click codes: the top icons carry 0 to 6 and the top-up button the shared -806, so the bottom
// bar's own buttons and the grid cells take ranges of their own.
constexpr int kArenaButton = 101;
constexpr int kAvatarButton = 102;
constexpr int kEventButton = 103;
// A cell's code is this plus its index in entries_: the third cell carries 1002, and onGridButton
// subtracts 1000 again.
constexpr int kFirstCellCode = 1000;

// Turns measured screen sizes back into design units, which the home_layout rules expect. With a
// scale factor of 2, a width of 300 becomes 150.
float design(float screenUnits) {
  return screenUnits / entry::scalef(1);
}

engine::Vec2 scaled(home::Point point) {
  return engine::Vec2(entry::scalef(point.x), entry::scalef(point.y));
}

// A nine-slice wing of the image at `size`, mirrored for the right side.
engine::NineSliceSprite* addWing(engine::Node* parent, const std::string& image, engine::Size size,
                                 engine::Vec2 anchor, engine::Vec2 position, bool mirrored) {
  engine::NineSliceSprite* wing = engine::NineSliceSprite::create();
  setScale9Image(wing, image);
  wing->setPreferredSize(size);
  wing->setAnchorPoint(anchor);
  wing->setPosition(position);
  // The negative scale flips the wing around its anchor, so one anchored at its right edge spreads
  // to the right of its position instead of to the left.
  if (mirrored) wing->setScaleX(-1);
  parent->addChild(wing);
  return wing;
}

}  // namespace

HomeScreen* HomeScreen::create() {
  return make<HomeScreen>();
}

// Defaulted here and not in the header, where HomeHelpPopup and Popup are only declared:
// destroying the Ref members can need the full types.
HomeScreen::~HomeScreen() = default;

std::string HomeScreen::getName() const {
  return screen_name::kHome;
}

bool HomeScreen::init() {
  if (!GameScreen::init()) return false;
  auto& frames = engine::SpriteFrameCache::getInstance();
  // Loaded before any part is built: the bars create their sprites by image name, and createGrid
  // filters the games through games::hasGameIconFrame.
  frames.addSpriteFramesWithFile("homes.plist");
  frames.addSpriteFramesWithFile("icons.plist");
  // Only prepareJson changes these two, so they stay 0 until lobby data with a badge entry
  // arrives.
  badge13_ = badge14_ = 0;
  // The top bar has to come first: createBottom ends with updateNotify, which sets top badges, and
  // createTop resets each of them to 0.
  createTop();
  createBottom();
  createGrid();

  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  ads_ = Ads::create();
  ads_->setPosition(0, visible.height - entry::scalef(kAdsDrop));
  ads_->setListener(this);
  addTouchAndChild(ads_, kBarZ);

  updateView();
  // Both handlers ignore their packet and read the counts through the ports, so null is enough to
  // get the first values.
  onChatRecv(nullptr);
  onNotifyChanged(nullptr);
  manager_->setDispatchDelay(kHomeDispatchDelay);

  // Each bar is built at its final place. That place is saved as the target before the bar is
  // moved 200 units out of view; read after the shift, it would make the bar stay outside.
  const engine::Vec2 topAt = top_->getPosition();
  top_->setPosition(topAt.x, topAt.y + entry::scalef(kBarSlide));
  // The callback captures the banner alone, a child of the bar that runs the action. Loading
  // starts when the half-second slide has ended.
  FadeImage* banner = banner_;
  top_->runAction(
      engine::Sequence::create(engine::Ease::sineOut(engine::MoveTo::create(kBarSeconds, topAt)),
                               engine::CallFunc::create([banner] { banner->loadFromServer(); })));
  const engine::Vec2 bottomAt = bottom_->getPosition();
  bottom_->setPosition(bottomAt.x, bottomAt.y - entry::scalef(kBarSlide));
  bottom_->runAction(engine::Ease::sineOut(engine::MoveTo::create(kBarSeconds, bottomAt)));
  // The user info was already requested at the end of createBottom, so this completes the pair
  // that sendLobbyRequests sends on resume.
  jsonRequest(kLobbyJson);
  return true;
}

// Measures the header first, because the wing width and the x of each icon depend on half of it.
// Horizontal places are worked out in design units and scaled when they are used.
void HomeScreen::createTop() {
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  const float width = design(visible.width);
  top_ = engine::Node::create();
  top_->setName("top");
  addChild(top_, kBarZ);

  // Created without a parent, so that the addChild below can choose its z order in the bar.
  engine::Sprite* header = addSprite(nullptr, img::IMG_HOME_HEADER2_3, engine::Vec2());
  header->setAnchorPoint(engine::Vec2(0.5f, 1));
  header->setPosition(visible.width / 2, visible.height);
  top_->addChild(header, kBarZ);
  banner_ =
      FadeImage::create(entry::scalef(home::kBannerWidth), entry::scalef(home::kBannerHeight));
  banner_->setAnchorPoint(engine::Vec2(0.5f, 1));
  banner_->setPosition(visible.width / 2, visible.height);
  // Drawn and moved with the bar, its taps routed by the screen.
  top_->addChild(banner_, kBarZ);
  addTouch(banner_, 0);

  const float half = design(header->getContentSize().width) / 2;
  const float wing = home::topWingWidth(width, half);
  const engine::Size wingSize(entry::scalef(wing), entry::scalef(home::kTopWingHeight));
  addWing(top_, img::IMG_HOME_HEADER1, wingSize, engine::Vec2(1, 1),
          engine::Vec2(entry::scalef(width / 2 - half), visible.height), false);
  // Mirrored, so its anchor's x counts from the other side.
  addWing(top_, img::IMG_HOME_HEADER1, wingSize, engine::Vec2(1, 1),
          engine::Vec2(entry::scalef(width / 2 + half), visible.height), true);

  const bool restricted = manager_->isForeign();
  const float y = visible.height - entry::scalef(home::kIconDrop);
  for (int p = 0; p < kTopIconCount; ++p) {
    // In restricted mode the last icon, position 5, gets another image and carries code 6 instead
    // of 5, so its tap shows the age text rather than the help popup. The other icons carry their
    // position as code.
    const bool age = restricted && p == kHelpIconCode;
    topCodes_[p] = age ? kAgeIconCode : p;
    const float x = entry::scalef(home::topIconX(p, width, half, wing));
    BaseButton* icon = BaseButton::create(age ? img::IMG_12YEAR : kTopImages[p], true);
    icon->setPosition(x, y);
    icon->setPadding(entry::scalef(home::kIconTouchPadding));
    icon->setOnClick(this, &HomeScreen::onTopIcon, topCodes_[p]);
    // Drawn and moved with the bar, routed by the screen.
    top_->addChild(icon);
    addTouch(icon, 0);
    topIcons_[p] = icon;
    if (home::hasSeparatorAfter(p)) {
      // Stands 62.5 units right of the icon, half the icon spacing, and starts 30 units lower,
      // half its own length, so it is centred on the icon's height.
      engine::Sprite* line =
          addLine(engine::Vec2(x + entry::scalef(home::kIconSpacing / 2),
                               y - entry::scalef(home::kSeparatorLength / 2)),
                  entry::scalef(home::kSeparatorLength), top_, false, img::IMG_LINE);
      line->setName("separator");
    }
    Dot* dot = Dot::create(img::IMG_HOME_BG_NC, entry::scalef(kDotSize), kDotColour);
    // The dot is a child of the bar and not of the icon, so its offset is added to the icon's
    // position: 30 units left and 30 up.
    dot->setPosition(x + entry::scalef(home::kTopBadgeOffset.x),
                     y + entry::scalef(home::kTopBadgeOffset.y));
    dot->setValue(0);
    top_->addChild(dot);
    topDots_[p] = dot;
    topBadges_[p] = 0;
  }
}

// Adds a hidden light to the bottom bar and lets the button's press effects show and hide it. The
// callbacks hold a bare pointer to the light, so it must stay in the bar as long as the button can
// be pressed. Needs bottom_ to exist.
void HomeScreen::addPressLight(ButtonInterface& button, engine::Vec2 at) {
  engine::Sprite* light = addSprite(nullptr, img::IMG_LIGHT4, at);
  light->setName("light");
  light->setVisible(false);
  bottom_->addChild(light, kLightZ);
  button.setHasEffect(true);
  button.setEffectPressed([light](engine::Node*) { light->setVisible(true); });
  button.setEffectNormal([light](engine::Node*) { light->setVisible(false); });
}

// The layout depends on two measured widths, so the arena and event buttons are created before
// bottomLayout runs, and the wings, labels and tickers after it.
void HomeScreen::createBottom() {
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  const float width = design(visible.width);
  bottom_ = engine::Node::create();
  bottom_->setName("bottom");
  addChild(bottom_, kBarZ);
  // Buttons are routed by the screen and drawn with the bar.
  auto place = [this](engine::Node* node, int z) {
    bottom_->addChild(node, z);
    addTouch(node, 0);
  };

  arena_ = BaseButton::create(img::IMG_HOME_DAUTRUONG, true);
  arena_->setAnchorPoint(engine::Vec2(0.5f, 0));
  arena_->setPosition(visible.width / 2, 0);
  arena_->setOnClick(this, &HomeScreen::onBottomButton, kArenaButton);
  place(arena_, 1);
  const float half = design(arena_->getContentSize().width) / 2;
  // Only created here, for its width; position, padding and handler follow once the layout is
  // known.
  event_ = BaseButton::create(img::IMG_HOME_ICON_SUKIEN, true);
  const float eventHalf = design(event_->getContentSize().width) / 2;
  const home::BottomLayout at = home::bottomLayout(width, half, eventHalf);

  const engine::Size wingSize(entry::scalef(at.wing), entry::scalef(home::kBottomWingHeight));
  addWing(bottom_, img::IMG_HOME_DAUTRUONG_SUKIEN, wingSize, engine::Vec2(1, 0),
          engine::Vec2(entry::scalef(width / 2 - half), 0), false);
  addWing(bottom_, img::IMG_HOME_DAUTRUONG_SUKIEN, wingSize, engine::Vec2(1, 0),
          engine::Vec2(entry::scalef(width / 2 + half), 0), true);

  avatar_ =
      Avatar::create(entry::scalef(home::kAvatarSize), img::IMG_GAME_BG_AVATA_NOMAL_BONGDOI, 0);
  avatar_->setPosition(scaled(at.avatar));
  // The name and the gold take the avatar's taps too.
  avatar_->setPadding(0, 0, entry::scalef(at.nameWidth + home::kNameOffsetX), 0);
  avatar_->setOnClick(this, &HomeScreen::onBottomButton, kAvatarButton);
  place(avatar_, 1);

  // Starts empty like the gold label; init calls updateView after the bars are built, and that
  // fills both.
  name_ = addLabel(bottom_, scaled(at.name), engine::Vec2(0, 0.5f), "", kFont, kWhite,
                   entry::scalef(kNameSize));
  setupMarquee(name_, entry::scalef(at.nameWidth), entry::scalef(kMarqueeStep), nullptr);
  gold_ = addLabel(bottom_, scaled(at.gold), engine::Vec2(0, 0.5f), "", kFont, kGoldColour,
                   entry::scalef(kGoldSize));

  topUp_ = BaseButton::create(img::IMG_HOME_BT_NAP, true);
  topUp_->setPosition(scaled(at.topUp));
  topUp_->setPadding(entry::scalef(home::kTopUpTouchPadding));
  // Registered with a shared code and no method of this screen, unlike its neighbours, which is
  // why onBottomButton has no case for it.
  topUp_->setOnClick(this, shared_events::kTopUp);
  place(topUp_, kBarZ);

  tourTicker_ = FadeSequence::create(entry::scalef(home::kTourTickerWidth), true);
  tourTicker_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  tourTicker_->setPosition(scaled(at.tourTicker));
  bottom_->addChild(tourTicker_, 1);

  engine::Sprite* caption = addSprite(bottom_, img::IMG_HOME_TEXT_SK, scaled(at.eventCaption));
  caption->setAnchorPoint(engine::Vec2(0, 0.5f));
  event_->setPosition(scaled(at.eventButton));
  // Extends the touch area from the button's left edge to the start of the event ticker, which is
  // not registered for touches itself. With the button at 600, a half width of 40 and the ticker
  // at 400, that is 600 - 40 - 400 = 160 units.
  event_->setPadding(entry::scalef(at.eventButton.x - eventHalf - at.eventTicker.x), 0, 0, 0);
  event_->setOnClick(this, &HomeScreen::onBottomButton, kEventButton);
  place(event_, 1);
  eventTicker_ = FadeSequence::create(entry::scalef(at.eventTickerWidth), false);
  eventTicker_->setAnchorPoint(engine::Vec2(0, 0.5f));
  eventTicker_->setPosition(scaled(at.eventTicker));
  bottom_->addChild(eventTicker_, 1);

  // The lights come last because addPressLight takes a position once and does not follow the
  // button. As children of the same bar, they still slide in together.
  addPressLight(*avatar_, avatar_->getPosition());
  addPressLight(*arena_, arena_->getPosition());
  addPressLight(*event_, event_->getPosition());

  updateNotify();
  // The reply reaches onPacket, which refreshes the name, avatar and gold.
  gameAction(kUserInfoCommand);
}

// Reads and filters the server's list, then makes one button per kept game. entries_[i],
// buttons_[i] and click code 1000 + i stand for the same game, so the two vectors must keep the
// same order and length.
void HomeScreen::createGrid() {
  const Obj& server = manager_->getServer();
  entries_ = home::filterHomeList(home::readHomeList(server.at("home")), manager_->isForeign(),
                                  games::hasGameIconFrame);
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  const int count = static_cast<int>(entries_.size());
  // The view runs from 30 units off the left edge to the right edge of the screen. The content has
  // its own width: 7 games need 4 columns, 247 * 4 + 10 * 5 = 1038 units.
  const engine::Size view(visible.width - entry::scalef(home::kGridLeft),
                          entry::scalef(home::kGridHeight));
  grid_ = Scroller::create(view, entry::scalef(home::gridContentWidth(home::gridColumns(count))),
                           false);
  grid_->setName("grid");
  grid_->setIgnoreAnchorPointForPosition(true);
  grid_->setPosition(entry::scalef(home::kGridLeft), entry::scalef(home::kGridBottom));
  addTouchAndChild(grid_, 0);
  grid_->detectClip();

  buttons_.clear();
  // A dot exists only while its game has a cell; null tells setGridBadge to store the number and
  // draw nothing.
  dot13_ = dot14_ = nullptr;
  for (int i = 0; i < count; ++i) {
    const home::HomeEntry& game = entries_[i];
    const home::GridCell cell = home::gridCell(i, count, design(visible.width));
    BaseButton* button = BaseButton::create(img::IMG_HOME_BG_ICONGAME, true);
    button->setName("game");
    // The tag holds the game's id, while the click code further down holds its index, from which
    // onGameClicked can also find the disabled flag.
    button->setTag(game.id);
    const engine::Size size = button->getContentSize();
    addSprite(button, games::gameIconName(game.id), engine::Vec2(size.width / 2, size.height / 2));
    addLabel(button, engine::Vec2(entry::scalef(kGridLabelX), entry::scalef(kGridLabelY)),
             engine::Vec2(0.5f, 0.5f), games::gameNameText(game.id, true), kFont, kNameColour,
             entry::scalef(kGridLabelSize));
    button->setHasEffect(true);
    button->switchToScale();
    // A disabled game still takes taps: they explain why it does not open.
    if (game.disabled) button->setColor(engine::Color3::gray());
    button->setOnClick(this, &HomeScreen::onGridButton, kFirstCellCode + i);
    // The choice below treats each id other than 13 as 14. A further game with a count badge would
    // need its own fields here, in gridBadge and in setGridBadge.
    if (games::hasCountBadge(game.id)) {
      Dot* dot = Dot::create(img::IMG_HOME_BG_NC, entry::scalef(kDotSize), kDotColour);
      dot->setPosition(size.width / 2 + entry::scalef(kGridDotOffset),
                       size.height / 2 + entry::scalef(kGridDotOffset));
      dot->setValue(0);
      button->addChild(dot, 1);
      (game.id == 13 ? dot13_ : dot14_) = dot;
    }
    const engine::Vec2 target(entry::scalef(cell.x), entry::scalef(cell.y));
    // The cell starts at its final height, so the slide is purely horizontal.
    button->setPosition(entry::scalef(cell.startX), target.y);
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(cell.delay),
        engine::Ease::sineOut(engine::MoveTo::create(home::kSlideSeconds, target))));
    grid_->addContent(button);
    buttons_.push_back(button);
  }
}

void HomeScreen::onTopIcon(ITouchable* source) {
  if (source) onTopIconClicked(source->getCode());
}

void HomeScreen::onGridButton(ITouchable* source) {
  // A code below 1000 would give a negative difference, which turns into a huge index when cast to
  // size_t.
  if (source && source->getCode() >= kFirstCellCode) {
    onGameClicked(static_cast<size_t>(source->getCode() - kFirstCellCode));
  }
}

void HomeScreen::onBottomButton(ITouchable* source) {
  if (!source) return;
  switch (source->getCode()) {
    case kArenaButton:
      onArenaClicked();
      break;
    case kAvatarButton:
      onAvatarClicked();
      break;
    case kEventButton:
      onEventClicked();
      break;
    default:
      break;
  }
}

// This tap and the two below it only send a request and show the waiting sign. Their replies are
// not taken by this class's handlers: onPacket accepts command 113 alone and prepareJson type 130
// alone, and both return false for the rest.
void HomeScreen::onArenaClicked() {
  gameAction(kArenaCommand);
  showWaiting();
}

void HomeScreen::onAvatarClicked() {
  gameAction(kProfileCommand, "", "username", manager_->getUsername());
  showWaiting();
}

void HomeScreen::onEventClicked() {
  jsonRequest(kEventJson);
  showWaiting();
}

// Gives the same toast as a tap on a disabled cell, but leaves the flag in entries_ unchanged, so
// the cell keeps its look and its behaviour.
void HomeScreen::onGameClosed(int gameId) {
  popToast(formatString(kDisabledText, games::gameNameText(gameId, false)), kDisabledToastSeconds);
}

void HomeScreen::onGameClicked(size_t index) {
  // The index comes from a click code or straight from a caller, so it is checked before entries_
  // is read.
  if (index >= entries_.size()) return;
  const home::HomeEntry game = entries_[index];
  if (game.disabled) {
    popToast(formatString(kDisabledText, games::gameNameText(game.id, false)),
             kDisabledToastSeconds);
    return;
  }
  // filterHomeList kept only ids that have a row, so null is not expected for a grid cell; the
  // check guards the dereference below.
  const games::GameRow* row = games::findGame(game.id);
  if (!row) return;
  switch (row->kind) {
    case games::GameKind::kMiniGame:
      jsonRequest(row->jsonType);
      showWaiting();
      break;
    case games::GameKind::kWebPage: {
      // kAppNameTitle is a marker and not a text to look up, so it is compared first and replaced
      // by the app's own name.
      const std::string title = row->webTitleText == games::kAppNameTitle
                                    ? manager_->getAppName()
                                    : entry::getString(row->webTitleText);
      json_routing::openWebPage(title, manager_->getServerData(row->webKey), "");
      break;
    }
    // Each kind without a case above opens the room list, so a kind added to GameKind ends up here
    // until it gets its own case.
    default:
      trace::emit("home", "room list " + std::to_string(game.id));
      gotoListBoard(game.id, screen_args::kNone, screen_args::kNone, screen_args::kNone);
      break;
  }
}

// Answers from the stored number and not from the dot, so it also works when the game has no cell.
// Ids other than 13 and 14 give 0.
int HomeScreen::gridBadge(int gameId) const {
  if (gameId == 13) return badge13_;
  if (gameId == 14) return badge14_;
  return 0;
}

void HomeScreen::setGridBadge(int gameId, int value) {
  (gameId == 13 ? badge13_ : badge14_) = value;
  // The number above is stored in either case; the dot is updated only if the game has a cell.
  // Callers may pass only 13 or 14, since each other id would overwrite the badge of 14.
  if (Dot* dot = gameId == 13 ? dot13_ : dot14_) dot->setValue(value);
}

// Codes 0 to 5 equal the icon positions, so one index serves both arrays. Code 6, which the last
// icon carries in restricted mode, is out of range and ignored.
void HomeScreen::setTopBadge(int code, int value) {
  if (code < 0 || code >= kTopIconCount) return;
  topBadges_[code] = value;
  if (Dot* dot = topDots_[code]) dot->setValue(value);
}

// Works out badges 1 and 3 afresh from the account data and the unread chats: 2 alerts and 3 mails
// show 5. This can also lower a number that onChatRecv raised. Badge 2 is left to onNotifyChanged.
void HomeScreen::updateNotify() {
  Packet& account = manager_->getUserData();
  setTopBadge(1, account.getInt("alert") + account.getInt("mail"));
  setTopBadge(3, account.getInt("friend") + home::unreadChats(manager_->getUsername()));
}

// Can only raise the badge. With nothing unread it leaves the number alone, and the next
// updateNotify brings it down.
void HomeScreen::onChatRecv(Packet*) {
  // At least 1 while something is unread; a larger count already shown stays.
  if (home::unreadChats(manager_->getUsername()) > 0) setTopBadge(3, std::max(topBadges_[3], 1));
}

void HomeScreen::onNotifyChanged(Packet*) {
  setTopBadge(2, home::notifyCount());
}

void HomeScreen::onAds(NotifyItem* item) {
  // A notice without text is dropped, and so is one that arrives before init has created the
  // message bar.
  if (item && !item->text.empty() && ads_) ads_->add(item->text, item->action);
}

void HomeScreen::updateView() {
  Packet& account = manager_->getUserData();
  // The full name is stored as Base64, while the user name is used as it is. The user name is
  // shown when the full name is missing or decodes to nothing.
  std::string fullname = account.getString("fullname");
  if (!fullname.empty()) fullname = entry::decodeBase64(fullname);
  if (name_) name_->setString(fullname.empty() ? account.getString("username") : fullname);
  if (avatar_) {
    avatar_->download(&account, img::IMG_HOME_BG_AVATA_COLOR);
    avatar_->setVip(manager_->getVipType());
  }
  // The gold text is read from the manager and not from the argument, so 0 still refreshes it.
  onMoneyChanged(0);
}

// Sets the full amount first, because its width can only be measured once the label holds it, and
// changes to the short form when goldFits refuses. The argument only goes to showMoneyAt; the
// label shows the manager's total.
void HomeScreen::onMoneyChanged(long long amount) {
  if (!gold_) return;
  const long long gold = manager_->getGold();
  gold_->setString(formatMoney(gold, kMoneyTextDigits));
  // The label is anchored at its left middle, so its x is its left edge. Label and button are both
  // children of the bottom bar, so their x values compare directly, even while the bar slides.
  const float left = gold_->getPositionX();
  const float topUpLeft = topUp_ ? topUp_->getBoundingBox().minX() : left;
  if (!home::goldFits(gold_->getContentSize().width, left, topUpLeft)) {
    gold_->setString(formatShortMoney(gold));
  }
  showMoneyAt(amount, engine::Vec2(entry::scalef(50), 0), gold_);
}

bool HomeScreen::onPacket(Packet* packet) {
  if (!packet || packet->getName() != kUserInfoCommand) return false;
  // Has to run before updateView, which gets nothing from the packet and shows only what the
  // manager holds.
  loadInfo(packet);
  updateView();
  return true;
}

bool HomeScreen::prepareJson(int type, int, const std::string&, Obj* data, Obj*) {
  if (type != kLobbyJson) return false;
  // Type 130 counts as handled even when its data is missing or not a map; the tickers and badges
  // then keep what they show.
  if (!data || data->getType() != Obj::ObjType::Map) return true;
  if (tourTicker_) tourTicker_->loadData(data->at("tour"));
  if (eventTicker_) eventTicker_->loadData(data->at("event"));
  if (const Obj* badge = data->at("badge")) {
    // mergeBadges gets the account data first, because updateNotify reads its counts from there.
    // If it returns false, no badge changes. The two grid badges come straight from the JSON, and
    // a missing key sets them to 0.
    if (home::mergeBadges(manager_->getUserData(), badge)) {
      updateNotify();
      setGridBadge(14, badge->getInt("loc", 0));
      setGridBadge(13, badge->getInt("spin", 0));
    }
  }
  // The notification centre's shortcuts, outside the restricted mode.
  if (!manager_->isForeign()) {
    if (const Obj* shortcuts = data->at("miniEvent")) home::miniEvent(shortcuts);
  }
  return true;
}

// Asks for the lobby data and the user info again, since both may have changed while another
// screen was open. Without a connection nothing is sent and the old values stay.
void HomeScreen::onResume() {
  GameScreen::onResume();
  if (!Client::getInstance().isConnected()) return;
  sendLobbyRequests();
}

void HomeScreen::sendLobbyRequests() {
  jsonRequest(kLobbyJson);
  gameAction(kUserInfoCommand);
}

// The Ref keeps the popup after it is hidden, so later calls return the same one. If creation
// gives null, the next call tries again, which is why the caller checks the result.
HomeHelpPopup* HomeScreen::getHelpPopup() {
  if (!help_) help_ = HomeHelpPopup::create();
  return help_.get();
}

void HomeScreen::onTopIconClicked(int code) {
  switch (code) {
    case 0:
      showSetting();
      break;
    case 1:
    case 4: {
      // Codes 1 and 4 open the same screen and differ only in the argument. The Ref holds the
      // packet during the call, as open is given a bare pointer.
      engine::Ref<Packet> args =
          screen_args::achieve(code == 1 ? screen_args::kNews : screen_args::kRankings);
      ScreenFactory::getInstance().open(screen_name::kAchieve, TransType::Fade, args.get());
      break;
    }
    case 2:
      showNotifyCenter();
      break;
    case 3: {
      engine::Ref<Packet> args = screen_args::email(screen_args::kFriends, "");
      ScreenFactory::getInstance().open(screen_name::kEmail, TransType::Fade, args.get());
      break;
    }
    case kHelpIconCode:
      if (HomeHelpPopup* help = getHelpPopup()) help->show();
      break;
    case kAgeIconCode:
      popMessage(entry::getString(kAgeText), kNoticeSeconds);
      break;
    default:
      break;
  }
}

// Asks before logging out. Each call builds a new popup and replaces the reference in logout_,
// which also keeps the popup available to logoutPopup.
bool HomeScreen::back() {
  logout_ = Popup::create();
  Popup* popup = logout_.get();
  // The auto-login text is passed on only for a password login, type 0.
  const bool withCheck = manager_->getLoginType() == kPasswordLogin;
  popup->setupChecked(
      entry::getString(kLogoutText),
      [this](int code, ITouchable*, BasePopup* shown) {
        if (code == kCancelCode) return false;  // the dialog hides itself
        // Keeps the screen alive until the handler ends, should the log-out or the calls after it
        // lead to its removal.
        engine::Ref<HomeScreen> keep(this);
        // Without a session nothing is sent, but the waiting sign still shows for 3 seconds and
        // the popup still closes.
        if (LoginSession* session = getSession()) session->sendLogout(kLogoutWaitingSeconds);
        showWaiting(kLogoutWaitingSeconds);
        // Hidden here by hand, so this branch returns true; the cancel branch returns false and
        // leaves the hiding to the dialog.
        shown->hide();
        return true;
      },
      withCheck ? entry::getString(kAutoLoginText) : "", settings_key::kAuto, true);
  popup->show();
  return true;
}
