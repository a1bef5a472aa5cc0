// The room screen on stage, driven like a person: opened from another screen, its rooms and
// tables arriving, a tab tapped, a table tapped, the grid pulled down to refresh, the sort
// buttons; coming back from a VIP table; server input it must not act on.
#include "lobby/rooms/room_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/config/settings_keys.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/text/money_format.h"
#include "core/trace/trace.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "lobby/rooms/board_info.h"
#include "lobby/rooms/board_item.h"
#include "lobby/rooms/board_page.h"
#include "lobby/rooms/room_images.h"
#include "lobby/rooms/room_item.h"
#include "screens/registry/screen_args.h"
#include "screens/registry/screen_factory.h"
#include "tests/lobby/stage_screen.h"
#include "tests/support/engine_reset.h"
#include "tests/support/fake_ports.h"
#include "tests/support/frame_driver.h"
#include "tests/support/input_driver.h"
#include "tests/support/recording_shell.h"
#include "tests/support/test_manager.h"
#include "tests/support/ui_registry.h"
#include "ui/buttons/base_button.h"
#include "ui/dialog/dialog_images.h"
#include "ui/scroll/scroll_grid.h"
#include "ui/scroll/scroll_page.h"
#include "ui/tabs/split_indicator.h"

VEXMORA_REGISTER_UI(kScreen, RoomScreen, [] { return RoomScreen::create(7, -1, -1, -1); });
VEXMORA_REGISTER_UI(kWidget, BoardItem, [] { return BoardItem::create(); });
VEXMORA_REGISTER_UI(kWidget, BoardPage, [] { return BoardPage::create(engine::Size(600, 400)); });
VEXMORA_REGISTER_UI(kWidget, RoomItem, [] { return RoomItem::create(nullptr); });

namespace {

namespace img = entry::ImageName;
using Attrs = std::map<std::string, std::string>;

using lobbytest::attrLine;

// The real screen, its requests written down instead of sent.
class RecordingRoom : public RoomScreen {
 public:
  // The four opening values are read from the argument packet, as gotoListBoard passed them. sent_
  // is still null while configure() runs, and sendPacket() writes through it unchecked, so
  // configure() must not send anything.
  static RecordingRoom* create(const Packet& args, std::vector<std::string>* sent) {
    RecordingRoom* screen = make<RecordingRoom>();
    screen->configure(args.getInt(screen_args::kGameId), args.getInt(screen_args::kColumn),
                      args.getInt(screen_args::kRoomId), args.getInt(screen_args::kRoomLevel));
    screen->sent_ = sent;
    return screen;
  }
  // Turns each request into one line, the packet number and then its attributes in key order, such
  // as "sent 11 did=0 gid=6 rcolumn=1 rid=1 rlevel=0". The packet is only read during the call and
  // not kept.
  void sendPacket(Packet* packet) override {
    sent_->push_back(attrLine("sent " + std::to_string(packet->getName()), *packet));
  }

