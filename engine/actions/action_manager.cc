/*
 * Steps the actions of many nodes once a frame and lets those steps add and remove actions.
 * entries_ owns one Entry per target, byTarget_ finds it, and its slots hold the actions. Removal
 * has two stages: removeSlot marks the slot and stops the action, then compact erases marked slots
 * and lets the objects go. While updating_ is set compact waits, so the indexes of running loops
 * stay valid.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {

ActionManager::~ActionManager() {
  removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  // Looks through every target, because an action has a single target_ and so can run in one place
  // only.
  for (const auto& entry : entries_) {
    for (const Slot& slot : entry->slots) {
      if (slot.action == action && !slot.removed) return;
    }
  }
  Entry* entry = find(target);
  if (!entry) {
    auto owned = std::make_unique<Entry>();
    entry = owned.get();
    entry->target = target;
    entry->paused = paused;
    target->retain();
    entries_.push_back(std::move(owned));
    byTarget_[target] = entry;
  } else if (entry->removed) {
    // The entry lost its last action during a pass that has not been compacted yet. It is revived
    // without another retain, since the first one still stands.
    entry->removed = false;
    entry->paused = paused;
  }
  action->retain();
  // update skips slots stamped with the current frame, so an action added in frame 5 first steps
  // in frame 6. The 0 given between frames never equals frame_, which starts at 1 and counts up,
  // so that action steps in the next update.
  entry->slots.push_back(Slot{action, frameOpen_ || updating_ ? frame_ : 0});
  action->startWithTarget(target);
}

void ActionManager::removeSlot(Entry& entry, size_t index) {
  Slot& slot = entry.slots[index];
  if (slot.removed) return;
  // Marked before stop(), so a removal of the same slot from inside stop() returns at the check
  // above.
  slot.removed = true;
  slot.action->stop();
  if (std::all_of(entry.slots.begin(), entry.slots.end(),
                  [](const Slot& s) { return s.removed; })) {
    entry.removed = true;
  }
  if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (const auto& entry : entries_) {
    for (size_t i = 0; i < entry->slots.size(); ++i) {
      if (entry->slots[i].action == action && !entry->slots[i].removed) {
        removeSlot(*entry, i);
        return;
      }
    }
  }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  for (size_t i = 0; i < entry->slots.size(); ++i) {
    if (!entry->slots[i].removed && entry->slots[i].action->getTag() == tag) {
      removeSlot(*entry, i);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  bool wasUpdating = std::exchange(updating_, true);  // compact once, at the end
  for (size_t i = 0; i < entry->slots.size(); ++i) {
    if (!entry->slots[i].removed && entry->slots[i].action->getTag() == tag) removeSlot(*entry, i);
  }
  updating_ = wasUpdating;
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  // With the flag set, removeSlot leaves compact alone; otherwise removing the last slot would
  // destroy the entry while this loop still reads it. The old value is put back because the call
  // may come from inside update.
  bool wasUpdating = std::exchange(updating_, true);
  for (size_t i = 0; i < entry->slots.size(); ++i) removeSlot(*entry, i);
  updating_ = wasUpdating;
  if (!updating_) compact();
}

void ActionManager::removeAllActions() {
  bool wasUpdating = std::exchange(updating_, true);
  for (size_t e = 0; e < entries_.size(); ++e) {
    Entry& entry = *entries_[e];
    for (size_t i = 0; i < entry.slots.size(); ++i) removeSlot(entry, i);
  }
  updating_ = wasUpdating;
  if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Entry* entry = find(target);
  if (!entry) return nullptr;
  for (const Slot& slot : entry->slots) {
    if (!slot.removed && slot.action->getTag() == tag) return slot.action;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Entry* entry = find(target);
  if (!entry) return 0;
  return static_cast<size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                           [](const Slot& s) { return !s.removed; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
  size_t count = 0;
  for (const auto& entry : entries_) count += getNumberOfRunningActionsInTarget(entry->target);
  return count;
}

void ActionManager::pauseTarget(const Node* target) {
  // A target without actions has no entry, so a pause is not remembered for it; the `paused`
  // argument of addAction decides later.
  if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::beginFrame() {
  ++frame_;
  // From here to endFrame new actions get this frame's number, even those added before update
  // runs.
  frameOpen_ = true;
}

void ActionManager::update(float dt) {
  if (!frameOpen_) ++frame_;  // called on its own: each update is a frame
  bool wasUpdating = std::exchange(updating_, true);
  // Indexes, not iterators: steps may add entries and slots.
  for (size_t e = 0; e < entries_.size(); ++e) {
    // Each Entry has its own heap block, so this pointer survives growth of entries_. The slots
    // vector can move when a step adds to it, so slots are read by index each time.
    Entry* entry = entries_[e].get();
    for (size_t i = 0; i < entry->slots.size(); ++i) {
      // Tested before each slot, since a step may pause its own target or remove its actions.
      if (entry->paused || entry->removed) break;
      if (entry->slots[i].removed || entry->slots[i].frame == frame_) continue;
      Action* action = entry->slots[i].action;
      action->step(dt);
      // The step may have removed its own action; the slot and its reference are still there,
      // because compact has not run.
      if (!entry->slots[i].removed && action->isDone()) removeSlot(*entry, i);
    }
  }
  updating_ = wasUpdating;
  if (!updating_) compact();
}

void ActionManager::compact() {
  std::vector<Action*> actions;
  std::vector<Node*> targets;
  for (auto& entry : entries_) {
    for (const Slot& slot : entry->slots) {
      if (slot.removed) actions.push_back(slot.action);
    }
    std::erase_if(entry->slots, [](const Slot& s) { return s.removed; });
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    if ((*it)->removed || (*it)->slots.empty()) {
      // Goes first, while the entry that holds the key still exists.
      byTarget_.erase((*it)->target);
      targets.push_back((*it)->target);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // Last, so that destructors that run now see a consistent manager.
  for (Action* action : actions) action->release();
  for (Node* target : targets) target->autorelease();
}

}  // namespace engine
