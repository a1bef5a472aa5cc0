#pragma once

class Obj;

namespace entry {

// Whether value is among the elements of a JSON array: an element that is a number equal to it
// (2.0 counts, 2.5 and the text "2" do not). False for null and for anything but an array.
bool containsInt(const Obj* array, int value);

}  // namespace entry
