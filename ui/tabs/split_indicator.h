#pragma once

#include <string>

#include "ui/scroll/scroller_listener.h"
#include "ui/tabs/title_indicator.h"

namespace engine {
class NineSliceSprite;
}
class SplitItem;

// The room list's and the mail screen's bar: tabs spread over the width, a raised header
// behind the focused tab and two side pieces that carry the bar's top edge out to its ends.
class SplitIndicator : public TitleIndicator {
 public:
  static SplitIndicator* create(const engine::Size& size, TitleIndicatorListener* listener);
  bool init(const engine::Size& size, TitleIndicatorListener* listener);

  // A new empty tab at index (-1 appends).
  virtual SplitItem* addTab(int index);
  // A tab with a bold title that turns gold while focused, and a light above it.
  virtual SplitItem* addTitleTab(const std::string& title, int index);
  // Moves the header under tab `index` and stretches the side pieces to it.
  virtual void updateFocus(int index);
  void setFocusIndex(int index, bool animated) override;

  engine::NineSliceSprite* getHeader() const { return header_; }
  engine::NineSliceSprite* getLeftPiece() const { return left_; }
  engine::NineSliceSprite* getRightPiece() const { return right_; }

  const char* kindName() const override { return "SplitIndicator"; }

 protected:
  // Without the header skin (the strip of SplitIndicator2).
  bool initBar(const engine::Size& size, TitleIndicatorListener* listener) {
    return TitleIndicator::init(size, listener);
  }

 private:
  engine::NineSliceSprite* header_ = nullptr;  // children of the content, behind the tabs
  engine::NineSliceSprite* left_ = nullptr;
  engine::NineSliceSprite* right_ = nullptr;
};

// The server-fed list screens' strip: tabs as wide as their titles, scrolling; a focus window,
// two fades and an underline follow the focused tab as the strip scrolls.
class SplitIndicator2 : public SplitIndicator, public ScrollerListener {
 public:
  static SplitIndicator2* create(float width);
  bool init(float width);

  SplitItem* addTab(int index) override;
  SplitItem* addTitleTab(const std::string& title, int index) override;
  void updateFocus(int index) override;
  // Re-places the skin around the focused tab.
  void onScrollChanged(bool stopped) override;

  engine::Node* getFocusNode() const { return focus_; }
  engine::NineSliceSprite* getLeftFade() const { return leftFade_; }
  engine::NineSliceSprite* getRightFade() const { return rightFade_; }
  engine::Node* getUnderline() const { return underline_; }

  const char* kindName() const override { return "SplitIndicator2"; }

 private:
  engine::Node* focus_ = nullptr;  // children of the bar
  engine::NineSliceSprite* leftFade_ = nullptr;
  engine::NineSliceSprite* rightFade_ = nullptr;
  engine::Node* shade_ = nullptr;
  engine::Node* underline_ = nullptr;
};
