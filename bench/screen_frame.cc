// One frame of a started screen: 500 nodes (rows of buttons and labels registered for touches,
// a clipped list) and 100 running actions, with the screen's update driving the manager's
// dispatch. The frame budget at 60 frames a second is 16.6 ms; the summary line gives the share
// of it one frame takes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_main.h"
#include "bench/support/busy_tree.h"
#include "core/manager/game_manager.h"
#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/scene/scene.h"
#include "ui/buttons/base_button.h"
#include "ui/screen/base_screen.h"
#include "ui/touch/touch_control.h"

namespace {

double secondsPerFrame = 0;  // from the last run, for the summary line

class BenchManager : public GameManager {};

class BenchScreen : public BaseScreen {
 public:
  static BenchScreen* create() { return engine::createAutoreleased<BenchScreen>(); }
  void RecvPacket(Packet*) override {}
  void RecvEvent(LocalEvent*) override {}
  void onPingChanged(bool) override {}
  bool back() override { return true; }
  std::string getName() const override { return "BenchScreen"; }
};

// Rows are touch controls, registered with the screen unless they are in the clipped list;
// children are buttons registered with their row, or labels.
int buildScreen(BenchScreen* screen) {
  engine::ImageRegistry::getInstance().add("bench_button.png", engine::Size(80, 40));
  bench::BusyTree shape;
  shape.addRow = [screen](int group, engine::Node*, engine::Node* list) {
    auto* row = TouchControl::create();
    if (group % 4 == 0) {
      list->addChild(row);
    } else {
      screen->addTouchAndChild(row, group % 3);
    }
    return row;
  };
  shape.addChild = [screen](engine::Node* node, int group, int index, bool label) -> engine::Node* {
    auto* row = static_cast<TouchControl*>(node);
    if (label) {
      engine::Node* child = bench::rowLabel(group);
      row->addChild(child);
      return child;
    }
    auto* button = BaseButton::create("bench_button.png", false);
    button->setOnClick(screen, group * 10 + index);
    row->addTouchAndChild(button, index % 2);
    return button;
  };
  return bench::buildBusyTree(screen, 2, shape);  // counting the scene and the screen
}

void BM_ScreenFrame(benchmark::State& state) {
  engine::Director& director = engine::Director::getInstance();
  director.reset();
  auto* manager = new BenchManager();
  auto* scene = engine::Scene::create();
  auto* screen = BenchScreen::create();
  scene->addChild(screen);
  int nodes = buildScreen(screen);
  manager->setScreen(screen);
  director.runWithScene(scene);
  secondsPerFrame = bench::stepFrames(state, nodes);  // the screen starts as the scene enters
  screen->onStop();
  manager->setScreen(nullptr);
  director.reset();
  delete manager;
}
BENCHMARK(BM_ScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!bench::runBenchmarks(argc, argv)) return 1;
  bench::printFrameShare("one screen frame:", secondsPerFrame, "");
  return 0;
}
