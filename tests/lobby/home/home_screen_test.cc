// The home screen on stage without a network: the grid as the server's list and restricted
// mode make it, taps on cells and icons, the badges of the lobby data, the gold's two forms,
// the help popup, the logout confirmation, and the tickers, banner and message bar it holds.
#include "lobby/home/home_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/config/settings_keys.h"
#include "core/data/base64.h"
#include "core/entry/scale.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/protocol/frame.h"
#include "core/text/money_format.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "engine/base/object.h"
#include "engine/platform/settings_store.h"
#include "engine/resources/image_info.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "lobby/games/game_ids.h"
#include "lobby/home/home_help_popup.h"
#include "lobby/home/home_images.h"
#include "lobby/home/home_ports.h"
#include "lobby/tickers/ads.h"
#include "lobby/tickers/fade_image.h"
#include "lobby/tickers/fade_sequence.h"
#include "screens/game/notify_item.h"
#include "tests/support/engine_reset.h"
#include "tests/support/fake_ports.h"
#include "tests/support/frame_driver.h"
#include "tests/support/input_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "tests/support/ui_registry.h"
#include "ui/buttons/base_button.h"
#include "ui/buttons/selectable_button.h"
#include "ui/buttons/text_button.h"
#include "ui/dialog/popup.h"
#include "ui/scroll/scroller.h"
#include "ui/widgets/dot.h"

// Online, as the program only opens it after a login: offline, its start-up requests would be
// dropped and leave the manager a connection-lost notice, held past the check by the screen's
// dispatch delay.
VEXMORA_REGISTER_UI(kScreen, HomeScreen, [] {
  // Static, because the manager is given its address and may still use the connection after this
  // function has returned.
  static test::FakeConnection connection;
  connection.connected = true;
  GameManager::getInstance()->setMainConnection(&connection);
  auto* screen = HomeScreen::create();
  screen->setLoaded(true);
  screen->init();
  return screen;
});
VEXMORA_REGISTER_UI(kPopup, HomeHelpPopup, [] { return HomeHelpPopup::create(); });