 private:
  // Borrowed, not owned: it points at the fixture's vector, which has to outlive the screen.
  std::vector<std::string>* sent_ = nullptr;
};

// The screen the room list is opened from, and the home screen it goes back to.
using Lobby = lobbytest::StageScreen;

// Builds a server reply: attrs go on the packet itself, and each row becomes a child packet in the
// order given. Empty rows give a reply without children. The returned Ref keeps the packet alive
// when frames run between building it and routing it.
engine::Ref<Packet> reply(int id, const Attrs& attrs, const std::vector<Attrs>& rows) {
  engine::Ref<Packet> packet(createPacket(id));
  for (const auto& [key, value] : attrs) packet->add(key, value);
  for (const Attrs& row : rows) {
    Packet* child = createPacket(0);
    for (const auto& [key, value] : row) child->add(key, value);
    packet->addChildren(child);
  }
  return packet;
}

// Registers a frame that has no texture: the name can be looked up and the size is known, but
// there is nothing to draw. The rectangle and the original size are the same, so the frame counts
// as untrimmed.
void addFrame(const std::string& name, engine::Size size) {
  engine::SpriteFrameCache::getInstance().addSpriteFrame(
      engine::SpriteFrame::create(nullptr, engine::Rect(engine::Vec2(), size), false, {}, size),
      name);
}

// Rooms of game 6: two in column 1, one in column 0, a free one (level 3) and a VIP one.
const std::vector<Attrs> kRooms = {
    {{"rid", "1"}, {"rlevel", "0"}, {"rcolumn", "1"}, {"rname", "1"}, {"full", "3"}},
    {{"rid", "2"}, {"rlevel", "0"}, {"rcolumn", "1"}, {"rname", "2"}},
    {{"rid", "3"}, {"rlevel", "0"}, {"rcolumn", "0"}, {"rname", "3"}},
    {{"rid", "4"}, {"rlevel", "3"}, {"rcolumn", "1"}, {"rname", "4"}},
    {{"rid", "5"}, {"rlevel", "2"}, {"rcolumn", "1"}, {"rname", "5"}},
};

// Opens the real room screen through a lobby screen and feeds it replies with route(). The
// factories and the trace sink write into the fixture's vectors through captured pointers, so
// requests, opened screens and trace lines can each be checked after a step.
class RoomScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    ScreenFactory::getInstance().clear();
    // Refused server input shows only as a trace line, so the lines are kept for traceHas().
    trace::setSink([this](const std::string& line) { traced_.push_back(line); });
    connection_.connected = true;
    env_.manager().setMainConnection(&connection_);
    addFrame(img::IMG_LISTPHONG_BANCHO, {180, 130});
    addFrame(img::IMG_LISTPHONG_BG_BT, {120, 60});
    addFrame(img::IMG_LISTPHONG_CHOINGAY, {160, 80});
    addFrame(img::IMG_LISTPHONG_REF, {50, 50});
    addFrame(img::IMG_LISTPHONG_BAN4, {180, 90});
    addFrame(img::IMG_SPLASH_LOADDING, {80, 80});
    // The factory logs the arguments before building the screen, so a test sees both what was
    // asked for and how often a room screen was made.
    ScreenFactory::getInstance().add(screen_name::kRoom, [this](const Packet& args) {
      opened_.push_back(attrLine("RoomScreen", args));
      return RecordingRoom::create(args, &sent_);
    });
    ScreenFactory::getInstance().add(screen_name::kHome, [this](const Packet&) {
      opened_.push_back("HomeScreen");
      Lobby* home = Lobby::create(screen_name::kHome, &sent_);
      home->callSite = true;
      return home;
    });
  }
  // The order matters. The screen and the queue go first, while the factories and vectors they may
  // still use exist. The factories and the sink capture this fixture and would dangle into the
  // next test if they stayed. The sink goes last, so lines traced during the reset still have
  // somewhere to go.
  void TearDown() override {
    env_.manager().setScreen(nullptr);
    env_.manager().clearQueue(false);
    ScreenFactory::getInstance().clear();
    test::resetEngine();
    trace::setSink(nullptr);
  }

  // The room screen, opened by gotoListBoard from a lobby screen, with its room list in.
  RoomScreen* open(int gameId, int column, int roomId, int roomLevel,
                   const std::vector<Attrs>& rooms = kRooms) {
    Lobby* from = Lobby::create("Lobby", &sent_);
    from->callSite = true;
    from->callSite = true;
    GameScreen::present(from, GameScreen::TransType::None, 0, nullptr);
    frames_.step(2);
    from->gotoListBoard(gameId, column, roomId, roomLevel);
    auto* room = env_.manager().getScreen<RoomScreen*>();
    // No room screen becomes current when the game is switched off. Returning here also keeps the
    // room list from being routed to another screen; callers must check for null.
    if (!room) return nullptr;
    // Lets the screen switch finish before the reply comes in. The case of an earlier reply has
    // its own test below.
    frames_.runFor(0.5f);
    route(reply(10, {{"code", "0"}}, rooms));
    frames_.runFor(0.5f);
    // After an empty room list the home screen has already taken over, so the pointer is then good
    // for a null check only.
    return room;
  }
  // Hands the packet straight to the current screen, whichever that is, without going through the
  // connection. The screen pointer is not checked, so one must be current.
  void route(const engine::Ref<Packet>& packet) {
    env_.manager().getScreen<GameScreen*>()->routePacket(packet.get());
  }
  // Returns the requests written since the last call and empties the log, so that an expectation
  // sees only what its own step sent. The swap leaves sent_ itself in place, which matters because
  // the screens hold its address.
  std::vector<std::string> take() {
    std::vector<std::string> sent;
    sent.swap(sent_);
    return sent;
  }
  static std::vector<int> roomIds(const RoomScreen& screen) {
    std::vector<int> ids;
    for (const auto& room : screen.currentRooms()) ids.push_back(room->getRoomID());
    return ids;
  }
  // The table numbers of a page's items in grid order.
  static std::vector<std::string> numbers(BoardPage& page) {
    // The sort key puts higher rows first and, within a row, smaller x first, because y grows
    // upwards. An item at (10, 300) gets -2999990, its neighbour at (210, 300) gets -2999790 and
    // one at (10, 100) gets -999990. Items at the same position fall back to the order of their
    // texts.
    std::vector<std::pair<float, std::string>> items;
    for (engine::Node* node : page.getGrid()->getShownItems()) {
      auto* item = dynamic_cast<BoardItem*>(node);
      // The grid may list nodes that are hidden or are not tables, and those must not count as
      // tables on show.
      if (!item || !item->isVisible()) continue;
      items.emplace_back(-item->getPositionY() * 10000 + item->getPositionX(),
                         item->numberLabel()->getString());
    }
    std::sort(items.begin(), items.end());
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.second);
    return texts;
  }
  // Matches a part of a line, so a test need not know what else the trace writes around its
  // message.
  bool traceHas(const std::string& part) const {
    return std::any_of(traced_.begin(), traced_.end(),
                       [&part](const std::string& line) { return line.find(part) != line.npos; });
  }
  // Drags the page's grid down by `distance` world units from its middle, and lets go. Past its
  // top the grid follows a third of the way.
  void pull(BoardPage& page, float distance) {
    // The drag starts in the middle of the grid and moves in ten equal parts with a frame after
    // each, so the grid sees a movement and not one jump. A distance of 300 goes 30 lower per
    // frame.
    engine::Vec2 at = test::InputDriver::centreOf(*page.getGrid());
    input_.touchDownAt(at);
    frames_.step();
    for (int step = 1; step <= 10; ++step) {
      input_.touchMoveTo(engine::Vec2(at.x, at.y - distance * step / 10));
      frames_.step();
    }
    input_.touchUpAt(engine::Vec2(at.x, at.y - distance));
  }

  test::ManagerEnv env_;
  test::RecordingShell shell_;
  test::FakeConnection connection_;
  test::FrameDriver frames_;
  // Built from frames_, so it has to be declared after it: members are initialised in the order of
  // declaration.
  test::InputDriver input_{frames_};
  // These vectors are declared last and so destroyed first, before env_. That is why TearDown has
  // to drop the screen and the factories that write to them.
  std::vector<std::string> sent_;
  std::vector<std::string> opened_;
  std::vector<std::string> traced_;
};

