// One frame of the engine stand-in for a busy screen: 500 nodes (containers, sprites, labels, a
// clipped list) and 100 running actions. The frame budget at 60 frames a second is 16.6 ms;
// the summary line gives the share of it one frame takes (the aim: below 1 percent).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60;
constexpr int kNodes = 500;
constexpr int kActions = 100;

double secondsPerFrame = 0;  // from the last run, for the summary line

// Builds the scene and returns how many nodes it holds.
int buildScene(engine::Scene* scene) {
  engine::ImageRegistry::getInstance().add("bench_card.png", engine::Size(80, 110));
  int nodes = 1;
  std::vector<engine::Node*> movers;
  auto* list = engine::ClippingNode::create(engine::Size(600, 400));
  scene->addChild(list, 5);
  ++nodes;
  for (int group = 0; nodes < kNodes; ++group) {
    engine::Node* parent = group % 4 == 0 ? static_cast<engine::Node*>(list) : scene;
    auto* row = engine::Layer::create();
    row->setPosition(0, static_cast<float>(group * 40));
    parent->addChild(row, group % 3 - 1);
    ++nodes;
    for (int i = 0; i < 9 && nodes < kNodes; ++i, ++nodes) {
      engine::Node* child;
      if (i % 3 == 0) {
        child = engine::Label::createWithTTF("Row " + std::to_string(group), "font.ttf", 24);
      } else {
        child = engine::Sprite::create("bench_card.png");
      }
      child->setPosition(static_cast<float>(i * 90), 0);
      child->setRotation(static_cast<float>(i));
      row->addChild(child, i % 2);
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

void BM_SceneFrame(benchmark::State& state) {
  engine::Director& director = engine::Director::getInstance();
  director.reset();
  auto* scene = engine::Scene::create();
  int nodes = buildScene(scene);
  director.runWithScene(scene);
  director.step(1.0f / 60);  // the scene enters
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) director.step(1.0f / 60);
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  secondsPerFrame = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["nodes"] = nodes;
  state.counters["visited"] = director.lastVisitedNodes();
  state.counters["actions"] =
      static_cast<double>(director.actionManager().getNumberOfRunningActions());
  director.reset();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("one frame: %.1f us = %.2f %% of the %.1f ms frame budget (aim: below 1 %%)\n",
              secondsPerFrame * 1e6, 100 * secondsPerFrame / kFrameBudgetSeconds,
              kFrameBudgetSeconds * 1e3);
  return 0;
}