namespace {

namespace img = entry::ImageName;

// Sends are written down instead of going to a connection: "xml <id>" or "json <type>".
class RecordingHome : public HomeScreen {
 public:
  // Takes the place of the real send, so the tests need no connection. A packet with a JSON body
  // is named by its "type", or -1 if it has none; any other by its command number.
  void sendPacket(Packet* packet) override {
    if (const Obj* json = packet->getJson()) {
      sent.push_back("json " + std::to_string(json->getInt("type", -1)));
    } else {
      sent.push_back("xml " + std::to_string(packet->getName()));
    }
  }
  // Asks for exactly one such line, so a request sent twice fails just like one not sent.
  bool sentOnce(const std::string& line) const {
    return std::count(sent.begin(), sent.end(), line) == 1;
  }
  // Keys of the pictures asked for.
  void requestImage(IResource*, const std::string& key, const std::string&,
                    const std::string&) override {
    images.push_back(key);
  }
  void cancelImage(IResource*, const std::string&) override {}
  void onNotifyClicked(int action) override { notices.push_back(action); }
  std::vector<int> notices;
  std::vector<std::string> sent;
  std::vector<std::string> images;
};

// The frames have a name and a size but no texture. The sizes matter, as the screen's geometry is
// worked out from them: a header 378 wide gives the half width 189 used in the icon positions
// below.
void addFrame(const std::string& name, engine::Size size) {
  engine::SpriteFrameCache::getInstance().addSpriteFrame(
      engine::SpriteFrame::create(nullptr, engine::Rect(engine::Vec2(), size), false, {}, size),
      name);
}

class HomeScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    home::resetPorts();
    // The sink captures this fixture, so TearDown has to take it out again before the fixture goes
    // away.
    trace::setSink([this](const std::string& line) { traced.push_back(line); });
    std::string texts;
    for (int id = 0; id < 320; ++id) {
      std::string text = "text " + std::to_string(id);
      // The name of a disabled game replaces %s: for game 8, whose name is text 302, the toast
      // reads "text 302 is closed".
      if (id == HomeScreen::kDisabledText) text = "%s is closed";
      texts += (id ? ",\"" : "\"") + text + "\"";
    }
    engine::Ref<Obj> language = engine::Ref<Obj>::adopt(
        Obj::parse("{\"order\":[\"en\"],\"version\":0,\"en\":[" + texts + "]}"));
    env_.manager().applyLanguageFile(language.get());
    // Counted after the language is in and before the first frame is added. TearDown expects the
    // same count once the engine has been reset, so the frames added below must be gone by then as
    // well.
    baseline_ = engine::Object::liveCount();
    // A game without its icon frame gets no cell, so the frames have to be in the cache before a
    // screen is built.
    for (const games::GameRow& row : games::gameRows()) addFrame(row.icon, {150, 150});
    addFrame(img::IMG_HOME_BG_ICONGAME, {247, 230});
    addFrame(img::IMG_HOME_HEADER2_3, {378, 130});
    addFrame(img::IMG_HOME_DAUTRUONG, {200, 126});
    addFrame(img::IMG_HOME_ICON_SUKIEN, {80, 80});
    addFrame(img::IMG_HOME_BT_NAP, {60, 60});
    for (const char* name :
         {img::IMG_HOME_ICONMENU, img::IMG_HOME_ICON_LOALANG, img::IMG_HOME_ICON_THONGBAO,
          img::IMG_HOME_ICON_TROCHUYEN, img::IMG_HOME_ICON_XEPHANG, img::IMG_HOME_ICONTROGIUP,
          img::IMG_12YEAR}) {
      addFrame(name, {70, 70});
    }
  }
  void TearDown() override {
    // Each holder lets go before the objects are counted: the manager's current screen, its queued
    // events, the fixture's own reference, and then the engine. A screen still held by one of them
    // would show up as a raised count.
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    screen_ = nullptr;
    test::resetEngine();
    home::resetPorts();
    trace::setSink(nullptr);
    // Nothing the screen made outlives it (the help popup and the confirmation included).
    EXPECT_EQ(engine::Object::liveCount(), baseline_);
  }

  // The manager keeps the parsed configuration: not the screen's to free.
  void setServer(const std::string& json) {
    const int before = engine::Object::liveCount();
    env_.manager().setServerConfig(json);
    // What the configuration leaves alive is added to the expected count: if it adds 12 objects,
    // TearDown expects 12 more.
    baseline_ += engine::Object::liveCount() - before;
  }

  // On stage, with the bars and cells at rest.
  RecordingHome* build() {
    // The fixture's reference to an earlier screen is given up here, so a pointer from a previous
    // build must not be used afterwards.
    screen_ = GameScreen::make<RecordingHome>();
    GameScreen::present(screen_.get(), GameScreen::TransType::None, 0, nullptr);
    frames_.step(2);
    // Long enough for a full grid to settle: the sixteenth cell starts after 15 * 0.03 = 0.45 s
    // and slides for 0.35 s, so it rests at 0.8 s.
    frames_.runFor(1.5f);
    return screen_.get();
  }

  std::vector<int> gridIds() const {
    std::vector<int> ids;
    for (const auto& entry : screen_->gameEntries()) ids.push_back(entry.id);
    return ids;
  }

  bool traceHas(const std::string& line) const {
    return std::find(traced.begin(), traced.end(), line) != traced.end();
  }

  void reply(const std::string& json) {
    engine::Ref<Packet> packet(createPacket(150, protocol::kFrameJson));
    packet->fromJson(json.c_str(), static_cast<int>(json.size()));
    // Goes in by the screen's packet routing, as a reply from the server would, not straight to a
    // handler.
    screen_->routePacket(packet.get());
  }

  // Members are destroyed in reverse order, so the manager environment, declared first, goes last.
  test::ManagerEnv env_;
  test::RecordingShell shell_;
  test::FrameDriver frames_;
  // Built from frames_, which therefore has to be declared before it.
  test::InputDriver input_{frames_};
  // Keeps the screen alive while a test works with the raw pointer from build.
  engine::Ref<RecordingHome> screen_;
  std::vector<std::string> traced;
  int baseline_ = 0;
};

TEST_F(HomeScreenTest, ServerListOfThreeFillsTwoColumnsAndTheDisabledGameOnlyToasts) {
  setServer(R"({"home":[7,0,8,1,2,0]})");
  RecordingHome* screen = build();
  ASSERT_EQ(gridIds(), (std::vector<int>{7, 8, 2}));
  Scroller* grid = screen->getGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_FLOAT_EQ(grid->getViewSize().width, 1280 - 30);
  EXPECT_FLOAT_EQ(grid->getViewSize().height, 500);
  EXPECT_FLOAT_EQ(grid->getPositionX(), 30);
  EXPECT_FLOAT_EQ(grid->getPositionY(), 112);
  EXPECT_FLOAT_EQ(grid->getContent()->getContentSize().width, 247 * 2 + 10 * 3);
  const auto& buttons = screen->gameButtons();
  ASSERT_EQ(buttons.size(), 3u);
  // At rest: 7 and 8 on top, 2 bottom left.
  const float expected[][2] = {{133.5f, 415}, {390.5f, 415}, {133.5f, 175}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(buttons[i]->getPositionX(), expected[i][0]) << i;
    EXPECT_FLOAT_EQ(buttons[i]->getPositionY(), expected[i][1]) << i;
  }
  EXPECT_EQ(buttons[1]->getColor(), engine::Color3::gray());
  EXPECT_NE(buttons[0]->getColor(), engine::Color3::gray());

  // Taps go through the screen's routing and the scroller.
  input_.tapNode(*buttons[1]);
  EXPECT_TRUE(traceHas("toast text 302 is closed"));
  EXPECT_FALSE(traceHas("home room list 7"));
  input_.tapNode(*buttons[0]);
  EXPECT_TRUE(traceHas("home room list 7"));
}

