#pragma once

#include <functional>

#include "engine/actions/action.h"
#include "engine/math/geometry.h"

namespace engine {

// Actions without duration: each does its work once, when its time comes (update(t) with t at
// or past 1 in a sequence; at its first step when run alone).
class InstantAction : public IntervalAction {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  virtual void execute() = 0;

 private:
  bool executed_ = false;
};

// Calls a function (optionally with the target). The function may start or stop actions,
// including the one it belongs to.
class CallFunc : public InstantAction {
 public:
  static CallFunc* create(std::function<void()> function);
  static CallFunc* createWithTarget(std::function<void(Node*)> function);
  bool init(std::function<void(Node*)> function);
  CallFunc* clone() const override;
  CallFunc* reverse() const override { return clone(); }

 protected:
  void execute() override;

 private:
  std::function<void(Node*)> function_;
};

class Show : public InstantAction {
 public:
  static Show* create();
  bool init() { return true; }
  Show* clone() const override { return create(); }
  InstantAction* reverse() const override;

 protected:
  void execute() override;
};

class Hide : public InstantAction {
 public:
  static Hide* create();
  bool init() { return true; }
  Hide* clone() const override { return create(); }
  InstantAction* reverse() const override { return Show::create(); }

 protected:
  void execute() override;
};

// Removes the target from its parent (by default with cleanup, which stops its actions).
class RemoveSelf : public InstantAction {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup);
  RemoveSelf* clone() const override { return create(cleanup_); }
  RemoveSelf* reverse() const override { return nullptr; }

 protected:
  void execute() override;

 private:
  bool cleanup_ = true;
};

class Place : public InstantAction {
 public:
  static Place* create(const Vec2& position);
  bool init(const Vec2& position);
  Place* clone() const override { return create(position_); }
  Place* reverse() const override { return nullptr; }

 protected:
  void execute() override;

 private:
  Vec2 position_;
};

}  // namespace engine