// One visit from start to end, each step relying on the state the one before left: room list,
// table list, joining a table, changing tabs and play-now. take() between the steps separates
// their requests.
TEST_F(RoomScreenTest, APlayerPicksARoomAndATable) {
  // Ba Cay from the home grid: the rooms of game 6, first tab column 1.
  RoomScreen* screen = open(11, -1, -1, -1);
  ASSERT_NE(screen, nullptr);
  // The game asked for is 11, but its tables live in the rooms of game 6, so the screen is opened
  // with 6 and its requests name 6. The three -1 values mean that no column, room or level is
  // asked for.
  EXPECT_EQ(opened_, std::vector<std::string>{"RoomScreen gid=6 rcolumn=-1 rid=-1 rlevel=-1"});
  EXPECT_EQ(env_.manager().getGameId(), 6);
  EXPECT_FALSE(screen->isWaiting()) << "the room list hides the waiting layer";
  EXPECT_EQ(screen->tabColumns(), (std::vector<int>{1, 0, 2})) << "no VIP tab without the flag";
  EXPECT_EQ(screen->currentColumn(), 1);
  // Rooms 4 and 5 are in column 1 too, but their levels 3 and 2 keep them out: the level is looked
  // at before the column. Room 3 belongs to column 0.
  EXPECT_EQ(roomIds(*screen), (std::vector<int>{1, 2}));
  ASSERT_EQ(screen->getRoomBar()->getItemCount(), 2);
  auto* first = dynamic_cast<RoomItem*>(screen->getRoomBar()->getItemAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getOpacity(), RoomItem::kFocusedOpacity);
  ASSERT_NE(first->fillBar(), nullptr);
  EXPECT_FLOAT_EQ(first->fillBar()->getContentSize().width, 90);
  // Only the page in view asks for its tables.
  EXPECT_EQ(take(), (std::vector<std::string>{"sent 10 did=0 gid=6",
                                              "sent 11 did=0 gid=6 rcolumn=1 rid=1 rlevel=0"}));
  // Pages follow the order of the rooms, so page 0 belongs to room 1. Its spinner turns until the
  // table list arrives.
  BoardPage* page = screen->pageAt(0);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->getSpinner()->isVisible());

  // Its tables: a Ba Cay list comes back as game 11; stake ascending, then most players.
  route(reply(11, {{"gid", "11"}, {"rid", "1"}, {"rcolumn", "1"}, {"rlevel", "0"}},
              {{{"bid", "0"}, {"bstyle", "4"}, {"bmoney", "5000"}, {"bnumplayer", "1"}},
               {{"bid", "1"}, {"bstyle", "4"}, {"bmoney", "100"}, {"bnumplayer", "2"}},
               {{"bid", "2"}, {"bstyle", "9"}, {"bmoney", "8000000000"}, {"bnumplayer", "9"}},
               {{"bid", "3"}, {"bstyle", "4"}, {"bmoney", "100"}, {"bnumplayer", "4"}}}));
  frames_.step(3);
  EXPECT_FALSE(page->getSpinner()->isVisible());
  // A table's label is its id plus one. The two tables with stake 100 come first, id 3 with four
  // players before id 1 with two, giving 4 and 2. Then come 5000 (id 0, label 1) and 8000000000
  // (id 2, label 3).
  EXPECT_EQ(numbers(*page), (std::vector<std::string>{"4", "2", "1", "3"}));

  // A tap on a table joins it.
  BoardItem* tapped = nullptr;
  // Looks the table up by its id, since the sorted grid no longer shows the tables in the order of
  // the reply.
  for (engine::Node* node : page->getGrid()->getShownItems()) {
    auto* item = dynamic_cast<BoardItem*>(node);
    if (item && item->getInfo()->getBoardID() == 2) tapped = item;
  }
  ASSERT_NE(tapped, nullptr);
  // The stake past 32 bits shows whole, not as its low 32 bits.
  EXPECT_EQ(tapped->moneyLabel()->getString(), formatMoney(8000000000LL, BoardItem::kMoneyDigits));
  // 8000000000 less 4294967296, which is 2 to the 32nd, leaves 3705032704.
  EXPECT_NE(tapped->moneyLabel()->getString(), formatMoney(3705032704LL, BoardItem::kMoneyDigits));
  input_.tapNode(*tapped);
  // The request carries the id 2, not the label 3 on the table, and names game 6 although the list
  // came back as game 11.
  EXPECT_EQ(take(), std::vector<std::string>{"sent 13 bid=2 did=0 gid=6 rcolumn=1 rid=1 rlevel=0"});
  EXPECT_TRUE(screen->isWaiting());
  // No join reply comes in this test, so the waiting layer is taken away by hand before the next
  // taps.
  screen->hideWaiting();

  // Another tab: the rooms of column 0, whose page asks for its own tables.
  input_.tapNode(*screen->getTabs()->getItemAt(1));
  frames_.step(2);
  EXPECT_EQ(screen->currentColumn(), 0);
  EXPECT_EQ(roomIds(*screen), std::vector<int>{3});
  EXPECT_EQ(take(), std::vector<std::string>{"sent 11 did=0 gid=6 rcolumn=0 rid=3 rlevel=0"});

  // Play-now leaves the table to the server: from the free tab it names column 0.
  input_.tapNode(*screen->getTabs()->getItemAt(2));
  frames_.step(2);
  // Throws away what opening the free tab sent, so that the next check sees the play-now request
  // alone.
  take();
  input_.tapNode(*screen->playNowButton());
  // Neither a room nor a table is named. The free tab is column 2 among the tabs, yet the request
  // says column 0 and picks the free rooms by level 3.
  EXPECT_EQ(take(), std::vector<std::string>{"sent 112 gid=6 rcolumn=0 rlevel=3"});
}