TEST_F(HomeScreenTest, AGameTheServerSwitchedOffOnlyToastsItsName) {
  // Here the pair for 8 has flag 0; it is the separate key "8" with value 1 that switches the game
  // off. The cell is still listed, and the click finds out.
  setServer(R"({"home":[7,0,8,0,2,0],"8":1})");
  RecordingHome* screen = build();
  // Drops the start-up requests, so that what is in sent afterwards comes from the clicks.
  screen->sent.clear();
  screen->onGameClicked(1);
  EXPECT_TRUE(traceHas("toast text 302 is closed"));
  EXPECT_TRUE(screen->sent.empty()) << "no room list asked for";
  EXPECT_EQ(env_.manager().getScreen(), screen);
  screen->onGameClicked(0);
  EXPECT_EQ(screen->sent, std::vector<std::string>{"xml 10"});
  EXPECT_EQ(env_.manager().getGameId(), 7);
}

TEST_F(HomeScreenTest, WithoutTheGameIconsTheGridIsEmptyAndTheRestStillWorks) {
  // Runs before build, since the icons are looked up when the grid is made.
  for (const games::GameRow& row : games::gameRows()) {
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(row.icon);
  }
  setServer(R"({"home":[7,0,8,1,2,0,13,0]})");
  RecordingHome* screen = build();
  EXPECT_TRUE(screen->gameEntries().empty());
  EXPECT_TRUE(screen->gameButtons().empty());
  // With no columns one gap is left: 247 * 0 + 10 * 1.
  EXPECT_FLOAT_EQ(screen->getGrid()->getContent()->getContentSize().width, 10);
  // In an empty grid even index 0 is out of range and has to be ignored.
  screen->onGameClicked(0);
  reply(R"({"type":130,"ec":0,"data":{"badge":{"loc":4,"spin":5}}})");
  EXPECT_EQ(screen->gridBadge(13), 5) << "kept for when the cell shows";
  EXPECT_TRUE(screen->sentOnce("json 130"));
}

TEST_F(HomeScreenTest, CellsSlideInFromTheRightOneAfterAnother) {
  setServer(R"({"home":[7,0,8,0,2,0,3,0]})");
  screen_ = GameScreen::make<RecordingHome>();
  GameScreen::present(screen_.get(), GameScreen::TransType::None, 0, nullptr);
  // build would run past the slide, so the screen is presented by hand and given one frame.
  frames_.step(1);
  const auto& buttons = screen_->gameButtons();
  ASSERT_EQ(buttons.size(), 4u);
  // Right of the screen before the first has moved.
  for (const BaseButton* button : buttons) EXPECT_GT(button->getPositionX(), 1280);
  // The fourth cell waits 3 * 0.03 s and slides for 0.35 s; the extra 0.1 s is margin. With four
  // games in two columns it ends in the second column of the bottom row, at 390.5.
  frames_.runFor(0.35f + 0.03f * 3 + 0.1f);
  EXPECT_FLOAT_EQ(buttons[3]->getPositionX(), 390.5f);
}

