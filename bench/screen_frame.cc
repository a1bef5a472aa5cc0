// One frame of a started screen: 500 nodes (rows of buttons and labels registered for touches,
// a clipped list) and 100 running actions, with the screen's update driving the manager's
// dispatch. The frame budget at 60 frames a second is 16.6 ms; the summary line gives the share
// of it one frame takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/manager/game_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "ui/buttons/base_button.h"
#include "ui/screen/base_screen.h"
#include "ui/touch/touch_control.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60;
constexpr int kNodes = 500;
constexpr int kActions = 100;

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

// Fills the screen and returns how many nodes it holds.
int buildScreen(BenchScreen* screen) {
  engine::ImageRegistry::getInstance().add("bench_button.png", engine::Size(80, 40));
  int nodes = 2;  // the scene and the screen
  std::vector<engine::Node*> movers;
  auto* list = engine::ClippingNode::create(engine::Size(600, 400));
  screen->addChild(list, 5);
  ++nodes;
  for (int group = 0; nodes < kNodes; ++group) {
    auto* row = TouchControl::create();
    row->setPosition(0, static_cast<float>(group * 40));
    if (group % 4 == 0) {
      list->addChild(row);
    } else {
      screen->addTouchAndChild(row, group % 3);
    }
    ++nodes;
    for (int i = 0; i < 9 && nodes < kNodes; ++i, ++nodes) {
      engine::Node* child;
      if (i % 3 == 0) {
        child = engine::Label::createWithTTF("Row " + std::to_string(group), "font.ttf", 24);
        row->addChild(child);
      } else {
        auto* button = BaseButton::create("bench_button.png", false);
        button->setOnClick(screen, group * 10 + i);
        row->addTouchAndChild(button, i % 2);
        child = button;
      }
      child->setPosition(static_cast<float>(i * 90), 0);
      movers.push_back(child);
    }
  }
  for (int i = 0; i < kActions; ++i) {
    auto* move = engine::MoveBy::create(0.5f, engine::Vec2(10, 0));
    movers[static_cast<size_t>(i)]->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Ease::sineOut(move), move->reverse())));
  }
  return nodes;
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
  director.step(1.0f / 60);  // the scene enters and the screen starts
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) director.step(1.0f / 60);
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  secondsPerFrame = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["nodes"] = nodes;
  state.counters["visited"] = director.lastVisitedNodes();
  state.counters["actions"] =
      static_cast<double>(director.actionManager().getNumberOfRunningActions());
  screen->onStop();
  manager->setScreen(nullptr);
  director.reset();
  delete manager;
}
BENCHMARK(BM_ScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("one screen frame: %.1f us = %.2f %% of the %.1f ms frame budget\n",
              secondsPerFrame * 1e6, 100 * secondsPerFrame / kFrameBudgetSeconds,
              kFrameBudgetSeconds * 1e3);
  return 0;
}
