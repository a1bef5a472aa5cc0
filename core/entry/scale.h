#pragma once

// Design units to screen units: lengths are divided by the manager's code scale (1 when there
// is no manager).
namespace entry {

struct ScaledSize {
  float width;
  float height;
};

struct ScaledRect {
  float x;
  float y;
  float width;
  float height;
};

float scalef(float x);
ScaledSize scalef(float width, float height);
ScaledRect scalef(float x, float y, float width, float height);

}  // namespace entry