TEST_F(RoomScreenTest, ATableDrawsItsSeatsAndReusesItsMarkers) {
  auto& frames = engine::SpriteFrameCache::getInstance();
  // Each seat has its own player image, found by its number, so all nine must exist before a
  // nine-seat table is drawn.
  for (int image = 1; image <= 9; ++image) {
    addFrame("listphong_nguoicho" + std::to_string(image) + ".png", {30, 30});
  }
  addFrame(img::IMG_LISTPHONG_NGUOICHOI_BG, {30, 30});
  engine::Ref<BoardItem> item(BoardItem::create());
  // A room made from a packet without attributes, so what the table shows comes from its
  // BoardInfo.
  engine::Ref<BoardPageInfo> room(BoardPageInfo::create(*createPacket(0)));
  // Nine seats, four seated: the first four markers in fill order show players, above.
  item->setInfo(BoardInfo::create(41, 9, 2500000, 4, 9), room.get());
  EXPECT_EQ(item->numberLabel()->getString(), "42");
  EXPECT_EQ(item->moneyLabel()->getString(), formatMoney(2500000, BoardItem::kMoneyDigits));
  ASSERT_EQ(item->markers().size(), 9u);
  // The fill order: entry i is the image number, kept as the tag, of the marker that fills as
  // number i. With four players the seats 9, 4, 3 and 5 are taken and the other five show the
  // empty seat.
  const std::vector<int> images = {9, 4, 3, 5, 6, 2, 1, 7, 8};
  for (size_t i = 0; i < images.size(); ++i) {
    engine::Sprite* marker = item->markers()[i];
    EXPECT_EQ(marker->getTag(), images[i]) << i;
    const bool seated = i < 4;
    EXPECT_EQ(marker->getSpriteFrame(),
              frames.getSpriteFrameByName(seated ? "listphong_nguoicho" +
                                                       std::to_string(images[i]) + ".png"
                                                 : img::IMG_LISTPHONG_NGUOICHOI_BG))
        << i;
    EXPECT_EQ(marker->getLocalZOrder(), seated ? 1 : -1) << i;
  }
  // Another style gives the markers back and takes the two it needs.
  std::vector<engine::Sprite*> before = item->markers();
  item->setInfo(BoardInfo::create(0, 2, 0, 2, 2), room.get());
  ASSERT_EQ(item->markers().size(), 2u);
  // Nine markers given back less two taken again leaves seven.
  EXPECT_EQ(item->pooledMarkers(), 7u);
  EXPECT_NE(std::find(before.begin(), before.end(), item->markers()[0]), before.end());
  EXPECT_EQ(item->markers()[1]->getTag(), 2);
  // A style without markers draws none.
  item->setInfo(BoardInfo::create(0, 3, 0, 2, 3), room.get());
  EXPECT_TRUE(item->markers().empty());
  // The two in use join the seven in the pool. Nine in total again means none was lost and none
  // was made anew.
  EXPECT_EQ(item->pooledMarkers(), 9u);
}

