#pragma once

#include <functional>
#include <string>

#include "engine/resources/skeleton_library.h"
#include "engine/scene/node.h"

namespace engine {

// A node playing the movements of a skeleton from the skeleton library. Playing a movement
// reports its start; when its duration has passed (counted by the scheduler, so only while the
// node runs) it reports completion, or, when looping, a loop completion and starts over. The
// callback may remove the node or play another movement.
class SkeletalAnimation : public Node {
 public:
  enum class MovementEvent { kStart = 0, kComplete = 1, kLoopComplete = 2 };
  using MovementCallback =
      std::function<void(SkeletalAnimation* node, MovementEvent event, const std::string& id)>;

  // Null when no skeleton of that name is loaded.
  static SkeletalAnimation* create(const std::string& name);
  using Node::init;
  bool init(const std::string& name);

  // loop: -1 the movement's own setting, 0 once, 1 looping. False, and nothing changes, for a
  // movement the skeleton lacks.
  bool play(const std::string& movement, int loop = -1);
  void stopMovement();
  bool isPlaying() const { return playing_; }
  const std::string& getCurrentMovement() const { return movement_; }
  bool isLooping() const { return loop_; }
  bool hasMovement(const std::string& movement) const;
  const std::string& getSkeletonName() const { return name_; }

  void setMovementCallback(MovementCallback callback) { callback_ = std::move(callback); }

  const char* kindName() const override { return "SkeletalAnimation"; }
  void describe(std::string& out) const override;

 private:
  void report(MovementEvent event);
  void movementEnded();

  std::string name_;
  SkeletonLibrary::Skeleton skeleton_;
  std::string movement_;
  bool playing_ = false;
  bool loop_ = false;
  unsigned long generation_ = 0;  // tells a timer of an older play from the current one
  MovementCallback callback_;
};

}  // namespace engine
