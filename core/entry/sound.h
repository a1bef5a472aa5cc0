#pragma once

#include <string>

namespace entry {

// Plays the effect `name` + ".ogg" when the Sound switch is on and that file is found on the
// search path; returns the effect id, else 0 (no manager, sound off, or no such file).
unsigned playSound(const std::string& name, bool loop);

}  // namespace entry
