#pragma once

#include "ui/touch/touch_control.h"

// One of the start screen's two forms: while it is disabled (it slides in, or it is the hidden
// one) none of its fields and buttons takes a touch. It never listens to the engine itself; the
// screen routes to it.
class StartForm : public TouchControl {
 public:
  static StartForm* create();

  void setEnabled(bool on) { enabled_ = on; }

  const char* kindName() const override { return "StartForm"; }
};
