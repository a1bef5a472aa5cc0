#pragma once

// Told by a marquee label each time its text has scrolled out of the window completely, so the
// owner can show the next message (the label restarts with whatever text it then has).
class MarqueeListener {
 public:
  virtual ~MarqueeListener() = default;
  virtual void onFinish() = 0;
};
