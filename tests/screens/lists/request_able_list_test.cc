/*
 * Runs a RequestAbleList without any nodes, with a view that records toasts and jumps to the top.
 * preShow gives the key and turns the spinner on, requestData calls the request callback once, and
 * onPacket fills the rows from a matching reply and settles between rows and empty text; clean
 * arms the request again. Further cases cover the answers to row actions, a parse callback that
 * replaces the matching by command, and the default request that sends a packet.
 */
#include "screens/lists/request_able_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/request/network_requester.h"
#include "engine/base/object.h"
#include "tests/screens/lists/list_test_util.h"
#include "tests/support/engine_reset.h"
#include "tests/support/test_manager.h"

namespace {

using liststest::RecordingView;
using liststest::reply;

class RequestAbleListTest : public ::testing::Test {
 protected:
  // The request callback writes down the key instead of sending. The null parse callback leaves
  // the list to match replies by command, and "id" tells rows apart.
  RequestAbleList makePage(int command) {
    return RequestAbleList(
        command, [this](const std::string& key, RequestAbleList&) { keys.push_back(key); }, nullptr,
        "id");
  }
  void TearDown() override { test::resetEngine(); }  // the replies are autoreleased

  std::vector<std::string> keys;
  RecordingView view;
};

TEST_F(RequestAbleListTest, TheFirstRequestGoesOnceAndTheReplyFillsTheList) {
  RequestAbleList page = makePage(70);
  page.setView(&view);
  page.preShow("alice");
  EXPECT_TRUE(page.spinnerVisible());
  EXPECT_FALSE(page.emptyTextVisible());
  for (int i = 0; i < 3; ++i) page.requestData();
  EXPECT_EQ(keys, (std::vector<std::string>{"alice"}));

  EXPECT_FALSE(page.onPacket(reply(71, {1}), "alice"));
  EXPECT_TRUE(page.onPacket(reply(70, {1, 2, 2, 3}), "alice"));
  EXPECT_EQ(page.getItemCount(), 3);  // the repeated row once
  EXPECT_EQ(page.getRow(2)->getString("id"), "3");
  // An index outside 0 to 2 gives null.
  EXPECT_EQ(page.getRow(3), nullptr);
  EXPECT_EQ(page.getRow(-1), nullptr);
  EXPECT_FALSE(page.spinnerVisible());
  EXPECT_FALSE(page.emptyTextVisible());
  EXPECT_GE(view.tops, 1);

  // Cleaning arms one more request.
  page.clean();
  page.requestData();
  page.requestData();
  EXPECT_EQ(keys.size(), 2u);
}

TEST_F(RequestAbleListTest, AnEmptyReplyShowsTheEmptyText) {
  RequestAbleList page = makePage(70);
  page.preShow("");
  page.requestData();
  EXPECT_TRUE(page.onPacket(reply(70, {}), ""));
  EXPECT_FALSE(page.spinnerVisible());
  EXPECT_TRUE(page.emptyTextVisible());
}

TEST_F(RequestAbleListTest, RowActionAnswersToastAndRemoveTheRowOnSuccessOnly) {
  RequestAbleList page = makePage(RequestAbleList::kRowActionCommand);
  page.setView(&view);
  ASSERT_TRUE(page.onPacket(reply(60, {5, 6, 7}), ""));
  struct Case {
    int command;
    const char* code;  // nullptr: no "code"
    const char* id;    // nullptr: no "id"
    int rowsLeft;
  };
  // One list goes through all six answers. The first four leave the three rows: a code other than
  // 0, no code, no id, an id not held. The last two take off 6 and then 5, one by each command,
  // which leaves row 7.
  const Case cases[] = {
      {63, "1", "6", 3},  {62, nullptr, "6", 3}, {62, "0", nullptr, 3},
      {62, "0", "99", 3}, {62, "0", "6", 2},     {63, "0", "5", 1},
  };
  for (const Case& c : cases) {
    Packet* answer = createPacket(c.command);
    answer->add("message", "done here");
    if (c.code) answer->add("code", c.code);
    if (c.id) answer->add("id", c.id);
    // False even for the answer that removes a row: an answer to an action is not the page's list
    // reply.
    EXPECT_FALSE(page.onPacket(answer, ""));
    EXPECT_EQ(page.getItemCount(), c.rowsLeft) << c.command << " " << (c.id ? c.id : "-");
  }
  EXPECT_EQ(view.toasts.size(), 6u);
  EXPECT_EQ(page.getRow(0)->getString("id"), "7");
  // A removed row may come back with a later reply.
  ASSERT_TRUE(page.onPacket(reply(60, {6}), ""));
  EXPECT_EQ(page.getItemCount(), 2);
}

TEST_F(RequestAbleListTest, OtherPagesIgnoreRowActionAnswers) {
  RequestAbleList page = makePage(70);
  page.setView(&view);
  ASSERT_TRUE(page.onPacket(reply(70, {6}), ""));
  Packet* answer = createPacket(62);
  answer->add("code", 0);
  answer->add("id", 6);
  EXPECT_FALSE(page.onPacket(answer, ""));
  EXPECT_EQ(page.getItemCount(), 1);
  EXPECT_TRUE(view.toasts.empty());
}

TEST_F(RequestAbleListTest, AParseCallbackDecidesWhatIsThePagesReply) {
  RequestAbleList page(70, nullptr,
                       [](Packet* packet, RequestAbleList& self, const std::string& key) {
                         if (packet->getString("owner") != key) return false;
                         self.addPackets(packet);
                         return true;
                       });
  page.requestData();  // no request callback: nothing to send, nothing breaks
  Packet* mine = reply(70, {1, 1});
  mine->add("owner", "bob");
  // The refusal leaves no rows behind: the same packet, offered again with the right key, gives
  // two rows, not four.
  EXPECT_FALSE(page.onPacket(mine, "carol"));
  EXPECT_TRUE(page.onPacket(mine, "bob"));
  EXPECT_EQ(page.getItemCount(), 2);  // without a row key every row is kept
  EXPECT_FALSE(page.onPacket(nullptr, "bob"));
}

}  // namespace

namespace {

class RecordingRequester : public NetworkRequester {
 public:
  void sendPacket(Packet* packet) override { sent.emplace_back(packet); }
  // References keep the packets alive for reading after sendPacket has returned.
  std::vector<engine::Ref<Packet>> sent;
};

TEST(RequestAbleListDefaultRequest, SendsTheGameActionOnTheRequesterOfTheMoment) {
  test::ManagerEnv env;
  RecordingRequester screen;
  RecordingRequester* current = nullptr;
  // The lambda captures current by reference and is asked at each request, so a screen set later
  // is found by a page made earlier.
  RequestAbleList page(70, RequestAbleList::gameActionRequest([&] { return current; }));
  page.preShow("bob");
  page.requestData();  // no current screen: nothing is sent, and the request is spent
  current = &screen;
  page.requestData();
  EXPECT_TRUE(screen.sent.empty());
  page.clean();
  // No second preShow is needed: clean keeps the key, and the packet still names bob.
  page.requestData();
  ASSERT_EQ(screen.sent.size(), 1u);
  EXPECT_EQ(screen.sent[0]->getName(), 70);
  EXPECT_EQ(screen.sent[0]->getString("username"), "bob");
  screen.sent.clear();
  test::resetEngine();
}

}  // namespace