// The five seconds count from the last request for the page's tables, and the first of those was
// sent when the screen opened, not by a pull.
TEST_F(RoomScreenTest, PullingTheGridDownRefreshesAtMostOnceInFiveSeconds) {
  RoomScreen* screen = open(7, -1, -1, -1);
  ASSERT_NE(screen, nullptr);
  route(
      reply(11, {{"gid", "7"}, {"rid", "1"}, {"rcolumn", "1"}}, {{{"bid", "0"}, {"bstyle", "4"}}}));
  frames_.step(2);
  take();
  BoardPage* page = screen->pageAt(0);
  ASSERT_NE(page, nullptr);

  // Within 5 s of the first request: the circle shows, dim, and letting go asks nothing.
  pull(*page, 300);
  EXPECT_TRUE(page->getCircle()->isVisible());
  EXPECT_FALSE(page->isCircleEnabled());
  EXPECT_EQ(page->getCircle()->getOpacity(), BoardPage::kDimOpacity);
  // Time for a delayed request to show up, so that the empty log proves none was sent.
  frames_.runFor(1);
  EXPECT_TRUE(take().empty());

  // With the second run above, more than five seconds have now passed since the first request, so
  // the circle is enabled again without a new pull.
  frames_.runFor(5);
  EXPECT_TRUE(page->isCircleEnabled());
  // A short pull shows nothing and asks nothing.
  pull(*page, 15);
  EXPECT_FALSE(page->getCircle()->isVisible());
  frames_.runFor(1);
  EXPECT_TRUE(take().empty());
  pull(*page, 300);
  // The request goes out on letting go, with no further waiting, and is the same one that the page
  // sent when it opened.
  EXPECT_EQ(take(), std::vector<std::string>{"sent 11 did=0 gid=7 rcolumn=1 rid=1 rlevel=0"});
  EXPECT_FLOAT_EQ(env_.manager().getDispatchDelay(), BoardPage::kDispatchDelay);
  // The circle turns until the tables come back.
  route(
      reply(11, {{"gid", "7"}, {"rid", "1"}, {"rcolumn", "1"}}, {{{"bid", "0"}}, {{"bid", "1"}}}));
  frames_.runFor(1);
  // The new list replaces the old one: two tables, not three. Its rows carry only an id, so a
  // table must do without stake, style and players.
  EXPECT_EQ(numbers(*page).size(), 2u);
  EXPECT_FALSE(page->getCircle()->isVisible());
}

