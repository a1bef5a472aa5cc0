#pragma once

#include "engine/scene/label.h"
#include "ui/label/marquee.h"
#include "ui/label/marquee_listener.h"

// The marquee mode of any TTF label. It is driven from outside the label: a small node kept as
// the label's first child (lowest z, named "marquee") runs the motion each time the label is
// drawn and sets the label's text window before the label draws, so a hidden label does not
// advance. A text the label shows for the first time after setup, or any new text later,
// restarts the motion (Marquee::reset). Main thread only.

// Turns the mode on (again): offset 0, the window and the step (distance per drawn frame); the
// listener is not owned and may be null. Labels use a step of scalef(1.5).
void setupMarquee(engine::Label* label, float window, float step, MarqueeListener* listener);
// Turns it off and shows the whole text again.
void stopMarquee(engine::Label* label);
// The label's motion, or null when the mode is off.
const Marquee* getMarquee(const engine::Label* label);
