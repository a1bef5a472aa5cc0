/*
 * Drops a dying touchable from the controls that still list it.
 */
#include "ui/touch/touchable.h"

#include "ui/touch/touch_router.h"

ITouchable::~ITouchable() {
  std::vector<ITouchControl*> controls;
  controls.swap(controls_);
  for (ITouchControl* control : controls) control->forget(this);
}
