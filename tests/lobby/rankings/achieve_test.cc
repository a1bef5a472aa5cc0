// The TOP rankings and news: the tabs, each row's decisions by command and index, the status
// decoded once, what a tap sends, and the mailbox reloaded after an item is done with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/base64.h"
#include "core/entry/image_name.h"
#include "core/json/obj.h"
#include "core/message/packet.h"
#include "engine/base/object.h"
#include "lobby/rankings/achieve_model.h"
#include "lobby/rankings/achieve_rows.h"
#include "lobby/rankings/achieve_screen.h"
#include "lobby/rankings/ranking_images.h"
#include "tests/lobby/stage_screen.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "tests/support/ui_registry.h"
#include "ui/tabs/title_indicator.h"

// One class serves both screens, so it is registered under two names that differ in the argument
// given to create.
VEXMORA_REGISTER_UI(kScreen, AchieveScreen, [] { return AchieveScreen::create(0); });
VEXMORA_REGISTER_UI(kScreen, AchieveScreenNews, [] { return AchieveScreen::create(1); });
// A row has no size of its own to fall back on here, so the factory supplies one.
VEXMORA_REGISTER_UI(kWidget, AchieveItem,
                    [] { return AchieveItem::create(engine::Size(900, 100)); });

namespace {

using namespace entry::ImageName;

// Sends written down: the command, then "gid", "start", "numget", "username" of an XML
// request, or the JSON "type", "start", "iType", "id".
class LoggedAchieve : public AchieveScreen {
 public:
  explicit LoggedAchieve(Type type) : AchieveScreen(type) {}
  // Replaces the real send, so nothing leaves the test and each request becomes one line of the
  // log, in sending order.
  void sendPacket(Packet* packet) override {
    std::string line = "sent " + std::to_string(packet->getName());
    if (const Obj* json = packet->getJson()) {
      line += " json";
      // Keys are tried in this fixed order and missing ones are skipped, so a line does not depend
      // on the order in which the request was filled.
      for (const char* key : {"type", "start", "iType", "id"}) {
        if (json->contain(key)) {
          line += " " + std::string(key) + "=" + std::to_string(json->getInt(key, 0));
        }
      }
    } else {
      line = lobbytest::attrLine(line, *packet);
    }
    log.push_back(line);
  }
  std::vector<std::string> log;
};

// The result owns the parsed object. Passing parse(...).get() straight into a call is fine,
// because the temporary lives until the whole expression ends.
engine::Ref<Obj> parse(const std::string& text) {
  return engine::Ref<Obj>::adopt(Obj::parse(text));
}

// Returns a bare packet: callers either wrap it in a Ref or hand it to a parent with addChildren.
// Values are strings, as in a reply, so the models' number parsing is exercised too.
Packet* row(std::initializer_list<std::pair<const char*, std::string>> attrs) {
  Packet* packet = createPacket(68);
  for (const auto& [key, value] : attrs) packet->add(key, value);
  return packet;
}

// Gives each test a language file whose texts name their own ids, so an expected title or status
// shows which id was looked up.
class AchieveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    std::string texts;
    // Builds "text 0" to "text 319"; the comma goes before each entry but the first, which keeps
    // the array valid JSON.
    for (int id = 0; id < 320; ++id) {
      texts += (id ? ",\"text " : "\"text ") + std::to_string(id) + "\"";
    }
    engine::Ref<Obj> file = parse("{\"order\": [\"vi\"], \"version\": 0, \"vi\": [" + texts + "]}");
    env_.manager().applyLanguageFile(file.get());
  }
  // The screen and the queue are let go before the engine reset, while what they use is still
  // there.
  void TearDown() override {
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    test::resetEngine();
  }
  // Shows a screen and runs one simulated second, so its opening request is already in the log on
  // return. The caller's reference is given up by autorelease, so the pointer is borrowed and
  // should not be used after another screen replaces it.
  LoggedAchieve* present(AchieveScreen::Type type) {
    auto* screen = new LoggedAchieve(type);
    screen->autorelease();
    GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
    frames_.runFor(1);
    return screen;
  }

  test::ManagerEnv env_;
  test::RecordingShell shell_;
  test::FrameDriver frames_;
};

