/*
 * Keeps a list of raw pointers in step with the reference counts of what they point to. Each way
 * in retains and each way out releases, so a stored pointer stays valid until it is removed.
 * Removal takes the pointer out of the list before releasing it, because a release can run a
 * destructor that comes back to this list. Items must not be null.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/object.h"

namespace engine {

// A vector that holds one reference to each element.
template <typename T>
class RetainVector {
 public:
  RetainVector() = default;
  // Takes a reference to each of `items`: a snapshot that stays alive while hooks change the list.
  explicit RetainVector(std::vector<T*> items) : items_(std::move(items)) {
    for (T* item : items_) item->retain();
  }
  RetainVector(const RetainVector& other) : items_(other.items_) {
    for (T* item : items_) item->retain();
  }
  RetainVector& operator=(const RetainVector& other) {
    // The new items are retained before the old ones are released, so an object in both lists, or
    // a self-assignment, never drops to zero in between.
    RetainVector copy(other);
    items_.swap(copy.items_);
    return *this;
  }
  ~RetainVector() { clear(); }

  void push_back(T* item) {
    item->retain();
    items_.push_back(item);
  }
  void insert(size_t index, T* item) {
    item->retain();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
  }
  // Removes the first occurrence; false when absent.
  bool erase(T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    items_.erase(it);
    item->release();
    return true;
  }
  void eraseAt(size_t index) {
    T* item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    item->release();
  }
  void clear() {
    // The list is already empty when the first release runs.
    std::vector<T*> old;
    old.swap(items_);
    for (T* item : old) item->release();
  }
  bool contains(const T* item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
  }

  // Neither this nor operator[] checks the index, and the pointer returned carries no reference of
  // its own.
  T* at(size_t index) const { return items_[index]; }
  T* operator[](size_t index) const { return items_[index]; }
  T* front() const { return items_.front(); }
  T* back() const { return items_.back(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<T*>& raw() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
