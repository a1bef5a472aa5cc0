#pragma once

#include "engine/base/retain_vector.h"
#include "ui/list/base_scroll.h"

// The rows of a ListView (the table chat's layers implement it; not owned by the list).
class ListViewAdapter {
 public:
  virtual ~ListViewAdapter() = default;
  // The row node for `index`; `reuse` is a pooled row to fill and return, or null. A node
  // other than `reuse` takes its place.
  virtual engine::Node* createViewAt(int index, engine::Node* reuse) = 0;
  virtual int count() = 0;
  // Every row has this size.
  virtual engine::Size getItemSize() = 0;
  virtual void clickAt(int index) {}
};

// A BaseScroll of equal rows from an adapter, row 0 at the start (left or top). Only the rows in
// the visible index range have nodes; rows that leave it wait hidden in a pool (children of the
// content) and are reused last in, first out. Every change of location re-evaluates the range.
class ListView : public BaseScroll {
 public:
  // The caller sets the window size and calls reload.
  static ListView* create(ListViewAdapter* adapter, int direction);
  bool init() override;

  // Sizes the content for the adapter's rows and shows the rows in range.
  void reload() override;
  void onScrollChanged() override { reload(); }
  // The row under a world location, to the adapter; outside the rows nothing.
  void clickAt(engine::Vec2 world) override;
  // Every row to the pool, then all rows built again from the adapter.
  void onDataChanged();

  void setAdapter(ListViewAdapter* adapter) { adapter_ = adapter; }
  ListViewAdapter* getAdapter() const { return adapter_; }
  const engine::RetainVector<engine::Node>& getShownRows() const { return items_; }
  size_t poolSize() const { return pool_.size(); }
  int getFirst() const { return first_; }
  int getLast() const { return last_; }
  // Where row i's centre goes in the content.
  engine::Vec2 rowCentre(int index) const;

  const char* kindName() const override { return "ListView"; }

 private:
  void toPool(engine::Node* row);

  engine::RetainVector<engine::Node> items_;
  engine::RetainVector<engine::Node> pool_;
  int count_ = 0;
  ListViewAdapter* adapter_ = nullptr;
  int first_ = -1;
  int last_ = -1;
  engine::Size itemSize_;
  bool reloading_ = false;
};
