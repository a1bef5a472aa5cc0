#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace bench {

inline constexpr double kFrameBudgetSeconds = 1.0 / 60;
inline constexpr float kFrameSeconds = 1.0f / 60;

// The shape of a busy screen: a clipped list and rows of nine children (every third a label),
// grown until the tree holds `nodes` nodes, with `actions` children moving back and forth.
// Callers decide what a row and a child are and how they are attached.
struct BusyTree {
  int nodes = 500;
  int actions = 100;
  // Makes row `group` and adds it under `root` or the clipped `list`.
  std::function<engine::Node*(int group, engine::Node* root, engine::Node* list)> addRow;
  // Makes child `index` of a row (`label` when it is to be a label) and adds it to `row`.
  std::function<engine::Node*(engine::Node* row, int group, int index, bool label)> addChild;
};

// Builds the tree under `root`, counting from `counted` nodes already there (the scene, a
// screen); returns how many nodes the tree holds.
int buildBusyTree(engine::Node* root, int counted, const BusyTree& shape);

// A row label of the busy tree.
engine::Node* rowLabel(int group);

// Lets the running scene enter, then steps one frame an iteration; returns the seconds a frame
// took and sets the counters "nodes" (as given), "visited" and "actions".
double stepFrames(benchmark::State& state, int nodes);

// "<what> <time> us = <share> % of the <budget> ms frame budget<aim>".
void printFrameShare(const char* what, double secondsPerFrame, const char* aim);

}  // namespace bench
