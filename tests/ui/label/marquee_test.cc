#include "ui/label/marquee.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A text 60 wide in a window 30 wide, moving 1.5 a frame: 40 frames to cross its own width.
constexpr float kText = 60;
constexpr float kWindow = 30;
constexpr float kStep = 1.5f;

void expectSlice(const Marquee& m, float text, Marquee::Slice want) {
  Marquee::Slice got = m.slice(text);
  EXPECT_FLOAT_EQ(got.sourceX, want.sourceX);
  EXPECT_FLOAT_EQ(got.width, want.width);
  EXPECT_FLOAT_EQ(got.drawX, want.drawX);
}

TEST(Marquee, TextThatFitsStandsStillWithoutListener) {
  Marquee m(kWindow, kStep, false);
  for (int i = 0; i < 500; ++i) EXPECT_FALSE(m.advance(20));
  EXPECT_EQ(m.offset(), 0);
  expectSlice(m, 20, {0, 20, 0});
}

TEST(Marquee, LongTextRestsScrollsOutReentersAndRestsAgain) {
  Marquee m(kWindow, kStep, false);
  // The first frame finds the text at the left edge and starts the rest.
  m.advance(kText);
  EXPECT_EQ(m.offset(), 0);
  EXPECT_EQ(m.restFramesLeft(), Marquee::kRestFrames);
  for (int i = 0; i < Marquee::kRestFrames; ++i) {
    m.advance(kText);
    EXPECT_EQ(m.offset(), 0) << "rest frame " << i;
  }
  EXPECT_EQ(m.restFramesLeft(), 0);
  m.advance(kText);
  EXPECT_FLOAT_EQ(m.offset(), kStep);
  expectSlice(m, kText, {kStep, kWindow, 0});

  // 40 frames in all to reach the text's end; the next one sends it round to the right edge.
  for (int i = 1; i < 40; ++i) m.advance(kText);
  EXPECT_FLOAT_EQ(m.offset(), kText);
  expectSlice(m, kText, {kText, 0, 0});  // nothing of the text is left in the window
  m.advance(kText);
  EXPECT_FLOAT_EQ(m.offset(), -kWindow);
  expectSlice(m, kText, {0, 0, kWindow});

  // Re-entering: half-way across the window, then resting again at the left edge.
  for (int i = 0; i < 10; ++i) m.advance(kText);
  expectSlice(m, kText, {0, 15, 15});
  for (int i = 0; i < 10; ++i) m.advance(kText);
  EXPECT_FLOAT_EQ(m.offset(), 0);
  EXPECT_EQ(m.restFramesLeft(), 0);
  m.advance(kText);
  EXPECT_EQ(m.offset(), 0);
  EXPECT_EQ(m.restFramesLeft(), Marquee::kRestFrames);
}

TEST(Marquee, WithListenerItNeverRestsAndReportsEachRunOut) {
  Marquee m(kWindow, kStep, true);
  std::vector<int> finishedAt;
  for (int frame = 1; frame <= 200; ++frame) {
    if (m.advance(kText)) finishedAt.push_back(frame);
    EXPECT_EQ(m.restFramesLeft(), 0);
  }
  // From the left edge: 41 frames; then from the right edge across window and text: 61 each.
  EXPECT_EQ(finishedAt, (std::vector<int>{41, 102, 163}));

  // Even a short text runs out and is reported.
  Marquee short_(kWindow, kStep, true);
  int frames = 1;
  while (!short_.advance(3)) ++frames;
  EXPECT_EQ(frames, 3);
}

TEST(Marquee, NewTextStartsAThirdIntoTheWindowWithListenerAtTheEdgeWithout) {
  Marquee with(kWindow, kStep, true);
  for (int i = 0; i < 30; ++i) with.advance(kText);
  with.reset();
  EXPECT_FLOAT_EQ(with.offset(), -20);
  expectSlice(with, kText, {0, 10, 20});

  Marquee without(kWindow, kStep, false);
  for (int i = 0; i < 250; ++i) without.advance(kText);
  without.reset();
  EXPECT_EQ(without.offset(), 0);
  without.advance(kText);
  EXPECT_EQ(without.restFramesLeft(), Marquee::kRestFrames);
}

TEST(Marquee, BadLengthsNeitherRunAwayNorCrash) {
  const float nan = std::nanf("");
  Marquee m(nan, -4, true);
  for (int i = 0; i < 10; ++i) m.advance(nan);
  Marquee::Slice s = m.slice(nan);
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.sourceX, 0);
}

}  // namespace
