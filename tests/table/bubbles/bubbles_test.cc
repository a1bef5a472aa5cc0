/*
 * Checks the hint and chat bubbles over the table's seats, from bare calculations up to nodes
 * stepped through time. HintLines takes its times as arguments and the layout functions take plain
 * sizes, so those tests need no fixture. The others register picture sizes first; a player's hint
 * then passes through the installed hook into a MessageQueue, while a chat line goes to a
 * ChatMessage, directly or through ChatBubblePool. Time moves on through run(), so the expected
 * visibility follows from adding up the run() calls since the last line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "table/bubbles/bubble_layout.h"
#include "table/bubbles/chat_bubble_pool.h"
#include "table/bubbles/chat_message.h"
#include "table/bubbles/hint_hooks.h"
#include "table/bubbles/hint_lines.h"
#include "table/bubbles/message_queue.h"
#include "table/seats/player.h"
#include "tests/table/seats/seats_env.h"

namespace {

// An append drops lines older than half the delay, measured from the new line's time, and keeps at
// most four. In the last row the limit is 1 s: at 1.2 the line from 0 is too old, while the one
// from 0.5 is 0.7 s old and stays.
TEST(HintLinesTest, NewLinesOnTopOldOnesDropOut) {
  struct Case {
    const char* name;
    std::vector<double> times;  // of lines "1", "2", ...
    const char* text;
  } cases[] = {
      {"five within a second keep the four newest", {0, 0.2, 0.4, 0.6, 0.8}, "5\n4\n3\n2"},
      {"1.5 s after the last, a line shows alone", {0, 1.5}, "2"},
      {"exactly delay × 0.5 still counts as young", {0, 1.0}, "2\n1"},
      {"only the young survive", {0, 0.5, 1.2}, "3\n2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HintLines lines;
    for (size_t i = 0; i < c.times.size(); ++i) lines.append(c.times[i], std::to_string(i + 1));
    EXPECT_EQ(lines.text(), c.text);
  }
  HintLines lines;
  // The age limit becomes 5 s, so at 4.9 the line from 0 survives. The cast cuts 4.9 to "4", which
  // shows that equal lines are not merged.
  lines.setDelay(10);
  for (double t : {0.0, 4.0, 4.9}) lines.append(t, std::to_string(static_cast<int>(t)));
  EXPECT_EQ(lines.text(), "4\n4\n0");
  EXPECT_FALSE(lines.append(5, ""));
  EXPECT_EQ(lines.lines().size(), 3u);
}

// The body reaches from the seat towards its side of the screen and is then clamped. For seat x 20
// the centre would be 20 - 50 = -30, so 10 + 100 = 110 is used. A body 1400 wide cannot keep both
// margins and takes 10 + 700 = 710. The highest node y is 768 - 60 - 10 = 698, so a seat at 738 is
// pushed by exactly 40 and loses its arrow.
TEST(BubbleLayoutTest, ChatBubblesStayOnTheScreen) {
  const engine::Size screen(1280, 768);
  const engine::Size size(200, 60);  // half 100: the arrow 50 from the inner end
  struct Case {
    const char* name;
    engine::Vec2 seat;
    engine::Size size;
    float bubbleX;  // the body's centre on the screen
    float nodeY;
    bool arrow;
  } cases[] = {
      {"left half reaches left", {400, 300}, size, 350, 300, true},
      {"right half reaches right", {900, 300}, size, 950, 300, true},
      {"left edge: 10 inside", {20, 300}, size, 110, 300, true},
      {"right edge: 10 inside", {1270, 300}, size, 1170, 300, true},
      {"wider than the screen: the left margin wins", {640, 300}, {1400, 60}, 710, 300, true},
      {"near the top: pushed under it", {640, 720}, size, 690, 698, true},
      {"pushed 40 or more: no arrow", {640, 738}, size, 690, 698, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bubble::ChatPlacement p = bubble::placeChat(c.size, c.seat, screen);
    EXPECT_EQ(p.node.x, c.seat.x);
    EXPECT_FLOAT_EQ(p.node.x + p.bubble.x, c.bubbleX);
    EXPECT_EQ(p.bubble.y, 10);
    EXPECT_FLOAT_EQ(p.node.y, c.nodeY);
    EXPECT_EQ(p.arrow, engine::Vec2(0, 5));
    EXPECT_EQ(p.arrowVisible, c.arrow);
  }
  // Small texts get a minimum size; larger ones grow by padding, as in 200 + 30 = 230 for chat and
  // 240 + 50 = 290 for hints.
  EXPECT_EQ(bubble::chatSize(engine::Size(12, 30)), engine::Size(125, 60));
  EXPECT_EQ(bubble::chatSize(engine::Size(200, 90)), engine::Size(230, 90));
  EXPECT_EQ(bubble::hintSize(engine::Size(10, 10)), engine::Size(80, 50));
  EXPECT_EQ(bubble::hintSize(engine::Size(240, 60)), engine::Size(290, 90));
}

// Bubbles on a table with their pictures known.
class BubblesTest : public seatstest::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    auto& images = engine::ImageRegistry::getInstance();
    images.add("hint_bg.png", engine::Size(60, 50));
    images.add("bg_chat.png", engine::Size(40, 40));
    images.add("chat_anchor.png", engine::Size(20, 16));
  }
};

TEST_F(BubblesTest, TheSeatsHintHookShowsLinesInAMessageQueue) {
  installHintBubbles();
  Player* player = seat(3, engine::Vec2(0, -200));
  player->hint("ready");
  auto* bubble = dynamic_cast<MessageQueue*>(player->getHint());
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->getParent(), table_);
  EXPECT_EQ(bubble->getLocalZOrder(), 128);
  EXPECT_EQ(bubble->getPosition(),
            player->getPosition() + engine::Vec2(0, player->getContentSize().height * 0.5f));
  EXPECT_TRUE(bubble->isVisible());
  EXPECT_TRUE(takeTrace().empty());

  // Stays under the 1 s age limit, so "ready" is still young when "go" arrives and both lines
  // show.
  run(0.5f);
  player->hint("go");
  run(0.1f);
  EXPECT_FALSE(bubble->isDirty());
  EXPECT_EQ(bubble->getLabel()->getString(), "go\nready");
  // Centred on its position: the label in the middle of the background.
  const engine::Size size = bubble->getContentSize();
  EXPECT_EQ(bubble->getBackground()->getContentSize(), size);
  EXPECT_EQ(bubble->getLabel()->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
  EXPECT_EQ(size, bubble::hintSize(bubble->getLabel()->getContentSize()));

  // Now 2.9 s after "go" but 3.4 s after "ready": still being visible proves that the second hint
  // restarted the 3 s countdown.
  run(2.8f);
  EXPECT_TRUE(bubble->isVisible());
  run(0.2f);  // 3 s after the last line
  EXPECT_FALSE(bubble->isVisible());
  player->hint("again");
  EXPECT_TRUE(bubble->isVisible());
}

TEST_F(BubblesTest, AHintWiderThanTheMaximumWraps) {
  MessageQueue* bubble = MessageQueue::create();
  table_->addChild(bubble);
  bubble->append("short");
  bubble->updateContent();
  EXPECT_EQ(bubble->getLabel()->getDimensions(), engine::Size());
  bubble->append(std::string(200, 'w'));
  bubble->updateContent();
  EXPECT_EQ(bubble->getLabel()->getDimensions(), engine::Size(240, 0));
  EXPECT_EQ(bubble->getContentSize().width, 290);
  // Two messages alone make two lines, so a third can only come from the long one being broken at
  // 240.
  EXPECT_GT(bubble->getLabel()->getLineCount(), 2u);
}

TEST_F(BubblesTest, AChatLineWrapsAndPopsIn) {
  ChatMessage* chat = ChatMessage::create();
  table_->addChild(chat);
  chat->show("a", 2, engine::Vec2(640, 300));
  EXPECT_EQ(chat->getBubble()->getContentSize(), engine::Size(125, 60));
  EXPECT_EQ(chat->getBubble()->getAnchorPoint(), engine::Vec2(0.5f, 0));
  EXPECT_EQ(chat->getBubble()->getScaleX(), 0.25f);
  EXPECT_EQ(chat->getPosition(), engine::Vec2(640, 300));
  EXPECT_TRUE(chat->getArrow()->isVisible());

  run(0.1f);
  const float midway = chat->getBubble()->getScaleX();
  EXPECT_GT(midway, 0.25f);
  // A new line while popping in starts it again.
  chat->show(std::string(100, 'w'), 2, engine::Vec2(640, 300));
  EXPECT_EQ(chat->getBubble()->getScaleX(), 0.25f);
  EXPECT_EQ(chat->getLabel()->getDimensions(), engine::Size(200, 0));
  EXPECT_EQ(chat->getBubble()->getContentSize().width, 230);
  const engine::Size bubble = chat->getBubble()->getContentSize();
  EXPECT_EQ(chat->getLabel()->getPosition(), engine::Vec2(bubble.width / 2, bubble.height / 2));
  run(0.4f);
  EXPECT_FLOAT_EQ(chat->getBubble()->getScaleX(), 1.0f);
}

TEST_F(BubblesTest, ThePoolReusesHiddenBubblesOneASeat) {
  ChatBubblePool pool(table_);
  ChatMessage* first = pool.show(1, engine::Vec2(300, 300), "hello", 2.0f);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getParent(), table_);
  EXPECT_EQ(first->getLocalZOrder(), ChatBubblePool::kZOrder);
  EXPECT_EQ(first->getTag(), 1);
  ChatMessage* second = pool.show(2, engine::Vec2(900, 300), "hi", 2.0f);
  EXPECT_NE(second, first);
  // Seat 1 again: its earlier bubble hides and is the first hidden one, so it comes back.
  EXPECT_EQ(pool.show(1, engine::Vec2(300, 300), "again", 2.0f), first);
  EXPECT_EQ(first->getLabel()->getString(), "again");
  // The two runs end 1.5 s and 2.1 s after the last show, on either side of the 2 s lifetime.
  run(1.5f);
  EXPECT_TRUE(first->isVisible());
  run(0.6f);
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(second->isVisible());
  pool.show(3, engine::Vec2(640, 300), "third", 2.0f);
  EXPECT_EQ(pool.getBubbles().size(), 2u);
  // Both bubbles were hidden, and the pool takes the first hidden one, so seat 3 owns index 0 and
  // hiding it must clear that entry.
  pool.hide(3);
  EXPECT_FALSE(pool.getBubbles()[0]->isVisible());
  EXPECT_EQ(ChatBubblePool(nullptr).show(1, engine::Vec2(), "x", 1), nullptr);
}

}  // namespace
