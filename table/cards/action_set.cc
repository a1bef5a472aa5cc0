/*
 * Runs a changing set of actions side by side, holding one reference to each and dropping it when
 * the action finishes. Stepping and updating share one loop, which relies on a pass number per
 * entry and a change counter to survive actions that edit the set.
 */
#include "table/cards/action_set.h"

#include <algorithm>

ActionSet* ActionSet::create(float duration) {
  return engine::createAutoreleased<ActionSet>(duration);
}

bool ActionSet::init(float duration) {
  setDuration(duration);
  return true;
}

ActionSet::~ActionSet() {
  remove(-1);
}

void ActionSet::add(engine::Action* action) {
  if (action == nullptr) return;
  action->retain();
  // Stamped with the current pass, so an action added while a pass runs waits for the next one.
  entries_.push_back({action, pass_});
  ++changes_;
}

void ActionSet::removeAt(size_t index) {
  engine::Action* action = entries_[index].action;
  // The entry leaves the list before stop is called, so code run by stop already sees the set
  // without it.
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  ++changes_;
  action->stop();
  action->release();
}

void ActionSet::remove(int mask) {
  for (size_t i = entries_.size(); i-- > 0;) {
    // The index is checked again because stopping an action may have shortened the list.
    if (i < entries_.size() && (entries_[i].action->getTag() & mask) != 0) removeAt(i);
  }
}

template <typename Run>
void ActionSet::runEach(Run run) {
  const uint64_t pass = ++pass_;
  bool changed = true;
  while (changed) {
    changed = false;
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i].pass == pass) continue;  // already run, or added during this pass
      entries_[i].pass = pass;
      // This extra reference keeps the action alive even if it removes itself while running.
      engine::Ref<engine::Action> action(entries_[i].action);
      const uint64_t before = changes_;
      bool done = run(action.get());
      // An unchanged counter proves that index i still refers to this action.
      if (changes_ == before) {
        if (done) removeAt(i);
        continue;
      }
      // The action changed the set: find it again, then scan anew (what was run is skipped).
      if (done) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.action == action.get(); });
        if (it != entries_.end()) removeAt(static_cast<size_t>(it - entries_.begin()));
      }
      changed = true;
      break;
    }
  }
}

void ActionSet::step(float dt) {
  runEach([dt](engine::Action* action) {
    action->step(dt);
    return action->isDone();
  });
}

void ActionSet::startWithTarget(engine::Node* target) {
  IntervalAction::startWithTarget(target);
  float longest = 0;
  for (const Entry& entry : entries_) {
    entry.action->startWithTarget(target);
    if (auto* interval = dynamic_cast<engine::IntervalAction*>(entry.action)) {
      longest = std::max(longest, interval->getDuration());
    }
  }
  // The update below scales progress by this longest duration.
  setDuration(longest);
}

void ActionSet::update(float t) {
  const float duration = getDuration();
  runEach([t, duration](engine::Action* action) {
    auto* interval = dynamic_cast<engine::IntervalAction*>(action);
    if (interval == nullptr) return false;
    float own = interval->getDuration();
    // With durations 1 and 2 the set lasts 2; at t 0.5 the shorter action reaches 1 and is
    // removed, while the longer is at 0.5.
    float local = own > 0 ? std::min(1.0f, t * duration / own) : 1.0f;
    interval->update(local);
    return local >= 1.0f;
  });
}
