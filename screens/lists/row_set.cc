/*
 * Keeps the rows and the set of their keys in step: a keyed row enters both or neither and leaves
 * both.
 */
#include "screens/lists/row_set.h"

bool RowSet::add(Packet* row) {
  if (!row || rows_.size() >= kMaxRows) {
    ++skipped_;
    return false;
  }
  if (!key_.empty()) {
    // insert tests and records in one step: keys 5, 7, 5 give two rows and one skipped.
    if (!row->contain(key_) || !keys_.insert(row->getString(key_)).second) {
      ++skipped_;
      return false;
    }
  }
  rows_.push_back(row);
  return true;
}

int RowSet::addChildren(const Packet* reply) {
  if (!reply) return 0;
  int added = 0;
  for (Packet* child : reply->getChildren()) added += add(child) ? 1 : 0;
  return added;
}

bool RowSet::removeWhere(const std::string& name, const std::string& value) {
  for (size_t i = 0; i < rows_.size(); ++i) {
    Packet* row = rows_[i];
    if (!row->contain(name) || row->getString(name) != value) continue;
    // Forgetting the key lets the same row be added again later. It is read before eraseAt, which
    // may free the row.
    if (!key_.empty()) keys_.erase(row->getString(key_));
    rows_.eraseAt(i);
    return true;
  }
  return false;
}

void RowSet::clear() {
  rows_.clear();
  keys_.clear();
  skipped_ = 0;
}