TEST_F(RoomScreenTest, SortButtonsReorderTheTablesAndTheChoiceOutlivesTheScreen) {
  RoomScreen* screen = open(7, -1, -1, -1);
  ASSERT_NE(screen, nullptr);
  route(reply(11, {{"gid", "7"}, {"rid", "1"}, {"rcolumn", "1"}},
              {{{"bid", "0"}, {"bmoney", "300"}, {"bnumplayer", "1"}},
               {{"bid", "1"}, {"bmoney", "100"}, {"bnumplayer", "3"}},
               {{"bid", "2"}, {"bmoney", "200"}, {"bnumplayer", "2"}}}));
  frames_.step(2);
  BoardPage* page = screen->pageAt(0);
  ASSERT_NE(page, nullptr);
  // Stakes 100, 200 and 300 belong to the ids 1, 2 and 0, which are labelled 2, 3 and 1.
  EXPECT_EQ(numbers(*page), (std::vector<std::string>{"2", "3", "1"}));
  EXPECT_TRUE(screen->sortArrow(1)->isFlippedY()) << "stake ascending";
  EXPECT_FALSE(screen->sortArrow(0)->isFlippedY());

  input_.tapNode(*screen->sortButton(1));  // stake first already: descending now
  frames_.step(2);
  EXPECT_FALSE(screen->sortArrow(1)->isFlippedY());
  EXPECT_EQ(numbers(*page), (std::vector<std::string>{"1", "3", "2"}));
  input_.tapNode(*screen->sortButton(0));  // players first, most first
  frames_.step(2);
  // Player counts 3, 2 and 1 belong to the ids 1, 2 and 0. The second tap on the same button below
  // turns that round, whereas the first tap only makes players the leading key.
  EXPECT_EQ(numbers(*page), (std::vector<std::string>{"2", "3", "1"}));
  input_.tapNode(*screen->sortButton(0));  // fewest first
  frames_.step(2);
  EXPECT_TRUE(screen->sortArrow(0)->isFlippedY());
  EXPECT_EQ(numbers(*page), (std::vector<std::string>{"1", "3", "2"}));

  screen->back();
  frames_.runFor(1);
  EXPECT_EQ(opened_.back(), "HomeScreen");
  // Drops what the switch left in the autorelease pool. The screen pointer must not be used from
  // here on; the settings are read from the manager.
  engine::AutoreleasePool::current().drain();
  Settings& settings = env_.manager().settings();
  // Each default given here is the opposite of the expected value, so a key that was never saved
  // fails the check.
  EXPECT_TRUE(settings.getBool(settings_key::kSortByPlayers, false));
  EXPECT_FALSE(settings.getBool(settings_key::kSortByMoney, true));
  EXPECT_TRUE(settings.getBool(settings_key::kSortById, false));
}

