#pragma once

// Storage of freed maps, arrays and long texts, kept per thread for the next ones built: a reply
// frees and builds hundreds of each. Not in sanitizer builds (see obj_pool.h). Inline, as values
// are freed and built in tight loops; the store itself is made and emptied in obj_pool.cc.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <string>
#include <vector>

#include "core/json/obj.h"
#include "core/json/obj_pool.h"

namespace obj_pool {

// Kept a thread at most, in all, and the largest buffer kept.
constexpr size_t kMaxSpareBytes = 1 << 20;
constexpr size_t kMaxSpares = 4096;
constexpr size_t kMaxSpareBytesEach = 4096;
// Long texts by their capacity: class k holds capacities from 2^(k + 4) up to 2^(k + 5) - 1;
// shorter texts live inside the string.
constexpr int kFirstTextBits = 4;
constexpr int kTextClasses = 8;

struct Spares {
  std::vector<std::vector<Obj::Member>> members;
  std::vector<std::vector<Obj*>> elements;
  std::vector<std::string> texts[kTextClasses];
  size_t bytes = 0;
};

// The thread's store, made on first use; null once the thread is ending.
Spares* makeSpares();

inline Spares* spares() {
  Spares* store = freeList.spares;
  return store ? store : makeSpares();
}

inline int textClass(size_t capacity) {
  return std::bit_width(capacity) - 1 - kFirstTextBits;
}

// Takes the buffer of a container that is about to go.
template <typename T>
void keep(std::vector<std::vector<T>> Spares::*kind, std::vector<T>& storage) {
#if VEXMORA_OBJ_POOL
  size_t bytes = storage.capacity() * sizeof(T);
  if (bytes == 0 || bytes > kMaxSpareBytesEach) return;
  Spares* store = spares();
  if (!store || store->bytes + bytes > kMaxSpareBytes) return;
  std::vector<std::vector<T>>& kept = store->*kind;
  if (kept.size() >= kMaxSpares) return;
  storage.clear();
  kept.push_back(std::move(storage));
  store->bytes += bytes;
#else
  (void)kind;
  (void)storage;
#endif
}

inline void keep(std::vector<Obj::Member>& members) {
  keep(&Spares::members, members);
}
inline void keep(std::vector<Obj*>& elements) {
  keep(&Spares::elements, elements);
}

// Gives an empty container the most recently kept buffer.
template <typename T>
void reuse(std::vector<std::vector<T>> Spares::*kind, std::vector<T>& storage) {
#if VEXMORA_OBJ_POOL
  Spares* store = freeList.spares;
  if (!store || (store->*kind).empty()) return;
  std::vector<T>& spare = (store->*kind).back();
  store->bytes -= spare.capacity() * sizeof(T);
  storage.swap(spare);
  (store->*kind).pop_back();
#else
  (void)kind;
  (void)storage;
#endif
}

inline void reuse(std::vector<Obj::Member>& members) {
  reuse(&Spares::members, members);
}
inline void reuse(std::vector<Obj*>& elements) {
  reuse(&Spares::elements, elements);
}

// Takes the buffer of a long text that is about to go.
inline void keep(std::string& text) {
#if VEXMORA_OBJ_POOL
  int kind = textClass(text.capacity());
  if (kind < 0 || kind >= kTextClasses) return;
  Spares* store = spares();
  if (!store || store->bytes + text.capacity() > kMaxSpareBytes) return;
  std::vector<std::string>& kept = store->texts[kind];
  if (kept.size() >= kMaxSpares) return;
  store->bytes += text.capacity();
  kept.push_back(std::move(text));
#else
  (void)text;
#endif
}

// Gives an empty string a kept buffer for length bytes: the most recently kept one of the
// length's class when it is long enough, else one of the class above, which always is.
inline void reuse(std::string& text, size_t length) {
#if VEXMORA_OBJ_POOL
  Spares* store = freeList.spares;
  int kind = textClass(length);
  if (!store || kind < 0) return;
  for (int k = kind; k < std::min(kind + 2, kTextClasses); ++k) {
    std::vector<std::string>& kept = store->texts[k];
    if (kept.empty() || kept.back().capacity() < length) continue;
    store->bytes -= kept.back().capacity();
    text.swap(kept.back());
    kept.pop_back();
    return;
  }
#else
  (void)text;
  (void)length;
#endif
}

}  // namespace obj_pool
