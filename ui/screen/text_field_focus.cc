/*
 * Keeps a single callback in a function-local static, built on first use; setting another replaces
 * it.
 */
#include "ui/screen/text_field_focus.h"

#include <utility>

namespace {

std::function<void()>& closer() {
  static std::function<void()> function;
  return function;
}

}  // namespace

void TextFieldFocus::setCloser(std::function<void()> function) {
  closer() = std::move(function);
}

void TextFieldFocus::close() {
  if (closer()) closer()();
}