TEST_F(RoomScreenTest, BackFromAVipTableFocusesItsTabAndRoom) {
  // Has to be set before the screen opens: the flag is what adds the VIP tab, column 3.
  env_.manager().setSpecial(true);
  const std::vector<Attrs> rooms = {
      {{"rid", "1"}, {"rlevel", "0"}, {"rcolumn", "1"}},
      {{"rid", "20"}, {"rlevel", "2"}, {"rcolumn", "1"}},
      {{"rid", "30"}, {"rlevel", "2"}, {"rcolumn", "1"}},
  };
  RoomScreen* screen = open(7, 1, 30, 2, rooms);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->tabColumns(), (std::vector<int>{1, 0, 2, 3}));
  // The screen is opened with column 1 and level 2. The level wins, so the VIP tab at index 3 gets
  // the focus and not the tab of column 1.
  EXPECT_EQ(screen->getTabs()->getFocusedIndex(), 3);
  EXPECT_EQ(roomIds(*screen), (std::vector<int>{20, 30}));
  // Room 30 is second among the VIP rooms 20 and 30. The room bar and the pager must agree on that
  // index, or the bar would mark one room while another one's tables show.
  EXPECT_EQ(screen->getRoomBar()->getFocusedIndex(), 1);
  EXPECT_EQ(screen->getPager()->getCurrentIndex(), 1);
  const std::vector<std::string> sent = take();
  // The request uses the room's own column 1, not the tab's 3. It is searched for among the
  // others, since opening the screen sends more than this one.
  EXPECT_NE(std::find(sent.begin(), sent.end(), "sent 11 did=0 gid=7 rcolumn=1 rid=30 rlevel=2"),
            sent.end());
  // The room to focus was used once: a later tab opens on its first room.
  input_.tapNode(*screen->getTabs()->getItemAt(0));
  input_.tapNode(*screen->getTabs()->getItemAt(3));
  frames_.step(2);
  EXPECT_EQ(screen->getRoomBar()->getFocusedIndex(), 0);
}

