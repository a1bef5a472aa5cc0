// One frame of a list of 1,000 rows being flung: the rows are recycled as they leave the view
// (each a label and a sprite, re-filled when reused). Two lists: the grid of one column that
// the screens use, and the simple list of the table chat. The frame budget at 60 frames a second
// is 16.6 ms; the summary gives the share of it one frame takes (the aim: below 2 percent).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "bench/support/bench_main.h"
#include "bench/support/busy_tree.h"
#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/list/list_view.h"
#include "ui/scroll/scroll_grid.h"

namespace {

constexpr int kRows = 1000;
constexpr float kRowHeight = 80;
const engine::Size kView(600, 480);

double gridSecondsPerFrame = 0;
double listSecondsPerFrame = 0;
double gridRowsPerFrame = 0;
double listRowsPerFrame = 0;

// A row: an icon and a title; reuse only changes the title.
engine::Node* fillRow(engine::Node* reuse, int index, float width) {
  const std::string title = "Player " + std::to_string(index);
  if (reuse != nullptr) {
    static_cast<engine::Label*>(reuse->getChildByTag(1))->setString(title);
    return reuse;
  }
  engine::Node* row = engine::Node::create();
  row->setContentSize(engine::Size(width, kRowHeight));
  row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  engine::Sprite* icon = engine::Sprite::create("bench_avatar.png");
  icon->setPosition(40, kRowHeight / 2);
  row->addChild(icon);
  engine::Label* label = engine::Label::createWithTTF(title, "fonts/RobotoSlab-Regular.ttf", 28);
  label->setPosition(200, kRowHeight / 2);
  row->addChild(label, 0, 1);
  return row;
}

class GridRows : public ScrollerGridAdapter {
 public:
  engine::Node* getItem(int index, engine::Node* reuse) override {
    if (reuse == nullptr) ++made;
    return fillRow(reuse, index, kView.width);
  }
  int getItemCount() override { return kRows; }
  float getItemWidth() override { return kView.width; }
  float getItemHeight() override { return kRowHeight; }
  int made = 0;
};

class ListRows : public ListViewAdapter {
 public:
  engine::Node* createViewAt(int index, engine::Node* reuse) override {
    if (reuse == nullptr) ++made;
    return fillRow(reuse, index, kView.width);
  }
  int count() override { return kRows; }
  engine::Size getItemSize() override { return engine::Size(kView.width, kRowHeight); }
  int made = 0;
};

engine::Scene* startScene() {
  engine::Director& director = engine::Director::getInstance();
  director.reset();
  engine::ImageRegistry::getInstance().add("bench_avatar.png", engine::Size(64, 64));
  auto* scene = engine::Scene::create();
  director.runWithScene(scene);
  return scene;
}

// A fling of about 60 units a frame towards the far end, or back once it is near.
void fling(ScrollGrid* grid) {
  const bool back = grid->getCurrentOffset() > grid->getMaxOffset() / 2;
  grid->onDown();
  grid->onDrag(back ? -30.0f : 30.0f);  // sampled at one instant: 30 x 2 per frame
  grid->onUp(false);
}

void BM_GridListFling(benchmark::State& state) {
  engine::Director& director = engine::Director::getInstance();
  engine::Scene* scene = startScene();
  GridRows rows;
  ScrollGrid* grid = ScrollGrid::create(&rows, kView);
  scene->addChild(grid);
  director.step(1.0f / 60);
  long frames = 0;
  long bound = 0;
  double travelled = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Flung again whenever it slows down, so that rows keep crossing the view's edges.
    if (std::fabs(grid->getSpeed()) < 20 || grid->getCurrentOffset() < 0 ||
        grid->getCurrentOffset() > grid->getMaxOffset()) {
      fling(grid);
    }
    const float before = grid->getCurrentOffset();
    director.step(1.0f / 60);
    travelled += std::fabs(grid->getCurrentOffset() - before);
    ++frames;
    bound += static_cast<long>(grid->getShownItems().size());
  }
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  gridSecondsPerFrame = elapsed.count() / static_cast<double>(state.iterations());
  gridRowsPerFrame = static_cast<double>(bound) / static_cast<double>(frames);
  state.counters["rows_shown"] = gridRowsPerFrame;
  state.counters["units_per_frame"] = travelled / static_cast<double>(frames);
  state.counters["rows_made"] = rows.made;
  state.counters["nodes_in_content"] = static_cast<double>(grid->getContent()->getChildrenCount());
  scene->removeAllChildren();
  director.reset();
}
BENCHMARK(BM_GridListFling)->Unit(benchmark::kMicrosecond);

void BM_ListViewFling(benchmark::State& state) {
  engine::Director& director = engine::Director::getInstance();
  engine::Scene* scene = startScene();
  ListRows rows;
  ListView* list = ListView::create(&rows, BaseScroll::kVertical);
  list->setContentSize(kView);
  list->reload();
  scene->addChild(list);
  director.step(1.0f / 60);
  const float top = list->getRange().min;
  const float bottom = list->getRange().max;
  float target = bottom;
  long frames = 0;
  long shown = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The release speed of the simple list is capped at 30 units a frame: the content is kept
    // moving at that speed from end to end.
    if (list->getLocation() >= bottom - 100) target = top;
    if (list->getLocation() <= top + 100) target = bottom;
    list->setLocation(list->getLocation() + (target > list->getLocation() ? 30.0f : -30.0f));
    director.step(1.0f / 60);
    ++frames;
    shown += static_cast<long>(list->getShownRows().size());
  }
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  listSecondsPerFrame = elapsed.count() / static_cast<double>(state.iterations());
  listRowsPerFrame = static_cast<double>(shown) / static_cast<double>(frames);
  state.counters["rows_shown"] = listRowsPerFrame;
  state.counters["rows_made"] = rows.made;
  state.counters["nodes_in_content"] =
      static_cast<double>(list->getInnerView()->getChildrenCount());
  scene->removeAllChildren();
  director.reset();
}
BENCHMARK(BM_ListViewFling)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!bench::runBenchmarks(argc, argv)) return 1;
  bench::printFrameShare("grid list of 1,000 rows flung: one frame", gridSecondsPerFrame,
                         " (aim: below 2 %)");
  bench::printFrameShare("simple list of 1,000 rows flung: one frame", listSecondsPerFrame,
                         " (aim: below 2 %)");
  return 0;
}
