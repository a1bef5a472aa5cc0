#pragma once

#include <vector>

#include "ui/scroll/grid_layout.h"
#include "ui/scroll/scroll_adapters.h"
#include "ui/scroll/scroller.h"

// A vertical grid of adapter items in rows and columns (a list is a grid of one column). Only
// the rows in view have nodes; rows that leave the view give theirs to the pool, and rows that
// come in reuse them. Owners call setState(kRebind) after their data changed and
// setState(kRebuild) to make every node again; the next frame applies it.
class ScrollGrid : public Scroller {
 public:
  static ScrollGrid* create(ScrollerGridAdapter* adapter, const engine::Size& view);
  bool init(ScrollerGridAdapter* adapter, const engine::Size& view);

  // The content height for the adapter's items; also fixes the column geometry.
  virtual float calculatorSize();
  virtual ScrollerGridAdapter* getAdapter() const { return adapter_; }
  virtual void setAdapter(ScrollerGridAdapter* adapter);

  void prepareRefresh() override;
  // Places the content, then the rows in view.
  void updateContent() override;
  // Asks the adapter again for the items of a visible row, each refreshing its shown node.
  void updateItemAt(int row) override;
  // Centres the row in the view when the range allows.
  void scrollToRow(int row, bool animated);

  void setItemSpace(float h, float v) {
    hGap_ = h;
    vGap_ = v;
  }
  void setPaddingTop(float padding) { paddingTop_ = padding; }
  void setPaddingBottom(float padding) { paddingBottom_ = padding; }
  void setFill(bool fill) { fill_ = fill; }
  void setCentreVertically(bool centre) { centreVertically_ = centre; }
  void setCentreSingleRow(bool centre) { centreSingleRow_ = centre; }
  const GridColumns& getColumns() const { return columns_; }
  // The x of column c's centre and the y of a row's centre, in the content's space.
  float cellX(int column) const { return gridCellCentreX(columns_, column); }
  float rowY(int row) const;

  const char* kindName() const override { return "ScrollGrid"; }

 private:
  float rowHeight(int row) const;
  float firstRowTop() const;

  ScrollerGridAdapter* adapter_ = nullptr;
  float hGap_ = 0;
  float vGap_ = 0;
  float paddingTop_ = 0;
  float paddingBottom_ = 0;
  float paddingLeft_ = 0;
  float paddingRight_ = 0;
  bool fill_ = true;
  bool centreVertically_ = false;
  bool centreSingleRow_ = false;
  GridColumns columns_{0, 0, 0, 1, 0};
  float contentHeight_ = 0;
  // Per row, rebuilt by each layout pass: its centre from the content's top, whether it is in
  // view, whether a node shows it; and the rows in view in order.
  std::vector<float> rowCentre_;
  std::vector<char> rowVisible_;
  std::vector<char> rowShown_;
  std::vector<int> visibleRows_;
  bool layingOut_ = false;
};
