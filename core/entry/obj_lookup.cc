/*
 * Searches a JSON array for a number.
 */
#include "core/entry/obj_lookup.h"

#include "core/json/obj.h"

namespace entry {

bool containsInt(const Obj* array, int value) {
  if (!array) return false;
  for (const Obj* element : array->getArray()) {
    if (!element || !element->isNumber()) continue;
    // getInt would not do here: it cuts 2.5 to 2 and saturates 3000000000 to 2147483647, giving
    // false matches.
    if (element->getType() == Obj::ObjType::Double ? element->getDouble() == value
                                                   : element->getInt64() == value) {
      return true;
    }
  }
  return false;
}

}  // namespace entry
