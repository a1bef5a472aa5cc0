/*
 * Keeps a screen's open popups in show order, taking one node reference in add and giving it back
 * in remove or releaseAll.
 */
#include "ui/screen/popup_stack.h"

#include <algorithm>

#include "engine/base/object.h"
#include "engine/scene/node.h"

void PopupStack::add(IPopup* popup) {
  if (!popup || !popup->getPopupNode()) return;
  if (std::find(popups_.begin(), popups_.end(), popup) != popups_.end()) return;
  popup->getPopupNode()->retain();
  popups_.push_back(popup);
}

void PopupStack::remove(IPopup* popup) {
  auto it = std::find(popups_.begin(), popups_.end(), popup);
  if (it == popups_.end()) return;
  // Erased before the release, which may free the popup.
  popups_.erase(it);
  popup->getPopupNode()->release();
}

int PopupStack::nextOrder() const {
  // Open popups at z 1025 and 1030 give 1031; an empty stack gives 1025.
  int highest = kBaseOrder;
  for (IPopup* popup : popups_) {
    highest = std::max(highest, popup->getPopupNode()->getLocalZOrder());
  }
  return highest + 1;
}

void PopupStack::releaseAll(bool hideFirst) {
  // Taken out first: hiding calls back into the host's removePopup.
  std::vector<IPopup*> old;
  old.swap(popups_);
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    IPopup* popup = *it;
    // The stack's reference keeps the node alive through hide(), so it is given back last.
    engine::Node* node = popup->getPopupNode();
    if (hideFirst && popup->isShowing()) popup->hide();
    node->release();
  }
}
