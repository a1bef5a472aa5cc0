#pragma once

#include <string_view>

class Obj;

// A new value (count 1) parsed from JSON text with RapidJSON's reader: strict JSON, valid UTF-8,
// at most Obj::kMaxDepth deep. Null when the text does not parse.
Obj* parseJson(std::string_view text);
