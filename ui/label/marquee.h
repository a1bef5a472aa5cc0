#pragma once

// The motion of a text scrolling through a window narrower than itself, one drawn frame at a
// time; no node involved (the label side is in marquee_label.h).
//
// offset is how far the text's left edge has moved left of the window's left edge: negative
// while the text is still entering from the right. Without a listener a text that fits does not
// move; a longer one rests kRestFrames at the left edge, scrolls out to the left, re-enters from
// the right edge and rests again. With a listener the text never rests: each time it has left
// the window it re-enters from the right and the listener is told.
class Marquee {
 public:
  // The rest at the left edge: 3 s counted at 60 steps a second, whatever the frame rate.
  static constexpr int kRestFrames = 180;

  // The slice of the text that shows: from sourceX of the text, width wide, drawn at drawX.
  struct Slice {
    float sourceX;
    float width;
    float drawX;
  };

  Marquee(float window, float step, bool hasListener);

  // A new text: with a listener it starts entering, a third of the window already crossed
  // (offset -2/3 window); without one at the left edge, resting on the next frame.
  void reset();
  // One drawn frame of a text `textWidth` wide; true when the text has just run out (the
  // listener's cue; only with a listener).
  bool advance(float textWidth);
  Slice slice(float textWidth) const;

  float offset() const { return offset_; }
  int restFramesLeft() const { return rest_; }
  float window() const { return window_; }
  float step() const { return step_; }

 private:
  float window_;
  float step_;
  bool hasListener_;
  float offset_ = 0;
  int rest_ = 0;
  bool atStart_ = true;
};
