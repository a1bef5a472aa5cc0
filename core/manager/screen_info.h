#pragma once

#include <string>

// A design resolution the program lays out in: its size, id and the name of its image folder.
struct ScreenInfo {
  float width;
  float height;
  int id;
  std::string name;
};

inline const ScreenInfo kLargeScreen{1280, 768, 1, "1280"};
inline const ScreenInfo kSmallScreen{800, 480, 2, "800"};

// The design resolution of a view: the large one when its longer side has 900 units or more.
const ScreenInfo& chooseScreenInfo(float width, float height);
// Design lengths per screen length: 768 / height for a landscape view, else 1280 / width.
float codeScaleFor(float width, float height);
