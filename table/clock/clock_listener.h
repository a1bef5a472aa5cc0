#pragma once

// Told of every blink of an expired turn clock.
class ClockListener {
 public:
  virtual ~ClockListener() = default;
  virtual void onTimeTick(bool shown) = 0;
};
