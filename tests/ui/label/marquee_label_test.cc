/*
 * Runs a label's marquee through the frame loop and checks that it moves as the plain Marquee
 * model does. setupMarquee hangs a driving node under the label; while the label is visible, each
 * frame advances the motion and sets the visible slice as the label's text window, which the tests
 * read back. A listener is called within the frame in which the text runs out, and may change the
 * text or stop the marquee there. The fixture puts the label in a running scene so that frame
 * steps reach the driving node.
 */
#include "ui/label/marquee_label.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_metrics.h"
#include "tests/support/engine_reset.h"
#include "tests/support/frame_driver.h"
#include "tests/support/ui_registry.h"

// Any label in its marquee mode: the label with the node that drives it.
VEXMORA_REGISTER_UI(kWidget, Marquee, [] {
  engine::Label* label =
      engine::Label::createWithTTF("a message longer than its window", "fonts/x.ttf", 20);
  setupMarquee(label, 50, 1.5f, nullptr);
  return label;
});

namespace {

constexpr float kFont = 10;
constexpr float kWindow = 30;
constexpr float kStep = 1.5f;
const std::string kLong = "a long message";  // 14 code points, far wider than the window

class Listener : public MarqueeListener {
 public:
  void onFinish() override {
    ++finished;
    // The count is raised first; the optional callback then acts on the label in the middle of its
    // own frame.
    if (then) then();
  }
  int finished = 0;
  std::function<void()> then;
};

class MarqueeLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    scene = engine::Scene::create();
    label = engine::Label::createWithTTF(kLong, "fonts/RobotoSlab-Regular.ttf", kFont);
    scene->addChild(label);
    engine::Director::getInstance().runWithScene(scene.get());
  }
  void TearDown() override {
    // The scene goes before the engine is reset, since the member itself would be released only
    // after TearDown.
    scene.reset();
    test::resetEngine();
  }
  // Here and in the two helpers below, -1 stands for a label without a text window, a value that
  // no expected slice has.
  float window() const { return label->getTextWindow() ? label->getTextWindow()->width : -1; }
  float source() const { return label->getTextWindow() ? label->getTextWindow()->sourceX : -1; }
  float drawX() const { return label->getTextWindow() ? label->getTextWindow()->drawX : -1; }

  test::FrameDriver frames;
  engine::Ref<engine::Scene> scene;
  engine::Label* label = nullptr;
};

TEST_F(MarqueeLabelTest, StartRestScrollAndTheSameMotionAsTheModel) {
  setupMarquee(label, kWindow, kStep, nullptr);
  ASSERT_NE(getMarquee(label), nullptr);
  Marquee model(kWindow, kStep, false);
  float width = label->getTextWidth();
  // A text that fits would stand still, and the comparison below would prove nothing.
  ASSERT_GT(width, kWindow);
  // The label follows the model frame by frame: rest, scroll out, re-enter, rest.
  bool scrolled = false, reentered = false;
  for (int frame = 0; frame < 600; ++frame) {
    frames.step();
    model.advance(width);
    Marquee::Slice want = model.slice(width);
    ASSERT_FLOAT_EQ(source(), want.sourceX) << frame;
    ASSERT_FLOAT_EQ(window(), want.width) << frame;
    ASSERT_FLOAT_EQ(drawX(), want.drawX) << frame;
    // A source offset above 0 means that the text has moved out to the left; a draw position above
    // 0 means that it is coming in from the right.
    scrolled = scrolled || source() > 0;
    reentered = reentered || drawX() > 0;
  }
  // Without these two checks the loop would also pass for a label and a model that merely rest.
  EXPECT_TRUE(scrolled);
  EXPECT_TRUE(reentered);
}

TEST_F(MarqueeLabelTest, RestsAtTheLeftEdgeForItsFramesThenMoves) {
  setupMarquee(label, kWindow, kStep, nullptr);
  // The first frame finds the text at the left edge and starts the rest, and kRestFrames more use
  // it up; the next step is the first to move.
  frames.step(1 + Marquee::kRestFrames);
  EXPECT_EQ(source(), 0);
  EXPECT_EQ(window(), kWindow);
  frames.step();
  EXPECT_FLOAT_EQ(source(), kStep);
}