TEST_F(HomeScreenTest, MiniGamesAndWebEntriesOpenWhatTheGameTableSays) {
  setServer(R"({"home":[13,0,90,0,15,0,91,0],"forum":"http://forum.example/",)"
            R"("event":"http://event.example/"})");
  RecordingHome* screen = build();
  ASSERT_EQ(gridIds(), (std::vector<int>{13, 90, 15, 91}));
  // Throws away what the shell recorded during start-up, so that the calls read below come from
  // the clicks.
  shell_.take();
  screen->onGameClicked(0);
  EXPECT_TRUE(screen->sentOnce("json 110"));
  EXPECT_TRUE(screen->isWaiting());
  screen->hideWaiting();
  screen->onGameClicked(1);
  EXPECT_TRUE(screen->sentOnce("json 20"));
  screen->onGameClicked(2);
  screen->onGameClicked(3);
  auto calls = shell_.take();
  std::vector<std::string> links;
  for (const auto& call : calls) {
    // A web entry's call carries its title and its address; calls with fewer than two texts are
    // passed over.
    if (call.texts.size() >= 2) links.push_back(call.texts[0] + "|" + call.texts[1]);
  }
  // Game 15 has kAppNameTitle in the table, so its title is the application's name; game 91 takes
  // text 107.
  EXPECT_EQ(links, (std::vector<std::string>{env_.manager().getAppName() + "|http://forum.example/",
                                             "text 107|http://event.example/"}));
  // An index past the grid does nothing.
  screen->onGameClicked(99);
}

TEST_F(HomeScreenTest, RestrictedModeDropsTheMiniGamesAndShowsTheAgeIcon) {
  EXPECT_EQ(build()->topIconCode(5), HomeScreen::kHelpIconCode);
  EXPECT_EQ(gridIds().size(), 16u);
  // Set before the second build, as the grid and the sixth icon are checked on a screen made in
  // this mode. Games 13, 92, 90, 15 and 14 go, leaving 11 of the 16.
  env_.manager().setForeign(true);
  RecordingHome* screen = build();
  EXPECT_EQ(gridIds(), (std::vector<int>{7, 8, 2, 3, 11, 4, 1, 0, 12, 9, 5}));
  EXPECT_EQ(screen->topIconCode(5), HomeScreen::kAgeIconCode);
  input_.tapNode(*screen->topIcon(5));
  EXPECT_TRUE(traceHas("message text 4"));
}

TEST_F(HomeScreenTest, TopIconsSitOnTheWingsWithBadgesAndEnlargedTouchAreas) {
  RecordingHome* screen = build();
  // Header 378 wide (h 189) on 1280: wings 451.
  const float left0 = 640 - 189 - 451 + 20 + 62.5f;
  // left0 comes to 82.5, so the left icons are at 82.5, 207.5 and 332.5 and their mirror images at
  // 1197.5, 1072.5 and 947.5. Place 5 - p is the partner of p.
  for (int p = 0; p < 3; ++p) {
    EXPECT_FLOAT_EQ(screen->topIcon(p)->getPositionX(), left0 + 125 * p) << p;
    EXPECT_FLOAT_EQ(screen->topIcon(5 - p)->getPositionX(), 1280 - left0 - 125 * p) << p;
    EXPECT_FLOAT_EQ(screen->topIcon(p)->getPositionY(), 768 - 52) << p;
  }
  const engine::Vec2 at = screen->topIcon(1)->getPosition();
  EXPECT_FLOAT_EQ(screen->topDot(1)->getPositionX(), at.x - 30);
  EXPECT_FLOAT_EQ(screen->topDot(1)->getPositionY(), at.y + 30);
  size_t separators = 0;
  for (engine::Node* child : screen->topBar()->getChildren()) {
    if (child->getName() == "separator") ++separators;
  }
  EXPECT_EQ(separators, 4u);
  // 8 units outside the 70-unit icon still reaches it.
  input_.tapAt(engine::Vec2(at.x + 35 + 8, at.y));
  EXPECT_TRUE(std::any_of(traced.begin(), traced.end(), [](const std::string& line) {
    return line.find("AchieveScreen") != std::string::npos;
  }));
}

TEST_F(HomeScreenTest, LobbyDataSetsTheBadgesAndLeavesTheAccountName) {
  RecordingHome* screen = build();
  Packet& account = env_.manager().getUserData();
  account.add("username", "player1");
  reply(R"({"type":130,"ec":0,"data":{"badge":{"alert":1,"mail":2,"friend":3,"loc":4,"spin":5,)"
        R"("username":"other","junk":1}}})");
  EXPECT_EQ(account.getString("username"), "player1");
  EXPECT_FALSE(account.contain("junk"));
  // Place 1 adds alert and mail, 1 + 2 = 3; place 3 shows the friend count, to which unread chats
  // are added.
  EXPECT_EQ(screen->topBadge(1), 3);
  EXPECT_EQ(screen->topBadge(3), 3);
  EXPECT_TRUE(screen->topDot(1)->isVisible());
  EXPECT_FALSE(screen->topDot(0)->isVisible());
  EXPECT_EQ(screen->gridBadge(14), 4);
  EXPECT_EQ(screen->gridBadge(13), 5);
  // The grid's dots sit on the cells of 13 and 14.
  for (BaseButton* button : screen->gameButtons()) {
    Dot* dot = nullptr;
    for (engine::Node* child : button->getChildren()) {
      if (auto* found = dynamic_cast<Dot*>(child)) dot = found;
    }
    // Comparing the two truth values checks both ways: 13 and 14 must have a dot and the other
    // cells must not.
    EXPECT_EQ(dot != nullptr, button->getTag() == 13 || button->getTag() == 14) << button->getTag();
    if (dot) {
      EXPECT_EQ(dot->getLabel()->getString(), button->getTag() == 13 ? "5" : "4");
    }
  }

  reply(R"({"type":130,"ec":0,"data":{"tour":{}}})");
  EXPECT_EQ(screen->topBadge(1), 3) << "no badge: the badges stay";
  EXPECT_EQ(screen->gridBadge(13), 5);
  reply(R"({"type":130,"ec":0,"data":{"badge":{"alert":0}}})");
  // alert is now 0 and mail, absent here, keeps its earlier 2, so the sum is 2. spin is absent too
  // but falls to 0 instead of keeping its 5.
  EXPECT_EQ(screen->topBadge(1), 2);
  EXPECT_EQ(screen->gridBadge(13), 0) << "absent spin counts 0";
  // Not a map, or another type: the badges stay.
  reply(R"({"type":130,"ec":0,"data":[1,2]})");
  reply(R"({"type":130,"ec":0,"data":{"badge":[1]}})");
  EXPECT_EQ(screen->topBadge(1), 2);
}

TEST_F(HomeScreenTest, AccountDataShowsTheDecodedFullNameElseTheUserNameAndTheGold) {
  Packet& account = env_.manager().getUserData();
  account.add("username", "player1");
  // The full name is stored in Base64 and the label shows it decoded. Both names are set before
  // build, because the label is checked as soon as the screen is up.
  account.add("fullname", entry::encodeBase64("Nguyen Van A"));
  RecordingHome* screen = build();
  EXPECT_EQ(screen->nameLabel()->getString(), "Nguyen Van A");

  account.add("fullname", "");
  engine::Ref<Packet> info(createPacket(HomeScreen::kUserInfoCommand));
  info->add("money", "1500000");
  EXPECT_TRUE(screen->onPacket(info.get()));
  EXPECT_EQ(screen->nameLabel()->getString(), "player1") << "no full name: the user name";
  EXPECT_EQ(env_.manager().getGold(), 1500000);
  EXPECT_EQ(screen->goldLabel()->getString(), formatMoney(1500000, 10));
  EXPECT_EQ(screen->moneyInFlight(), 0u) << "a refresh floats no change";
  // Anything else goes on to the shared handlers.
  engine::Ref<Packet> other(createPacket(58));
  EXPECT_FALSE(screen->onPacket(other.get()));
  EXPECT_FALSE(screen->onPacket(nullptr));
}

TEST_F(HomeScreenTest, StartAndResumeAskForTheLobbyAndAccountData) {
  RecordingHome* screen = build();
  EXPECT_TRUE(screen->sentOnce("json 130"));
  EXPECT_TRUE(screen->sentOnce("xml 113"));
  screen->sent.clear();
  // RecordingHome writes down a send whether there is a connection or not, so onResume must test
  // for the connection before it calls sendPacket.
  screen->onResume();
  EXPECT_TRUE(screen->sent.empty()) << "no connection: nothing is sent";
}

TEST_F(HomeScreenTest, OfflineTheDroppedRequestsLeaveOneLostNoticeThatWaitsForTheDelay) {
  // Uses HomeScreen itself, since the sendPacket of RecordingHome would keep the requests from
  // being dropped.
  engine::Ref<HomeScreen> screen(GameScreen::make<HomeScreen>());
  GameScreen::present(screen.get(), GameScreen::TransType::None, 0, nullptr);
  frames_.step(2);
  ASSERT_EQ(env_.manager().getScreen(), screen.get());
  // Each dropped send clears the queue and leaves a connection-lost notice in it.
  EXPECT_EQ(env_.manager().eventQueueSize(), 1u);
  // Checked about 0.1 s before the delay ends, then about 0.1 s after it.
  frames_.runFor(HomeScreen::kHomeDispatchDelay - 0.1f);
  EXPECT_EQ(env_.manager().eventQueueSize(), 1u) << "held by the dispatch delay";
  frames_.runFor(0.2f);
  EXPECT_EQ(env_.manager().eventQueueSize(), 0u) << "then handed to the screen";
  env_.manager().setScreen(nullptr);
}

TEST_F(HomeScreenTest, BottomButtonsSendTheirRequestsAndLightWhilePressed) {
  env_.manager().setUsername("player1");
  RecordingHome* screen = build();
  screen->sent.clear();
  input_.tapNode(*screen->arenaButton());
  EXPECT_TRUE(screen->sentOnce("xml 153"));
  EXPECT_TRUE(screen->isWaiting());
  screen->hideWaiting();
  frames_.runFor(1);
  input_.tapNode(*screen->eventButton());
  EXPECT_TRUE(screen->sentOnce("json 90"));
  screen->hideWaiting();
  screen->onAvatarClicked();
  EXPECT_TRUE(screen->sentOnce("xml 58"));
  screen->hideWaiting();

  // The light shows from touch-down to release.
  size_t lights = 0;
  engine::Node* arenaLight = nullptr;
  for (engine::Node* child : screen->bottomBar()->getChildren()) {
    if (child->getName() != "light") continue;
    ++lights;
    // The three lights share one name, so the arena's is picked by its position, which equals that
    // of its button.
    if (child->getPosition() == screen->arenaButton()->getPosition()) arenaLight = child;
  }
  EXPECT_EQ(lights, 3u);
  ASSERT_NE(arenaLight, nullptr);
  const engine::Vec2 centre = test::InputDriver::centreOf(*screen->arenaButton());
  frames_.runFor(1);
  // Down and up are sent one by one, as a whole tap would be over before the lit state could be
  // seen.
  input_.touchDownAt(centre);
  EXPECT_TRUE(arenaLight->isVisible());
  input_.touchUpAt(centre);
  EXPECT_FALSE(arenaLight->isVisible());
}

TEST_F(HomeScreenTest, GoldTakesTheShortFormOnlyWhenTheFullOneDoesNotFit) {
  RecordingHome* screen = build();
  engine::Label* gold = screen->goldLabel();
  // What the full form has to fit into: from the gold label's x to the left edge of the top-up
  // button.
  const float room = screen->topUpButton()->getBoundingBox().minX() - gold->getPositionX();
  // From nothing to near the top of a signed 64-bit number, so that both forms come up.
  for (long long money : {0LL, 1500000LL, 999999999999LL, 9000000000000000000LL}) {
    env_.manager().setGold(money);
    screen->onMoneyChanged(0);
    // Measures the full form as real text, not by its number of digits. The font and size have to
    // match those of the gold label, or the widths would not compare. A width equal to the room
    // still fits.
    engine::Ref<engine::Label> probe(
        engine::Label::createWithTTF(formatMoney(money, 10), "fonts/RobotoSlab-Regular.ttf", 28));
    const bool fits = probe->getContentSize().width <= room;
    EXPECT_EQ(gold->getString(), fits ? formatMoney(money, 10) : formatShortMoney(money)) << money;
  }
  // After the longest amount the label has to return to the full form, so the choice is made anew
  // at each change.
  env_.manager().setGold(1500000);
  screen->onMoneyChanged(0);
  EXPECT_EQ(gold->getString(), formatMoney(1500000, 10));
  env_.manager().setGold(9000000000000000000LL);
  screen->onMoneyChanged(0);
  EXPECT_EQ(gold->getString(), formatShortMoney(9000000000000000000LL)) << "too wide for " << room;
  // Only a change floats over the gold label.
  EXPECT_EQ(screen->moneyInFlight(), 0u);
  // onMoneyChanged is given the difference: 0 just refreshes the amount, -2000 also floats one
  // change.
  screen->onMoneyChanged(-2000);
  EXPECT_EQ(screen->moneyInFlight(), 1u);
}

TEST_F(HomeScreenTest, TheHelpPopupIsBuiltOnceAndItsButtonsOpenTheFaqAndTheHotline) {
  setServer(R"({"help":"http://help.example/"})");
  env_.manager().setHotLine("0123456789");
  RecordingHome* screen = build();
  screen->onTopIconClicked(HomeScreen::kHelpIconCode);
  HomeHelpPopup* help = screen->getHelpPopup();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isShowing());
  EXPECT_EQ(help->getTitle()->getString(), "text 28");
  help->hide();
  frames_.runFor(1);
  screen->onTopIconClicked(HomeScreen::kHelpIconCode);
  // The same pointer as before: the second opening shows the popup that is already there.
  EXPECT_EQ(screen->getHelpPopup(), help);
  shell_.take();
  help->globalClick(help->getFaqButton());
  help->globalClick(help->getHotlineButton());
  auto calls = shell_.take();
  ASSERT_EQ(calls.size(), 2u) << testing::PrintToString(calls);
  EXPECT_EQ(calls[0].texts.at(1), "http://help.example/");
  EXPECT_EQ(calls[0].texts.at(0), "TEXT 287");
  EXPECT_EQ(calls[1].texts.at(0), "0123456789");
}

TEST_F(HomeScreenTest, LogoutAsksWithTheAutoBoxOnlyForPasswordLogins) {
  struct Case {
    int loginType;
    bool box;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
    // Set before build, so that each screen is made for its own login type. Type 0 is the one with
    // the box.
    env_.manager().setLoginType(c.loginType);
    RecordingHome* screen = build();
    EXPECT_TRUE(screen->back());
    Popup* popup = screen->logoutPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShowing());
    EXPECT_EQ(popup->getMessageLabel()->getString(), "text 231");
    EXPECT_EQ(popup->getCheckBox() != nullptr, c.box) << c.loginType;
    if (c.box) {
      EXPECT_EQ(popup->getCheckLabel()->getString(), "text 114");
      EXPECT_EQ(popup->getSettingKey(), settings_key::kAuto);
      EXPECT_TRUE(popup->getCheckBox()->isSelected()) << "auto defaults to on";
    }
    // Cancel only closes.
    ASSERT_EQ(popup->getButtons().size(), 2u);
    // Button 0 is cancel and button 1 is OK.
    popup->globalClick(popup->getButtons()[0]);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_FALSE(screen->isWaiting());
    // OK logs out behind a 3 s spinner and closes.
    screen->back();
    // Asked for again after the second back, so the test does not depend on whether back reuses
    // the first popup.
    popup = screen->logoutPopup();
    popup->globalClick(popup->getButtons()[1]);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_TRUE(screen->isWaiting());
    EXPECT_TRUE(traceHas("waiting 3.000000"));
    // The manager lets go of this screen before the next round builds another.
    env_.manager().setScreen(nullptr);
  }
}

