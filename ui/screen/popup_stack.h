#pragma once

#include <vector>

#include "ui/screen/popup_host.h"

// The open popups of one screen, oldest first, each holding one reference to its popup's node.
class PopupStack {
 public:
  static constexpr int kBaseOrder = 1024;

  PopupStack() = default;
  PopupStack(const PopupStack&) = delete;
  PopupStack& operator=(const PopupStack&) = delete;
  ~PopupStack() { releaseAll(false); }

  const std::vector<IPopup*>& popups() const { return popups_; }
  void add(IPopup* popup);
  void remove(IPopup* popup);
  int nextOrder() const;
  IPopup* top() const { return popups_.empty() ? nullptr : popups_.back(); }
  bool empty() const { return popups_.empty(); }

  // Empties the stack and releases every popup, newest first. With `hideFirst` each popup that
  // still shows is hidden before its release, so that a popup kept elsewhere can show again.
  void releaseAll(bool hideFirst);

 private:
  std::vector<IPopup*> popups_;
};
