#pragma once

#include "engine/base/retain_vector.h"
#include "engine/scene/node.h"

// Stacks items in rows downwards from the top: an item's tag is its row, items of one tag share
// the row (each at its own x), and a hidden item does not start a row. refresh() sets the
// layout's height and every item's y; the width is left to the owner.
class LinearLayout : public engine::Node {
 public:
  static LinearLayout* create();
  bool init() override;

  // Adds the node as a child at x, its tag the row.
  void addItem(engine::Node* node, int row, float x);
  void refresh();

  const engine::RetainVector<engine::Node>& getItems() const { return items_; }
  // Space above the first row, between rows and below the last; scalef(15) each at first.
  void setSpacing(float top, float gap, float bottom);
  float getPaddingTop() const { return paddingTop_; }
  float getGap() const { return gap_; }
  float getPaddingBottom() const { return paddingBottom_; }

  const char* kindName() const override { return "LinearLayout"; }

 private:
  engine::RetainVector<engine::Node> items_;
  float paddingTop_ = 0;
  float gap_ = 0;
  float paddingBottom_ = 0;
};