TEST_F(HomeScreenTest, TheCheckBoxStoresTheAutoSetting) {
  env_.manager().setLoginType(0);
  RecordingHome* screen = build();
  screen->back();
  Popup* popup = screen->logoutPopup();
  ASSERT_NE(popup->getCheckBox(), nullptr);
  popup->getCheckBox()->onClick();
  // The default passed in is true, so false can only come from a stored value.
  EXPECT_FALSE(engine::SettingsStore::getInstance().getBool(settings_key::kAuto, true));
  screen->back();
  // The next confirmation reads the setting back, so its box starts unticked.
  EXPECT_FALSE(screen->logoutPopup()->getCheckBox()->isSelected());
}

TEST_F(HomeScreenTest, EachCellShowsItsGameIconInItsMiddle) {
  RecordingHome* screen = build();
  ASSERT_FALSE(screen->gameButtons().empty());
  for (BaseButton* cell : screen->gameButtons()) {
    engine::Sprite* icon = nullptr;
    for (engine::Node* child : cell->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      // A cell has its game id as tag, so the icon is recognised by the image name that belongs to
      // that id; other sprites in the cell are passed over.
      if (sprite && sprite->getImageName() == games::gameIconName(cell->getTag())) {
        icon = sprite;
      }
    }
    ASSERT_NE(icon, nullptr) << cell->getTag();
    const engine::Size size = cell->getContentSize();
    EXPECT_EQ(icon->getPosition(), engine::Vec2(size.width / 2, size.height / 2)) << cell->getTag();
  }
}

