/*
 * Puts RequestAblePage nodes on a test screen and reads back what a player would see: the spinner,
 * the empty text and the rows in the grid. A page wraps a request list, so preShow,
 * requestIfNeeded, onPacket and clean follow the same one-request rule, while the grid builds
 * TestRow nodes for the rows in view. Frames are stepped by hand between a change and a look at
 * the grid. The last cases cover clicks passed on from rows, answers to row actions, and pages
 * inside a tabbed popup.
 */
#include "screens/lists/request_able_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/language.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "tests/screens/game/screen_env.h"
#include "tests/screens/lists/list_nodes.h"
#include "tests/screens/lists/list_test_util.h"
#include "ui/popup/dynamic_popup.h"
#include "ui/scroll/scroll_grid.h"
#include "ui/scroll/scroll_page.h"
#include "ui/tabs/title_indicator.h"
#include "ui/widgets/toast.h"

namespace {

using liststest::reply;
using liststest::shownIds;
using liststest::TestRow;

constexpr float kRowHeight = 100;
// Four rows of 100 fill the height of 400.
const engine::Size kPageSize(600, 400);

class RequestAblePageTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen = presentScreen("Host");
    // The count is static and so shared by the tests; each one starts it from zero.
    TestRow::made = 0;
  }
  // A page of command 70 on the screen, rows told apart by "id"; requests are written down
  // unless `defaultRequest`.
  RequestAblePage* addPage(bool defaultRequest = false) {
    // Left empty when the default is wanted: the page then has the current screen send the game
    // action.
    RequestAblePage::RequestFn request;
    if (!defaultRequest) {
      request = [this](const std::string& key, RequestAblePage&) { keys.push_back(key); };
    }
    RequestAblePage* page = RequestAblePage::create<TestRow>(
        kPageSize, 70, engine::Size(kPageSize.width, kRowHeight), request, nullptr, "id");
    screen->addChild(page);
    return page;
  }

  screentest::ProbeScreen* screen = nullptr;
  std::vector<std::string> keys;
};

TEST_F(RequestAblePageTest, TheSpinnerTurnsUntilTheFirstReplyAndRepeatedRowsShowOnce) {
  RequestAblePage* page = addPage();
  page->preShow("alice");
  engine::Sprite* spinner = page->getSpinner();
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_FALSE(page->getEmptyLabel()->isVisible());
  // A second preShow while waiting does not stack a second turn.
  page->preShow("alice");
  frames_.step(30);
  EXPECT_NEAR(spinner->getRotation(), 90, 1.0);
  EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);

  EXPECT_TRUE(page->requestIfNeeded());
  // The result tells whether a request went out, so it is false while the first one is unanswered.
  EXPECT_FALSE(page->requestIfNeeded());
  EXPECT_EQ(keys, (std::vector<std::string>{"alice"}));
  EXPECT_TRUE(spinner->isVisible());

  EXPECT_FALSE(page->onPacket(reply(71, {1}), "alice"));
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_TRUE(page->onPacket(reply(70, {1, 2, 2, 3}), "alice"));
  EXPECT_FALSE(spinner->isVisible());
  // The end of the wait also ends the turning, so the hidden spinner has no action left running.
  EXPECT_EQ(spinner->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(page->getEmptyLabel()->isVisible());
  // The grid is read after a frame has run; getItemCount reads the list behind it.
  frames_.step();
  EXPECT_EQ(shownIds(page->getGrid()), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(page->getItemCount(), 3);
}

TEST_F(RequestAblePageTest, AnEmptyReplyShowsTheEmptyText) {
  RequestAblePage* page = addPage();
  page->preShow("");
  page->requestIfNeeded();
  EXPECT_TRUE(page->onPacket(reply(70, {}), ""));
  frames_.step();
  EXPECT_FALSE(page->getSpinner()->isVisible());
  engine::Label* label = page->getEmptyLabel();
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->getString(), entry::getString(RequestAblePage::kEmptyText));
  EXPECT_TRUE(page->getGrid()->getShownItems().empty());
}

TEST_F(RequestAblePageTest, CleaningArmsOneMoreRequestAndTheSpinner) {
  RequestAblePage* page = addPage();
  page->preShow("k");
  page->requestIfNeeded();
  ASSERT_TRUE(page->onPacket(reply(70, {1, 2}), "k"));
  page->clean();
  page->preShow("k");
  EXPECT_TRUE(page->getSpinner()->isVisible());
  EXPECT_TRUE(page->requestIfNeeded());
  EXPECT_FALSE(page->requestIfNeeded());
  EXPECT_EQ(keys.size(), 2u);
  // The rows of the first reply are gone from view as well, not just from the list.
  frames_.step();
  EXPECT_TRUE(page->getGrid()->getShownItems().empty());
}

TEST_F(RequestAblePageTest, WithoutARequestTheCurrentScreenSendsTheGameAction) {
  RequestAblePage* page = addPage(true);
  page->preShow("bob");
  page->requestIfNeeded();
  // Asked twice, sent once: the one-request rule holds for the default request too.
  page->requestIfNeeded();
  EXPECT_EQ(screen->sent, (std::vector<int>{70}));
}

