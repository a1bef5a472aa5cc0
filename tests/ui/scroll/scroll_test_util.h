#pragma once

#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/scene/node.h"
#include "tests/ui/ui_env.h"
#include "ui/scroll/scroll_adapters.h"
#include "ui/touch/touchable.h"

namespace scrolltest {

// A box that takes touches inside it and writes "<name>+", "<name>~", "<name>-", "<name>x"
// into a shared log.
class Probe : public engine::Node, public ITouchable {
 public:
  static Probe* create(std::string name, std::vector<std::string>* log,
                       engine::Size size = engine::Size(100, 100));
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch*) override;
  void onTouchEnded(engine::Touch*) override;
  void onTouchCancelled(engine::Touch*) override;

 private:
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
};

// Rows of one size for a grid; counts the nodes it makes. With ignoreReuse every call makes a
// new node, as a careless adapter does.
class RowAdapter : public ScrollerGridAdapter {
 public:
  RowAdapter(int count, float width, float height) : count(count), width(width), height(height) {}
  engine::Node* getItem(int index, engine::Node* reuse) override;
  int getItemCount() override { return count; }
  float getItemWidth() override { return width; }
  float getItemHeight() override { return height; }
  void onUpdateItem(engine::Node*, int, bool isNew) override { updates += isNew ? 1 : 0; }

  int count;
  float width;
  float height;
  bool ignoreReuse = false;
  int made = 0;
  int reused = 0;
  int updates = 0;
};

// Pages of the view's size; every page is a Probe named "p<index>" logging into `log`.
class PageAdapter : public ScrollPageAdapter {
 public:
  PageAdapter(int count, engine::Size size) : count(count), size(size) {}
  int getPageCount() override { return count; }
  engine::Node* getPage(int index, engine::Node* reuse) override;

  int count;
  engine::Size size;
  std::vector<std::string> log;
};

// Writes "changed <i>", "count" and keeps the last scroll position.
class RecordingIndicator : public ScrollPageIndicator {
 public:
  void onPageChanged(int index) override { log.push_back("changed " + std::to_string(index)); }
  void onPageScrollChanged(int index, float fraction) override {
    lastIndex = index;
    lastFraction = fraction;
  }
  void onPageCountChanged() override { log.push_back("count"); }

  std::vector<std::string> log;
  int lastIndex = -1;
  float lastFraction = 0;
};

// A started screen to put views on, and finger gestures spread over frames. The views on the
// screen are removed before the next frame once the test body has ended.
class ScrollViewTest : public uitest::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Touch-down at `from`, then `steps` moves of `by` each, one frame apart, and the release at
  // the last point in the same frame as the last move (steps = 0: a tap in place).
  void swipe(engine::Vec2 from, engine::Vec2 by, int steps);
  // Frames until the calculator rests (at most `limit`); the count.
  template <typename View>
  int framesUntilStopped(View* view, int limit = 600) {
    int frames = 0;
    while (!view->isStopped() && frames < limit) {
      frames_.step();
      ++frames;
    }
    return frames;
  }

  uitest::TestScreen* screen_ = nullptr;
};

}  // namespace scrolltest
