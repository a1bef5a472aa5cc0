/*
 * Scales lengths one value at a time; the size and rectangle forms apply the single-value form to
 * each field.
 */
#include "core/entry/scale.h"

#include "core/manager/super_manager.h"

namespace entry {

float scalef(float x) {
  SuperManager* manager = SuperManager::getInstance();
  // With a code scale of 2, 100 becomes 50.
  return manager ? x / manager->getCodeScale() : x;
}

ScaledSize scalef(float width, float height) {
  return {scalef(width), scalef(height)};
}

ScaledRect scalef(float x, float y, float width, float height) {
  return {scalef(x), scalef(y), scalef(width), scalef(height)};
}

}  // namespace entry
