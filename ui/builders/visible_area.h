#pragma once

#include "engine/math/geometry.h"

// The centre of the visible part of the design area, in world coordinates.
engine::Vec2 visibleCentre();
