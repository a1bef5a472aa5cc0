#pragma once

namespace entry {

// The game clock: seconds of frame time, from 1000 when the manager starts (0 without one).
double currentTime();

}  // namespace entry
