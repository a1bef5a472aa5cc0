#pragma once

namespace engine {
class Label;
}

// Cuts the label's text (as trim in trim_text.h) until the label is narrower than `width`,
// measured by the label's own content width in its font and size. A null label is left.
void trim(engine::Label* label, float width);
