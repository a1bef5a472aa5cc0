/*
 * Fills a scene with a set number of nodes and times director steps over it. The caller's
 * callbacks create and attach rows and children, while the code here positions them, counts them
 * and sets children moving. The tree has to be in the running scene before the frames are stepped.
 */
#include "bench/support/busy_tree.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"

namespace bench {

int buildBusyTree(engine::Node* root, int counted, const BusyTree& shape) {
  int nodes = counted;
  std::vector<engine::Node*> movers;
  auto* list = engine::ClippingNode::create(engine::Size(600, 400));
  root->addChild(list, 5);
  ++nodes;
  for (int group = 0; nodes < shape.nodes; ++group) {
    engine::Node* row = shape.addRow(group, root, list);
    row->setPosition(0, static_cast<float>(group * 40));
    ++nodes;
    // The count is checked per child, so the last row may be short: from 1 counted node and a
    // target of 500, 49 full groups reach 492, then a row and 7 children finish it.
    for (int i = 0; i < 9 && nodes < shape.nodes; ++i, ++nodes) {
      engine::Node* child = shape.addChild(row, group, i, i % 3 == 0);
      child->setPosition(static_cast<float>(i * 90), 0);
      movers.push_back(child);
    }
  }
  for (size_t i = 0; i < static_cast<size_t>(shape.actions) && i < movers.size(); ++i) {
    // Each move goes 10 units out and back in one second, so endless repeats don't drift.
    auto* move = engine::MoveBy::create(0.5f, engine::Vec2(10, 0));
    movers[i]->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Ease::sineOut(move), move->reverse())));
  }
  return nodes;
}

engine::Node* rowLabel(int group) {
  return engine::Label::createWithTTF("Row " + std::to_string(group), "font.ttf", 24);
}

double stepFrames(benchmark::State& state, int nodes) {
  engine::Director& director = engine::Director::getInstance();
  // Stepped before the clock starts, which keeps the cost of entering out of the average.
  director.step(kFrameSeconds);  // the scene enters
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) director.step(kFrameSeconds);
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  state.counters["nodes"] = nodes;
  state.counters["visited"] = director.lastVisitedNodes();
  state.counters["actions"] =
      static_cast<double>(director.actionManager().getNumberOfRunningActions());
  return elapsed.count() / static_cast<double>(state.iterations());
}

void printFrameShare(const char* what, double secondsPerFrame, const char* aim) {
  // For example, 166 us against a 16.6 ms budget prints as 1.00 %.
  std::printf("%s %.1f us = %.2f %% of the %.1f ms frame budget%s\n", what, secondsPerFrame * 1e6,
              100 * secondsPerFrame / kFrameBudgetSeconds, kFrameBudgetSeconds * 1e3, aim);
}

}  // namespace bench
