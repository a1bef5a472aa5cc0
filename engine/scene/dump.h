#pragma once

#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace engine {

// One line per node, children indented by two spaces under their parent, in drawing order:
//   Sprite #3 "name" pos=(10,20) size=(30,40) hidden image="a.png"
// The tag shows when set, the name when not empty, "hidden" when the node is invisible, its own
// opacity when below 255; the
// kind adds its own fields (a label's text, a sprite's image). Hidden subtrees are listed too.
std::string dumpTree(const Node& root);

// Appends " key=value" (the form of the kinds' own fields).
void appendDumpField(std::string& out, std::string_view key, std::string_view value);

// Formats a number the way the dump does: integers plainly, others to two decimals.
std::string formatDumpNumber(float value);

// Quotes text for the dump: backslash, quote and control characters are escaped.
std::string quoteDumpText(const std::string& text);

}  // namespace engine
