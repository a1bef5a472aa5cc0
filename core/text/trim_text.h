#pragma once

#include <functional>
#include <string>

// The width a label would have showing a text.
using TextMeasure = std::function<float(const std::string& text)>;

// What a label showing `text` should show to fit `width`: the text itself when it measures
// below the width; otherwise its longest prefix of k = n, n - 1, ... 7 UTF-16 units followed by
// "..." that measures below the width, or the 7-unit one when none does. A text of fewer than
// 7 units is left as it is. A cut never splits a surrogate pair (or a UTF-8 sequence), and a
// fallback that would be no narrower than the text itself is not taken.
std::string trim(const std::string& text, float width, const TextMeasure& measure);
