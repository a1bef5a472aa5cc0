/*
 * Moves a node's Y rotation linearly from its starting angle to the end angle.
 */
#include "ui/widgets/rotation_3d.h"

#include "engine/scene/node.h"

Rotation3D* Rotation3D::createY(float duration, float angle) {
  return engine::createAutoreleased<Rotation3D>(duration, angle);
}

bool Rotation3D::init(float duration, float angle) {
  setDuration(duration);
  endAngle_ = angle;
  return true;
}

void Rotation3D::startWithTarget(engine::Node* target) {
  IntervalAction::startWithTarget(target);
  // Read at each start, so a clone begins from its own target's angle. From 30 to 90, t = 0.5
  // gives 60.
  startAngle_ = target ? target->getRotationY() : 0;
}

void Rotation3D::update(float t) {
  if (target_) target_->setRotationY(startAngle_ + t * (endAngle_ - startAngle_));
}
