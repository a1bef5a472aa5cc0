#pragma once

// Hears a scroll calculator (not owned by it).
class ScrollerListener {
 public:
  virtual ~ScrollerListener() = default;
  // After every move of the content; stopped once it has come to rest.
  virtual void onScrollChanged(bool stopped) = 0;
  virtual void onPress() {}
  virtual void onDrag() {}
  virtual void onRelease(bool cancelled) {}
};
