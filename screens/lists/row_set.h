#pragma once

#include <string>
#include <unordered_set>

#include "core/message/packet.h"
#include "engine/base/retain_vector.h"

// The rows of a server-fed list (retained packets), kept free of repeats. A list with a row key
// (the attribute that names a row, e.g. "id" or "username") shows a row at most once: a row whose
// key is already held is skipped, and a row without the key is dropped, as it could not be told
// apart from a later repeat. Without a key every row is kept. At most kMaxRows rows are held.
class RowSet {
 public:
  static constexpr size_t kMaxRows = 10000;

  explicit RowSet(std::string key = "") : key_(std::move(key)) {}

  const std::string& key() const { return key_; }
  // Appends row unless it repeats one, lacks the key or the set is full; true when added.
  bool add(Packet* row);
  // add() for each child of reply, in order; returns how many were added.
  int addChildren(const Packet* reply);
  // Removes the first row whose attribute name equals value; true when one was removed.
  bool removeWhere(const std::string& name, const std::string& value);
  void clear();

  const engine::RetainVector<Packet>& rows() const { return rows_; }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  Packet* at(size_t index) const { return index < rows_.size() ? rows_[index] : nullptr; }
  // Rows turned away since the last clear: repeats, rows without the key, rows beyond the limit.
  int skipped() const { return skipped_; }

 private:
  std::string key_;
  engine::RetainVector<Packet> rows_;
  std::unordered_set<std::string> keys_;
  int skipped_ = 0;
};
