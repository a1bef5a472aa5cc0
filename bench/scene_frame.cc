// One frame of the engine stand-in for a busy screen: 500 nodes (containers, sprites, labels, a
// clipped list) and 100 running actions. The frame budget at 60 frames a second is 16.6 ms;
// the summary line gives the share of it one frame takes (the aim: below 1 percent).
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "bench/support/busy_tree.h"
#include "engine/base/director.h"
#include "engine/resources/image_info.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

double secondsPerFrame = 0;  // from the last run, for the summary line

// Rows are plain layers at z -1 to 1, every fourth in the clipped list; children are tilted.
int buildScene(engine::Scene* scene) {
  engine::ImageRegistry::getInstance().add("bench_card.png", engine::Size(80, 110));
  bench::BusyTree shape;
  shape.addRow = [](int group, engine::Node* root, engine::Node* list) {
    auto* row = engine::Layer::create();
    (group % 4 == 0 ? list : root)->addChild(row, group % 3 - 1);
    return row;
  };
  shape.addChild = [](engine::Node* row, int group, int index, bool label) {
    engine::Node* child = label ? bench::rowLabel(group) : engine::Sprite::create("bench_card.png");
    child->setRotation(static_cast<float>(index));
    row->addChild(child, index % 2);
    return child;
  };
  return bench::buildBusyTree(scene, 1, shape);
}

void BM_SceneFrame(benchmark::State& state) {
  engine::Director& director = engine::Director::getInstance();
  director.reset();
  auto* scene = engine::Scene::create();
  int nodes = buildScene(scene);
  director.runWithScene(scene);
  secondsPerFrame = bench::stepFrames(state, nodes);
  director.reset();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!bench::runBenchmarks(argc, argv)) return 1;
  bench::printFrameShare("one frame:", secondsPerFrame, " (aim: below 1 %)");
  return 0;
}