TEST_F(RequestAblePageTest, RowsAreRecycledAsTheGridScrolls) {
  RequestAblePage* page = addPage();
  // Starts from a reply with no rows and adds 50, with ids 0 to 49.
  Packet* rows = reply(70, {});
  for (int id = 0; id < 50; ++id) {
    Packet* row = createPacket(70);
    row->add("id", id);
    rows->addChildren(row);
  }
  ASSERT_TRUE(page->onPacket(rows, ""));
  frames_.step();
  ScrollGrid* grid = page->getGrid();
  const int inView = static_cast<int>(kPageSize.height / kRowHeight);
  EXPECT_EQ(static_cast<int>(grid->getShownItems().size()), inView);
  // Ten jumps of a tenth of the range each, with a frame after each one for the grid to refill, so
  // rows are shown along the way and not just at the two ends.
  for (int step = 1; step <= 10; ++step) {
    grid->setOffset(grid->getMaxOffset() * step / 10, false);
    frames_.step();
  }
  std::vector<std::string> last = shownIds(grid);
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back(), "49");
  // Only about a view's worth of row nodes was ever made for the 50 rows.
  EXPECT_LE(TestRow::made, inView + 2);
}

TEST_F(RequestAblePageTest, AnActionSourceSendsItsClicksToThePageWithCodeZero) {
  // Keeps the code and the row of each click. The dynamic_cast gives null for data that is no
  // TestRow, which the comparison at the end would show.
  struct ClickPage : RequestAblePage {
    void globalClick(ITouchable* source) override {
      codes.push_back(source->getCode());
      rows.push_back(dynamic_cast<TestRow*>(source->getData()));
    }
    std::vector<int> codes;
    std::vector<TestRow*> rows;
  };
  // The subclass goes through new, init and autorelease by hand. Where create takes the row type
  // as a template argument, init takes a function that makes a row.
  auto* page = new ClickPage();
  ASSERT_TRUE(page->init(
      kPageSize, 70, engine::Size(kPageSize.width, kRowHeight),
      [] { return engine::createAutoreleased<TestRow>(engine::Size(600, 100)); },
      [](const std::string&, RequestAblePage&) {}, nullptr, "id"));
  page->autorelease();
  // Tells the page which part of a row can be clicked. The cast relies on the function above
  // making TestRow and nothing else.
  page->setActionSource(
      [](engine::Node* row) -> ITouchable* { return static_cast<TestRow*>(row)->getButton(); });
  screen->addChild(page);
  ASSERT_TRUE(page->onPacket(reply(70, {4, 5}), ""));
  frames_.step();
  // Index 1 is the row with id 5.
  auto* second = dynamic_cast<TestRow*>(page->getGrid()->getItemAt(1));
  ASSERT_NE(second, nullptr);
  second->getButton()->onClick();
  EXPECT_EQ(page->codes, (std::vector<int>{0}));
  EXPECT_EQ(page->rows, (std::vector<TestRow*>{second}));
}

TEST_F(RequestAblePageTest, ARowActionAnswerToastsOnTheScreenAndTakesItsRowOffTheGrid) {
  RequestAblePage* page = RequestAblePage::create<TestRow>(
      kPageSize, RequestAbleList::kRowActionCommand, engine::Size(kPageSize.width, kRowHeight),
      [](const std::string&, RequestAblePage&) {}, nullptr, "id");
  screen->addChild(page);
  ASSERT_TRUE(page->onPacket(reply(60, {5, 6, 7}), ""));
  frames_.step();
  Packet* answer = createPacket(RequestAbleList::kRowActionDone);
  answer->add("message", "Item removed");
  answer->add("code", 0);
  answer->add("id", 6);
  // False, though the page has acted on it: the row goes and the toast appears all the same.
  EXPECT_FALSE(page->onPacket(answer, ""));
  frames_.step();
  EXPECT_EQ(shownIds(page->getGrid()), (std::vector<std::string>{"5", "7"}));
  ASSERT_NE(screen->getToast(), nullptr);
  EXPECT_EQ(screen->getToast()->getLabel()->getString(), "Item removed");
}

TEST_F(RequestAblePageTest, InATabbedPopupEachPageAsksOnceWithThePopupsKey) {
  std::vector<std::string> sent;
  // Writes the command with the key, as in "70 bob", so that the requests of the two pages can be
  // told apart.
  auto recorder = [&sent](const std::string& key, RequestAblePage& page) {
    sent.push_back(std::to_string(page.list().getCommandId()) + " " + key);
  };
  engine::Ref<DynamicPopup> popup = DynamicPopup::create();
  const engine::Size size(500, 300);
  RequestAblePage* pages[2];
  for (int i = 0; i < 2; ++i) {
    pages[i] = RequestAblePage::create<TestRow>(size, 70 + i, engine::Size(500, kRowHeight),
                                                recorder, nullptr, "id");
    popup->addPage("Tab", pages[i], 0.5f);
  }
  popup->setPageKey("bob");
  popup->show();
  // Half a second past the show time, so the opening is over before the requests are read.
  frames_.runFor(popup->getShowTime() + 0.5f);
  // The page in front has asked; the one behind it, not yet shown, has not.
  EXPECT_EQ(sent, (std::vector<std::string>{"70 bob"}));
  EXPECT_TRUE(pages[0]->getSpinner()->isVisible());

  // The second page's rows come before it is ever shown: the popup hands them to it, the screen
  // does not see them, and turning to it asks for nothing.
  take();
  EXPECT_TRUE(screen->routePacket(reply(71, {1, 2})));
  EXPECT_EQ(pages[1]->getItemCount(), 2);
  EXPECT_TRUE(take().empty());
  popup->getTabBar()->setFocusIndex(1, true);
  // A second for the turn to the second tab to finish, which the pager's index then confirms.
  frames_.runFor(1.0f);
  ASSERT_EQ(popup->getPager()->getCurrentIndex(), 1);
  // Nothing new was asked: the rows that came early have settled the second page's request.
  EXPECT_EQ(sent, (std::vector<std::string>{"70 bob"}));
  EXPECT_FALSE(pages[1]->getSpinner()->isVisible());
  EXPECT_EQ(shownIds(pages[1]->getGrid()), (std::vector<std::string>{"1", "2"}));
  popup->hide();
  frames_.runFor(1.0f);
}

}  // namespace