TEST_F(HomeScreenTest, EveryTouchableOfAFullGridHasAClickCodeOfItsOwn) {
  RecordingHome* screen = build();
  // The full grid is needed, since a clash of codes might show up only with the higher indexes.
  ASSERT_EQ(screen->gameButtons().size(), 16u);
  std::map<int, int> uses;
  // Walks the whole node tree with a stack of its own: take a node, note its code, push its
  // children.
  std::vector<engine::Node*> pending{screen};
  while (!pending.empty()) {
    engine::Node* node = pending.back();
    pending.pop_back();
    if (auto* touchable = dynamic_cast<ITouchable*>(node)) {
      // -1 stands for no click code, so several nodes may share it.
      if (touchable->getCode() != -1) ++uses[touchable->getCode()];
    }
    for (engine::Node* child : node->getChildren()) pending.push_back(child);
  }
  for (const auto& [code, count] : uses) EXPECT_EQ(count, 1) << "click code " << code;
  // A cell's code still finds its game: the twelfth is game 13, bottom row, on screen.
  BaseButton* cell = screen->gameButtons().at(11);
  ASSERT_EQ(cell->getTag(), 13);
  screen->sent.clear();
  input_.tapNode(*cell);
  EXPECT_TRUE(screen->sentOnce("json 110"));
}

