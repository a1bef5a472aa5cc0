/*
 * Plays movements as timed events, without posing any bones. play starts a scheduler timer as long
 * as the movement, and movementEnded reports each expiry to the callback. A generation number,
 * raised by play and stopMovement, tells whether a timer or a finished report still belongs to the
 * current play.
 */
#include "engine/scene/skeletal_animation.h"

#include "engine/scene/dump.h"

namespace engine {
namespace {

constexpr const char* kTimerKey = "skeletal-movement";

}  // namespace

SkeletalAnimation* SkeletalAnimation::create(const std::string& name) {
  return createAutoreleased<SkeletalAnimation>(name);
}

bool SkeletalAnimation::init(const std::string& name) {
  const SkeletonLibrary::Skeleton* skeleton = SkeletonLibrary::getInstance().find(name);
  if (!skeleton) return false;
  name_ = name;
  skeleton_ = *skeleton;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(skeleton_.size);
  return true;
}

bool SkeletalAnimation::hasMovement(const std::string& movement) const {
  return skeleton_.movements.count(movement) != 0;
}

bool SkeletalAnimation::play(const std::string& movement, int loop) {
  auto it = skeleton_.movements.find(movement);
  if (it == skeleton_.movements.end()) return false;
  unschedule(kTimerKey);
  movement_ = movement;
  loop_ = loop < 0 ? it->second.loop : loop > 0;
  playing_ = true;
  unsigned long generation = ++generation_;
  // The first firing comes after one full duration; looping then repeats at that interval, while a
  // single play has no repeats.
  schedule(
      [this, generation](float) {
        if (generation == generation_) movementEnded();
      },
      it->second.duration, loop_ ? -1 : 0, it->second.duration, kTimerKey);
  // Reported last, so a callback that stops or plays another movement acts on complete state and
  // its change stands.
  report(MovementEvent::kStart);
  return true;
}

void SkeletalAnimation::stopMovement() {
  unschedule(kTimerKey);
  ++generation_;
  playing_ = false;
}

void SkeletalAnimation::movementEnded() {
  Ref<SkeletalAnimation> keep(this);  // the callback may remove the last other holder
  if (loop_) {
    report(MovementEvent::kLoopComplete);
    return;
  }
  playing_ = false;
  unsigned long generation = generation_;
  report(MovementEvent::kComplete);
  // If the callback called play, the same key now names the new timer, and removing it would leave
  // that movement without an end.
  if (generation == generation_) unschedule(kTimerKey);
}

void SkeletalAnimation::report(MovementEvent event) {
  if (!callback_) return;
  // Called through a copy, because the callback may replace callback_ while it is running.
  MovementCallback callback = callback_;
  callback(this, event, movement_);
}

void SkeletalAnimation::describe(std::string& out) const {
  appendDumpField(out, "skeleton", quoteDumpText(name_));
  if (playing_) appendDumpField(out, "movement", quoteDumpText(movement_));
}

}  // namespace engine