TEST_F(AchieveTest, TabsOfEachType) {
  const std::vector<achieve::Tab> ranks = achieve::rankingTabs();
  // Fourteen tabs: VIP, one overall list with subId -1, and twelve for single games.
  ASSERT_EQ(ranks.size(), 14u);
  // This title is fixed, while the next ones are built from language texts and put in capitals.
  EXPECT_EQ(ranks[0].title, "TOP VIP");
  EXPECT_EQ(ranks[0].command, 120);
  EXPECT_EQ(ranks[1].title, "TOP TEXT 273");
  EXPECT_EQ(ranks[1].subId, -1);
  EXPECT_EQ(ranks[2].title, "TOP TEXT 301");  // game 7 first
  EXPECT_EQ(ranks[2].subId, 7);
  EXPECT_EQ(ranks[13].subId, 9);
  EXPECT_EQ(achieve::tabName(68, 10), "") << "a game without a name";

  EXPECT_EQ(achieve::newsTabs(false).size(), 2u);
  // Restricted mode keeps one of the two news tabs, the one with subId 2, which is the mailbox.
  const std::vector<achieve::Tab> restricted = achieve::newsTabs(true);
  ASSERT_EQ(restricted.size(), 1u);
  EXPECT_EQ(restricted[0].subId, 2);
  EXPECT_EQ(restricted[0].title, "TEXT 65");
}

TEST_F(AchieveTest, RankingRowByCommandAndIndex) {
  struct Case {
    int command;
    int index;
    const char* badge;
    const char* detail;
    const char* value;
    bool levelWord;
    int rankStyle;
  };
  // Command 68 ranks by level, so the level is the value and the gold the detail; 69 and 120 swap
  // them. For 68 the star falls from 5 by one per place and stops at 1: index 3 gives 2, index 40
  // gives 1. For 120 the badge follows viptype, here 3.
  const Case cases[] = {
      {68, 0, IMG_SMALL_STAR_5, "(5.000.000.000 Gold)", "12", true, 8},
      {68, 3, IMG_SMALL_STAR_2, "(5.000.000.000 Gold)", "12", true, 7},
      {68, 40, IMG_SMALL_STAR_1, "(5.000.000.000 Gold)", "12", true, 7},
      {69, 2, IMG_VANG_1, "(Level 12)", "5.000.000.000 Gold", false, 8},
      {69, 3, IMG_VANG_2, "(Level 12)", "5.000.000.000 Gold", false, 7},
      {120, 5, IMG_V3, "(Level 12)", "5.000.000.000 Gold", false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " #" + std::to_string(c.index));
    // The money is past 32 bits, so a narrower integer on the way would spoil the text with its
    // dotted thousands.
    engine::Ref<Packet> packet(row({{"username", "ann"},
                                    {"money", "5000000000"},
                                    {"level", "12"},
                                    {"viptype", "3"},
                                    {"gid", "-1"},
                                    {"online", "1"}}));
    const achieve::RankRow shown = achieve::rankRow(*packet, c.command, c.index);
    EXPECT_EQ(shown.name, "ANN");
    // The index counts from 0 and the shown rank from 1.
    EXPECT_EQ(shown.rank, std::to_string(c.index + 1));
    EXPECT_EQ(shown.rankStyle, c.rankStyle);
    // The ring and rank style 8 belong to the first three places, indexes 0 to 2; index 3 already
    // has style 7.
    EXPECT_EQ(shown.ring, c.index < 3);
    EXPECT_EQ(shown.badge, c.badge);
    EXPECT_EQ(shown.detail, c.detail);
    EXPECT_EQ(shown.value, c.value);
    EXPECT_EQ(shown.levelWord, c.levelWord);
    // Under command 120 the VIP level is in the badge, so the avatar carries 0.
    EXPECT_EQ(shown.avatarVip, c.command == 120 ? 0 : 3);
    // A gid of -1 means no table, so there is no play button and the online image is shown
    // instead.
    EXPECT_FALSE(shown.playButton);
    EXPECT_EQ(shown.stateImage, IMG_ONLINE_STATE);
  }
}

TEST_F(AchieveTest, StateAndStatusOfARow) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, std::string>> attrs;
    bool play;
    const char* state;
    std::string status;
  };
  // Encoded twice on purpose: one decoding leaves text that is itself valid base64, so decoding
  // again would turn it into "hi" and be noticed.
  const std::string coded = entry::encodeBase64(entry::encodeBase64("hi"));
  // At a table the status is replaced by a text about the game, and the state image is empty. Game
  // 10 has no name to put there, so that row keeps its own decoded status but still offers play.
  const std::vector<Case> cases = {
      {"at a table", {{"gid", "7"}, {"status", coded}}, true, "", "text 195"},
      {"no game named", {{"gid", "10"}, {"status", coded}}, true, "", entry::encodeBase64("hi")},
      {"offline", {{"gid", "-1"}}, false, IMG_OFFLINE_STATE, ""},
      // Without "gid" the row is not at any table: no play button.
      {"no gid", {{"status", coded}}, false, IMG_OFFLINE_STATE, entry::encodeBase64("hi")},
      {"vip limited", {{"viptype2", "12"}, {"viptype", "1"}}, false, IMG_OFFLINE_STATE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<Packet> packet(createPacket(69));
    for (const auto& [key, value] : c.attrs) packet->add(key, value);
    const achieve::RankRow first = achieve::rankRow(*packet, 69, 4);
    EXPECT_EQ(first.playButton, c.play);
    EXPECT_EQ(first.stateImage, c.state);
    EXPECT_EQ(first.status, c.status);
    // Shown again (scrolled away and back): the same text, not decoded a second time.
    EXPECT_EQ(achieve::rankRow(*packet, 69, 4).status, c.status);
    if (packet->contain("viptype2")) {
      // viptype2 is 12 and viptype 1, yet the level is 7: viptype2 is preferred and limited to 7.
      EXPECT_EQ(first.vip, 7);
    }
  }
}