TEST_F(HomeScreenTest, PortsGiveTheNotificationAndChatCounts) {
  // The ports are set before build, so the new screen takes its counts from them. The chat port is
  // handed a string and here answers 2 whatever it says.
  home::ports().notifyCount = [] { return 7; };
  home::ports().unreadChats = [](const std::string&) { return 2; };
  RecordingHome* screen = build();
  EXPECT_EQ(screen->topBadge(2), 7);
  EXPECT_EQ(screen->topBadge(3), 2) << "friends 0 plus unread 2";
  // A new chat line never lowers the count it shows.
  screen->onChatRecv(nullptr);
  EXPECT_EQ(screen->topBadge(3), 2);
  home::resetPorts();
  screen = build();
  EXPECT_EQ(screen->topBadge(2), 0);
  screen->onTopIconClicked(2);
  EXPECT_TRUE(traceHas("popup NotifyCenter not built yet"));
}

TEST_F(HomeScreenTest, TheTickersTakeTheLobbyDataTourAndEvent) {
  RecordingHome* screen = build();
  FadeSequence* tour = screen->tourTicker();
  FadeSequence* event = screen->eventTicker();
  ASSERT_NE(tour, nullptr);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(tour->getParent(), screen->bottomBar());
  EXPECT_EQ(event->getParent(), screen->bottomBar());
  EXPECT_TRUE(tour->lines().isCountdown());
  EXPECT_FALSE(event->lines().isCountdown());
  EXPECT_FLOAT_EQ(tour->getWidth(), entry::scalef(300));
  EXPECT_GT(event->getWidth(), 0);
  // Until the lobby data comes, each shows the idle text (nothing cached).
  EXPECT_EQ(tour->getLabel()->getString(), "text 70");

  reply(R"({"type":130,"ec":0,"data":{"tour":{"title":"Cup","predominate":"Top","status":1,)"
        R"("remain":3725},"event":{"title":"Week","status":2}}})");
  EXPECT_EQ(tour->getLabel()->getString(), "Cup");
  EXPECT_EQ(tour->lines().size(), 3u) << "title, predominate and the countdown";
  EXPECT_EQ(event->getLabel()->getString(), "text 24") << "a status other than 0 or 1";
  EXPECT_EQ(event->lines().size(), 1u);
  // The tour ticker moves on to its second line after a cycle.
  frames_.runFor(FadeSequence::kCycleSeconds + 2 * FadeSequence::kFadeSeconds);
  EXPECT_EQ(tour->getLabel()->getString(), "Top");
  // Malformed parts leave the tickers as they are.
  reply(R"({"type":130,"ec":0,"data":{"tour":[1],"event":"x"}})");
  EXPECT_EQ(tour->lines().size(), 3u);
  EXPECT_EQ(event->getLabel()->getString(), "text 24");
}

