#pragma once

#include <string>

#include "engine/ui/edit_box.h"

class AndroidTextField;

// The on-screen text box of the forms: width x height with the background image (a cached
// sprite frame of that name, else the file) and the paddings, "fonts/RobotoSlab-Regular.ttf" at
// fontSize, at most maxLength characters, text colour 0xFFF8AC, placeholder colour 0x8C9475,
// return type 1 (done).
AndroidTextField* createEditBox(float width, float height, const std::string& image,
                                float paddingLeft, float paddingRight, float fontSize,
                                int maxLength, engine::EditBoxInputFlag inputFlag,
                                engine::EditBoxInputMode inputMode, const std::string& placeholder);