TEST_F(MarqueeLabelTest, ShortTextWithoutListenerShowsWhole) {
  label->setString("hi");
  setupMarquee(label, kWindow, kStep, nullptr);
  frames.step(300);
  EXPECT_EQ(source(), 0);
  // The window shrinks to the text's own width instead of staying at kWindow.
  EXPECT_FLOAT_EQ(window(), label->getTextWidth());
  EXPECT_EQ(drawX(), 0);
}

TEST_F(MarqueeLabelTest, ListenerToldWhenTextRunsOutAndANewTextStartsAThirdIn) {
  Listener listener;
  listener.then = [&] { label->setString("next message here"); };
  setupMarquee(label, kWindow, kStep, &listener);
  int steps = 0;
  // The bound turns a notification that never comes into a failed assertion instead of an endless
  // loop.
  while (listener.finished == 0 && steps < 1000) {
    frames.step();
    ++steps;
  }
  ASSERT_EQ(listener.finished, 1);
  // From offset 0, the first frame whose offset passes the text's width.
  Marquee model(kWindow, kStep, true);
  // Starts at 1 because the loop counts only the advances that return false; the one that reports
  // the end is the extra frame.
  int expected = 1;
  while (!model.advance(engine::text::measureWidth(kLong, kFont))) ++expected;
  EXPECT_EQ(steps, expected);
  // The new text is shown in the same frame, entering at two thirds of the window.
  EXPECT_EQ(label->getString(), "next message here");
  EXPECT_EQ(source(), 0);
  // With a window of 30 the new text starts at offset -20: it is drawn from x = 20, and 10 of it
  // shows.
  EXPECT_FLOAT_EQ(drawX(), 2 * kWindow / 3);
  EXPECT_FLOAT_EQ(window(), kWindow / 3);
  EXPECT_FLOAT_EQ(getMarquee(label)->offset(), -2 * kWindow / 3);
}

TEST_F(MarqueeLabelTest, HiddenLabelDoesNotAdvance) {
  Listener listener;
  setupMarquee(label, kWindow, kStep, &listener);
  frames.step(5);
  // With a listener there is no rest at the start, so five frames give 5 x 1.5 = 7.5.
  float offset = getMarquee(label)->offset();
  label->setVisible(false);
  frames.step(1000);
  EXPECT_EQ(getMarquee(label)->offset(), offset);
  EXPECT_EQ(listener.finished, 0);
  label->setVisible(true);
  frames.step();
  // The motion goes on from where it stood: 7.5 + 1.5 = 9, with nothing made up for the hidden
  // frames.
  EXPECT_FLOAT_EQ(getMarquee(label)->offset(), offset + kStep);
}

TEST_F(MarqueeLabelTest, StoppingFromTheListenerShowsTheWholeTextAgain) {
  Listener listener;
  // Takes the driving node away while that node is still handling its frame, the hardest moment to
  // stop.
  listener.then = [&] { stopMarquee(label); };
  setupMarquee(label, kWindow, kStep, &listener);
  // Long enough for several run-outs, so a count of 1 shows that nothing goes on after the stop.
  frames.step(1000);
  EXPECT_EQ(listener.finished, 1);
  EXPECT_EQ(getMarquee(label), nullptr);
  EXPECT_FALSE(label->getTextWindow());
  EXPECT_EQ(label->getChildrenCount(), 0u);
}

TEST_F(MarqueeLabelTest, SetupAgainReplacesTheMotion) {
  setupMarquee(label, kWindow, kStep, nullptr);
  frames.step(3);
  Listener listener;
  setupMarquee(label, 50, 2, &listener);
  // One child means one driving node: the second setup replaced the first instead of adding to it.
  EXPECT_EQ(label->getChildrenCount(), 1u);
  EXPECT_EQ(getMarquee(label)->offset(), 0);
  EXPECT_EQ(getMarquee(label)->window(), 50);
  setupMarquee(nullptr, 1, 1, nullptr);  // ignored
  stopMarquee(nullptr);
}

}  // namespace
