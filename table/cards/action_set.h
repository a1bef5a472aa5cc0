#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/action.h"

// The actions of one card, run side by side and stepped by the card itself (never by the
// engine's action manager). Each action's tag is a bit mask: adding an action replaces every
// action that shares a bit with its tag (Card::addAction).
//
// Stepping tolerates an action that changes the set it runs in (adds to it, removes from it, or
// empties it while its card is given back): each action is stepped at most once per step, an
// action added during a step first steps in the next one, and one removed is not stepped again.
class ActionSet : public engine::IntervalAction {
 public:
  static ActionSet* create(float duration = 0);
  bool init(float duration);
  ~ActionSet() override;

  ActionSet* clone() const override { return nullptr; }
  ActionSet* reverse() const override { return nullptr; }
  bool isDone() const override { return entries_.empty(); }
  void startWithTarget(engine::Node* target) override;
  void step(float dt) override;
  void update(float t) override;

  // Appends and retains; the caller has started the action on its target.
  void add(engine::Action* action);
  // Removes and releases every action whose tag shares a bit with mask (-1: all), scanning from
  // the last to the first.
  void remove(int mask);

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  engine::Action* at(size_t index) const { return entries_[index].action; }

 private:
  struct Entry {
    engine::Action* action;  // one reference
    uint64_t pass;           // the step that last ran it (or the step it was added in)
  };
  // Steps or updates every action once; `run` returns true when the action is done.
  template <typename Run>
  void runEach(Run run);
  void removeAt(size_t index);

  std::vector<Entry> entries_;
  uint64_t pass_ = 0;
  uint64_t changes_ = 0;  // bumped by every add and removal
};
