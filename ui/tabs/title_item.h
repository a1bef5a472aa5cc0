#pragma once

class TitleIndicator;

// A tab of a TitleIndicator: a node and a button that shows whether it has the focus.
class TitleItem {
 public:
  virtual ~TitleItem() = default;
  virtual void onFocusChanged(bool focused) = 0;
};

// Hears a tab bar's focus moving (not owned by the bar).
class TitleIndicatorListener {
 public:
  virtual ~TitleIndicatorListener() = default;
  virtual void onFocusChanged(int index, TitleIndicator* bar, bool animated) = 0;
};
