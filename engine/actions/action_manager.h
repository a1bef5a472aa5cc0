#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

// Runs every action, stepping each once a frame (the director calls beginFrame, update and
// endFrame; an update called on its own counts as a frame). An action added during a frame
// takes its first step in the next one. A target is
// retained while it has actions; actions are retained while they run. Adding or removing actions
// from inside an action's step is safe: removals take effect at once, the objects go only after
// the step (targets through the autorelease pool, so a node that stops its own actions survives
// the rest of its call).
class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  // Starts the action on the target at once (startWithTarget); nothing for null arguments or an
  // action that already runs. `paused` applies when the target has no actions yet.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);

  void beginFrame();
  void update(float dt);
  void endFrame() { frameOpen_ = false; }

 private:
  struct Slot {
    Action* action;  // retained
    uint64_t frame;  // the frame it was added in, 0 when added between frames
    bool removed = false;
  };
  struct Entry {
    Node* target;  // retained
    std::vector<Slot> slots;
    bool paused = false;
    bool removed = false;
  };

  Entry* find(const Node* target) const;
  void removeSlot(Entry& entry, size_t index);
  void compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<const Node*, Entry*> byTarget_;
  uint64_t frame_ = 1;
  bool frameOpen_ = false;
  bool updating_ = false;
};

}  // namespace engine
