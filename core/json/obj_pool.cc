// The per-thread store behind Obj: freed Obj blocks (fast paths in obj_pool.h), and the storage
// of freed maps and arrays for the next ones built.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/json/obj.h"
#include "core/json/obj_pool.h"

#if VEXMORA_OBJ_POOL
namespace obj_pool {

// Container storage kept a thread, at most, and the largest kept.
constexpr size_t kMaxSpareBytes = 1 << 20;
constexpr size_t kMaxSpares = 4096;
constexpr size_t kMaxSpareCapacityBytes = 4096;

// Long texts by their capacity: class k holds capacities from 2^k up to 2^(k + 1) - 1.
constexpr int kFirstTextClass = 4;  // shorter texts live inside the string
constexpr int kTextClasses = 8;

struct Spares {
  std::vector<std::vector<Obj::Member>> members;
  std::vector<std::vector<Obj*>> elements;
  std::vector<std::string> texts[kTextClasses];
  size_t bytes = 0;
};

namespace {

struct FreeListOwner {
  ~FreeListOwner() {
    freeList.closed = true;
    while (FreeBlock* block = freeList.head) {
      freeList.head = block->next;
      ::operator delete(block);
    }
    freeList.count = 0;
    delete std::exchange(freeList.spares, nullptr);
  }
  bool touch() { return true; }
};
thread_local FreeListOwner owner;

}  // namespace

void own() {
  freeList.owned = owner.touch();
}

namespace {

// The thread's spare storage, or null once the thread is ending.
Spares* spares() {
  FreeList& list = freeList;
  if (list.closed) return nullptr;
  if (!list.owned) own();
  if (!list.spares) list.spares = new Spares();
  return list.spares;
}

template <typename T>
void keep(std::vector<std::vector<T>> Spares::*kind, std::vector<T>& storage) {
  size_t bytes = storage.capacity() * sizeof(T);
  if (bytes == 0 || bytes > kMaxSpareCapacityBytes) return;
  Spares* store = spares();
  if (!store || store->bytes + bytes > kMaxSpareBytes) return;
  std::vector<std::vector<T>>& kept = store->*kind;
  if (kept.size() >= kMaxSpares) return;
  storage.clear();
  kept.push_back(std::move(storage));
  store->bytes += bytes;
}

template <typename T>
void reuse(std::vector<std::vector<T>> Spares::*kind, std::vector<T>& storage, size_t count) {
  Spares* store = freeList.spares;
  if (store && !(store->*kind).empty()) {
    std::vector<T>& spare = (store->*kind).back();
    store->bytes -= spare.capacity() * sizeof(T);
    storage.swap(spare);
    (store->*kind).pop_back();
  }
  storage.reserve(count);
}

int textClass(size_t capacity) {
  return std::bit_width(capacity) - 1 - kFirstTextClass;
}

void keepText(std::string& text) {
  int kind = textClass(text.capacity());
  if (kind < 0 || kind >= kTextClasses) return;
  Spares* store = spares();
  if (!store || store->bytes + text.capacity() > kMaxSpareBytes) return;
  std::vector<std::string>& kept = store->texts[kind];
  if (kept.size() >= kMaxSpares) return;
  store->bytes += text.capacity();
  kept.push_back(std::move(text));
}

// The most recently kept text of the length's class when it is long enough, else one of the
// class above, which always is.
void reuseText(std::string& text, size_t length) {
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
}

}  // namespace
}  // namespace obj_pool

using obj_pool::keep;
using obj_pool::reuse;
using obj_pool::Spares;

void Obj::keepStorage(std::vector<Member>& members) {
  keep(&Spares::members, members);
}

void Obj::keepStorage(std::vector<Obj*>& elements) {
  keep(&Spares::elements, elements);
}

void Obj::reuseStorage(std::vector<Member>& members, size_t count) {
  reuse(&Spares::members, members, count);
}

void Obj::reuseStorage(std::vector<Obj*>& elements, size_t count) {
  reuse(&Spares::elements, elements, count);
}

void Obj::keepStorage(std::string& text) {
  obj_pool::keepText(text);
}

void Obj::reuseStorage(std::string& text, size_t length) {
  obj_pool::reuseText(text, length);
}

#else

void Obj::keepStorage(std::vector<Member>&) {}
void Obj::keepStorage(std::vector<Obj*>&) {}
void Obj::reuseStorage(std::vector<Member>& members, size_t count) {
  members.reserve(count);
}
void Obj::reuseStorage(std::vector<Obj*>& elements, size_t count) {
  elements.reserve(count);
}
void Obj::keepStorage(std::string&) {}
void Obj::reuseStorage(std::string&, size_t) {}

#endif
