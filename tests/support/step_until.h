#pragma once

#include <chrono>
#include <functional>

#include "tests/support/frame_driver.h"

namespace test {

// Steps frames until done() holds; before each frame it waits up to `perFrame` of real time for
// work that another thread hands to the main thread, so a reply from a socket is picked up
// without a fixed sleep. False when `maxFrames` frames ran and done() still does not hold.
bool stepUntil(FrameDriver& driver, const std::function<bool()>& done, int maxFrames = 1000,
               std::chrono::milliseconds perFrame = std::chrono::milliseconds(10));

// Steps `frames` frames, each after the same bounded wait: time for late work to show up when a
// test checks that nothing arrives.
void stepWaiting(FrameDriver& driver, int frames,
                 std::chrono::milliseconds perFrame = std::chrono::milliseconds(10));

}  // namespace test