TEST_F(HomeScreenTest, TheBannerLoadsTheServerAdsOnceTheTopBarIsIn) {
  setServer(R"({"ads":[{"url":"banner-1","action":4},{"url":""},{"url":"banner-2"}]})");
  screen_ = GameScreen::make<RecordingHome>();
  GameScreen::present(screen_.get(), GameScreen::TransType::None, 0, nullptr);
  // build is not used here: its 1.5 s would pass the moment at which the bar is still sliding and
  // nothing has been asked for.
  frames_.step(2);
  FadeImage* banner = screen_->banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getParent(), screen_->topBar());
  EXPECT_EQ(banner->getContentSize(), engine::Size(entry::scalef(378), entry::scalef(115)));
  EXPECT_EQ(banner->entries().size(), 1u) << "the built-in picture while the bar slides";
  auto asked = [this](const std::string& key) {
    return std::count(screen_->images.begin(), screen_->images.end(), key);
  };
  EXPECT_EQ(asked("banner-1"), 0);
  // The requests start when the bar has arrived, so the extra 0.1 s goes just past the slide.
  frames_.runFor(HomeScreen::kBarSeconds + 0.1f);
  ASSERT_EQ(banner->entries().size(), 3u);
  EXPECT_EQ(asked("banner-1"), 1);
  EXPECT_EQ(asked("banner-2"), 1);
  // A downloaded picture with an action takes taps through the screen's routing.
  engine::ImageRegistry::getInstance().add("/cache/banner-1.png", engine::Size(378, 115));
  // Plays the part of the finished download: the key comes first and the local path last, with its
  // size registered just above.
  banner->onDownloaded("banner-1", "", "/cache/banner-1.png");
  ASSERT_TRUE(banner->isEnabled());
  input_.tapNode(*banner);
  // The action 4 of banner-1 travels from the server's list through the tap to onNotifyClicked.
  EXPECT_EQ(screen_->notices, std::vector<int>{4});
}

TEST_F(HomeScreenTest, TheMessageBarShowsTheNoticesAndTellsTheScreen) {
  RecordingHome* screen = build();
  Ads* ads = screen->adsBar();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->getParent(), screen);
  EXPECT_EQ(ads->getListener(), screen);
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  EXPECT_EQ(ads->getPosition(), engine::Vec2(0, visible.height - entry::scalef(123)));
  EXPECT_FALSE(ads->isVisible()) << "nothing queued";
  auto notice = [](const std::string& text, int action) {
    NotifyItem* item = NotifyItem::create();
    item->display = NotifyItem::kAds;
    item->text = text;
    item->action = action;
    return item;
  };
  // Comes before the valid notice, while the bar is hidden, so an empty text wrongly accepted
  // would show.
  screen->showNotice(notice("", 3));
  EXPECT_FALSE(ads->isVisible()) << "an empty text is ignored";
  screen->showNotice(notice("Cup at eight", 4));
  EXPECT_TRUE(ads->isVisible());
  EXPECT_EQ(ads->getLabel()->getString(), "Cup at eight");
  EXPECT_TRUE(ads->getViewButton()->isVisible());
  // The view button carries the notice's action as its click code: 4 from the second notice, not 3
  // from the ignored one.
  EXPECT_EQ(ads->getViewButton()->getCode(), 4);
}

}  // namespace
