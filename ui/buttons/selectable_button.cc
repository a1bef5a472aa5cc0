/*
 * Holds two images and shows one of them by the selected flag. Nothing here ties setSelected to
 * clicks, so the button's user calls it; press and disable feedback remains the tint that
 * BaseButton::init enables.
 */
#include "ui/buttons/selectable_button.h"

SelectableButton* SelectableButton::create(const std::string& normal, const std::string& selected,
                                           bool isFrameName) {
  return engine::createAutoreleased<SelectableButton>(normal, selected, isFrameName);
}

bool SelectableButton::init(const std::string& normal, const std::string& selected,
                            bool isFrameName) {
  if (!BaseButton::init("", isFrameName)) return false;
  normal_ = findButtonImage(normal, isFrameName);
  selectedImage_ = findButtonImage(selected, isFrameName);
  setDisplay(normal_.get());
  return true;
}

void SelectableButton::setSelected(bool selected) {
  selected_ = selected;
  // Without an image for the new state, setDisplay ignores the null and the sprite keeps its
  // picture.
  setDisplay(selected ? selectedImage_.get() : normal_.get());
}
