#pragma once

#include <string>

// What a server-fed list needs from the scroll view that shows it; every call has a harmless
// default so a list runs (and is tested) without a view.
class ListViewPort {
 public:
  virtual ~ListViewPort() = default;
  // Rows arrived or went: the view forgets its scroll state and binds its rows again.
  virtual void rowsChanged() {}
  virtual void scrollToTop() {}
  virtual float offset() const { return 0; }
  virtual void setOffset(float offset) {}
  virtual void showToast(const std::string& text, float seconds) {}
};
