#pragma once

namespace test {

// Puts every engine singleton back to a fresh state between tests: the director (running scene,
// actions, listeners, fingers, queued tasks), the sprite-frame and texture caches and their
// counts, registered images, bitmap fonts, skeletons, audio calls, the edit-box hook and counts,
// the particle size ratio; then drains the autorelease pool. Search paths are left to the test.
void resetEngine();

}  // namespace test