TEST_F(AchieveTest, NewsRowButton) {
  struct Case {
    std::vector<std::pair<const char*, std::string>> attrs;
    bool isNew;
    achieve::NewsButton button;
  };
  // iType 2 decides first: that row is hot as well and still gets Delete. A missing isNew counts
  // as new; just an explicit "0" turns it off.
  const std::vector<Case> cases = {
      {{{"iType", "2"}, {"isHot", "1"}}, true, achieve::NewsButton::Delete},
      {{{"iType", "1"}, {"isHot", "1"}, {"isNew", "0"}}, false, achieve::NewsButton::Hot},
      {{{"iType", "1"}}, true, achieve::NewsButton::Hidden},
  };
  for (const Case& c : cases) {
    engine::Ref<Packet> packet(createPacket(80));
    for (const auto& [key, value] : c.attrs) packet->add(key, value);
    const achieve::NewsRow shown = achieve::newsRow(*packet);
    EXPECT_EQ(shown.isNew, c.isNew);
    EXPECT_EQ(shown.button, c.button);
  }
}

TEST_F(AchieveTest, ClicksSendWhatTheRowAsksFor) {
  LoggedAchieve* screen = present(AchieveScreen::kRankings);
  // Opening the screen has already logged a page request, which would otherwise head the first
  // case's log.
  screen->log.clear();
  struct Case {
    int code;
    std::vector<std::pair<const char*, std::string>> attrs;
    std::vector<std::string> log;
  };
  // A join does not copy the row blindly: gid 11 goes out as 6 and rcolumn 0 as 1. Code 70 sends
  // the same command as 58, and a code with no handling here, 5, sends nothing.
  const std::vector<Case> cases = {
      {13,
       {{"gid", "11"}, {"rid", "2"}, {"rlevel", "1"}, {"bid", "9"}, {"rcolumn", "0"}},
       {"sent 13 bid=9 did=0 gid=6 rcolumn=1 rid=2 rlevel=1"}},
      {13, {{"gid", "-1"}}, {}},
      // A row without "gid": no join for game 0.
      {13, {{"rid", "2"}, {"bid", "9"}}, {}},
      {58, {{"username", "ann"}}, {"sent 58 username=ann"}},
      {70, {{"username", "bob"}}, {"sent 58 username=bob"}},
      {81, {{"iType", "1"}, {"id", "44"}}, {"sent 150 json type=81 iType=1 id=44"}},
      {5, {{"gid", "7"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    engine::Ref<Packet> packet(createPacket(68));
    for (const auto& [key, value] : c.attrs) packet->add(key, value);
    // The answer is false whether or not a request was sent, so it says nothing about success.
    EXPECT_FALSE(screen->onItemClicked(c.code, packet.get(), nullptr));
    EXPECT_EQ(screen->log, c.log);
    // The screen waits exactly when something was sent; a row that sends nothing must not leave it
    // blocked.
    EXPECT_EQ(screen->isWaiting(), !c.log.empty());
    screen->log.clear();
    // Waiting is cleared by hand, since no reply arrives to end it.
    screen->hideWaiting();
  }
  // 82 asks first; only the OK button sends.
  engine::Ref<Packet> mail(createPacket(80));
  mail->add("iType", 2);
  mail->add("id", 5);
  screen->onItemClicked(82, mail.get(), nullptr);
  EXPECT_TRUE(screen->log.empty());
  // Any answer but OK drops the request, so a second tap is needed to get a new question.
  screen->lastConfirm()(-802);
  EXPECT_TRUE(screen->log.empty());
  screen->onItemClicked(82, mail.get(), nullptr);
  screen->lastConfirm()(-803);
  // Two taps and two answers leave one line, the one from -803.
  EXPECT_EQ(screen->log, std::vector<std::string>{"sent 150 json type=82 iType=2 id=5"});
}

TEST_F(AchieveTest, RankingPagesAskAndLoadThroughTheTabs) {
  LoggedAchieve* screen = present(AchieveScreen::kRankings);
  ASSERT_EQ(screen->getTabCount(), 14);
  ASSERT_FALSE(screen->log.empty());
  // The first tab asks for its page by itself when the screen opens, from row 0 and 100 at a time.
  EXPECT_EQ(screen->log.front(), "sent 120 gid=-1 numget=100 start=0");
  // The reply is matched to its tab by command and gid, so both must equal those of the request.
  engine::Ref<Packet> reply(createPacket(120));
  reply->add("gid", -1);
  reply->add("start", 0);
  reply->add("numget", 100);
  reply->add("total", 230);
  for (int i = 0; i < 100; ++i) reply->addChildren(row({{"username", "p" + std::to_string(i)}}));
  EXPECT_TRUE(screen->onPacket(reply.get()));
  EXPECT_EQ(screen->getInfo(0)->rows().size(), 100u);
  // 100 of 230 rows are loaded, so more remain to be asked for.
  EXPECT_TRUE(screen->getInfo(0)->hasMore());
  // A list for a tab it does not have is ignored.
  reply->add("gid", 10);
  // Command 68 with gid 10 has no tab, the same pair for which tabName gives an empty title.
  reply->setName(68);
  EXPECT_FALSE(screen->onPacket(reply.get()));
}

TEST_F(AchieveTest, ADoneItemReloadsTheMailboxOutsideTheRestrictedModeOnly) {
  // The mode is set before the screen is made, because the tabs it builds depend on it; the second
  // round's screen replaces the first.
  for (bool restricted : {false, true}) {
    SCOPED_TRACE(restricted ? "restricted" : "open");
    env_.manager().setForeign(restricted);
    LoggedAchieve* screen = present(AchieveScreen::kNews);
    ASSERT_EQ(screen->getTabCount(), restricted ? 1 : 2);
    // With a single tab there is nothing to switch between, so the indicator is hidden.
    EXPECT_EQ(screen->getIndicator()->isVisible(), !restricted);
    ASSERT_FALSE(screen->log.empty());
    EXPECT_EQ(screen->log.front(),
              std::string("sent 150 json type=80 start=0 iType=") + (restricted ? "2" : "1"));
    // A news page of 100 with "isMore" 0 is taken and leaves room for more.
    std::string rows;
    // A full page of 100 is what matters for hasMore here, as isMore is 0.
    for (int i = 0; i < 100; ++i) rows += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + "}";
    // The page's iType must be that of the first tab: 1 normally, 2 in restricted mode.
    engine::Ref<Obj> news = parse("{\"iType\":" + std::string(restricted ? "2" : "1") +
                                  ",\"start\":0,\"isMore\":0,\"data\":[" + rows + "]}");
    EXPECT_TRUE(screen->onJson(80, news.get()));
    EXPECT_TRUE(screen->getInfo(0)->hasMore());
    // No tab has iType 7, so the list is refused.
    EXPECT_FALSE(screen->onJson(80, parse("{\"iType\":7,\"data\":[]}").get()));
    screen->log.clear();
    // In the open round the first tab is iType 1, so the mailbox is not in front. In the
    // restricted round the first tab is the mailbox itself, and even so it is neither emptied nor
    // asked for again.
    EXPECT_TRUE(screen->onJson(82, parse("{}").get()));
    EXPECT_TRUE(screen->log.empty()) << "the mailbox tab is not shown: nothing is asked for";
    EXPECT_EQ(screen->getInfo(0)->rows().size(), 100u) << "the first tab keeps its rows";
    // What follows needs a second tab, which restricted mode does not have.
    if (restricted) continue;

    // On the mailbox tab: its rows go and its first page is asked for again.
    screen->getIndicator()->setFocusIndex(1, false);
    frames_.runFor(1);
    EXPECT_EQ(screen->log, std::vector<std::string>{"sent 150 json type=80 start=0 iType=2"});
    EXPECT_TRUE(screen->onJson(
        80, parse("{\"iType\":2,\"start\":0,\"isMore\":1,\"data\":[{\"id\":5}]}").get()));
    // One row is loaded first, so that its removal by the next 82 can be seen.
    ASSERT_EQ(screen->getInfo(1)->rows().size(), 1u);
    screen->log.clear();
    EXPECT_TRUE(screen->onJson(82, parse("{}").get()));
    EXPECT_EQ(screen->getInfo(1)->rows().size(), 0u);
    EXPECT_EQ(screen->log, std::vector<std::string>{"sent 150 json type=80 start=0 iType=2"});
  }
}

}  // namespace