TEST_F(RoomScreenTest, ServerInputItMustNotActOnChangesNothing) {
  RoomScreen* screen = open(7, -1, -1, -1);
  ASSERT_NE(screen, nullptr);
  take();
  const std::vector<int> before = roomIds(*screen);
  // A second room list, another game's tables, a room nobody listed.
  route(reply(10, {{"code", "0"}}, {{{"rid", "9"}, {"rcolumn", "1"}}}));
  route(reply(11, {{"gid", "3"}, {"rid", "1"}, {"rcolumn", "1"}}, {{{"bid", "0"}}}));
  route(reply(11, {{"gid", "7"}, {"rid", "77"}, {"rcolumn", "1"}}, {{{"bid", "0"}}}));
  // Room 1 exists, but in column 1. Id and column must both match for a table list to be taken.
  route(reply(11, {{"gid", "7"}, {"rid", "1"}, {"rcolumn", "0"}}, {{{"bid", "0"}}}));
  frames_.step(2);
  EXPECT_EQ(roomIds(*screen), before);
  // The first room is room 1, whose id two of the refused lists carried.
  EXPECT_TRUE(screen->currentRooms().front()->getTables().empty());
  EXPECT_TRUE(traceHas("rooms a second room list ignored"));
  EXPECT_TRUE(traceHas("rooms table list of game 3 ignored"));
  EXPECT_TRUE(traceHas("rooms table list of unknown room 77 column 1 ignored"));
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(opened_.size(), 1u);
}

// Does not use open(), which waits half a second before it sends the room list and so would miss
// this case.
TEST_F(RoomScreenTest, ARoomListAheadOfTheScreensSetUpIsKeptForIt) {
  Lobby* from = Lobby::create("Lobby", &sent_);
  from->callSite = true;
  GameScreen::present(from, GameScreen::TransType::None, 0, nullptr);
  frames_.step(2);
  from->gotoListBoard(7, -1, -1, -1);
  auto* screen = env_.manager().getScreen<RoomScreen*>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isWaiting());
  // A quick server answers before the switch has built the screen.
  route(reply(10, {{"code", "0"}}, kRooms));
  // The list is kept, not applied, because there are no tabs or pages yet to put it in.
  EXPECT_TRUE(screen->currentRooms().empty());
  frames_.runFor(0.5f);
  // No second reply was routed, so these rooms can only come from the kept one.
  EXPECT_EQ(roomIds(*screen), (std::vector<int>{1, 2}));
  EXPECT_FALSE(screen->isWaiting());
}

TEST_F(RoomScreenTest, NoRoomsOrASwitchedOffGameGoHome) {
  RoomScreen* screen = open(7, -1, -1, -1, {});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(opened_.back(), "HomeScreen") << "an empty room list";

  opened_.clear();
  open(2, -1, -1, -1);
  // The rooms are the same good ones as before, so it is the code, not the rows, that makes this
  // list a failure.
  route(reply(10, {{"code", "1"}}, kRooms));
  frames_.runFor(0.5f);
  EXPECT_EQ(opened_.back(), "HomeScreen") << "a failed room list";

  // The server's configuration switches game 6 off: Ba Cay's rooms never open.
  env_.manager().setServerConfig(R"({"6":1})");
  opened_.clear();
  take();
  // Game 11 is not itself switched off; it falls with game 6, whose rooms it uses. open() returns
  // before it routes a room list.
  EXPECT_EQ(open(11, -1, -1, -1), nullptr);
  EXPECT_EQ(opened_, std::vector<std::string>{"HomeScreen"});
  EXPECT_TRUE(take().empty()) << "no room list asked for";
}

}  // namespace
