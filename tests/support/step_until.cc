/*
 * Runs frames with a bounded real-time wait before each, so work from other threads can reach the
 * main thread.
 */
#include "tests/support/step_until.h"

#include "engine/base/director.h"

namespace test {

bool stepUntil(FrameDriver& driver, const std::function<bool()>& done, int maxFrames,
               std::chrono::milliseconds perFrame) {
  auto& scheduler = engine::Director::getInstance().scheduler();
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    scheduler.waitForMainThreadTasks(perFrame);
    driver.step();
  }
  // Checked once more, because the last frame may have met the condition.
  return done();
}

void stepWaiting(FrameDriver& driver, int frames, std::chrono::milliseconds perFrame) {
  auto& scheduler = engine::Director::getInstance().scheduler();
  for (int frame = 0; frame < frames; ++frame) {
    scheduler.waitForMainThreadTasks(perFrame);
    driver.step();
  }
}

}  // namespace test
