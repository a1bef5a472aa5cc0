/*
 * Looks up the three state images once in init and keeps them; changeFrame then swaps the sprite's
 * image as ButtonInterface reports each state. An image replaced through a setter appears at the
 * next changeFrame for its state, not at once.
 */
#include "ui/buttons/frame_button.h"

FrameButton* FrameButton::create(const std::string& normal, const std::string& pressed,
                                 bool isFrameName, const std::string& disabled) {
  return engine::createAutoreleased<FrameButton>(normal, pressed, isFrameName, disabled);
}

bool FrameButton::init(const std::string& normal, const std::string& pressed, bool isFrameName,
                       const std::string& disabled) {
  if (!BaseButton::init("", isFrameName)) return false;
  normal_ = findButtonImage(normal, isFrameName);
  pressed_ = findButtonImage(pressed, isFrameName);
  disabled_ = findButtonImage(disabled, isFrameName);
  setDisplay(normal_.get());
  // Has to follow BaseButton::init, which turns effects on. With them off, checkLongPress
  // schedules nothing either.
  setHasEffect(false);
  return true;
}

void FrameButton::changeFrame(FrameType type) {
  switch (type) {
    case kNormal:
      setDisplay(normal_.get());
      break;
    case kPressed:
      setDisplay(pressed_.get());
      break;
    case kDisabled:
      setDisplay(disabled_.get());
      break;
  }
}
