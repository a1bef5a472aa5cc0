// The per-thread store behind Obj: freed Obj blocks for operator new and delete, and the storage
// of freed maps and arrays for the next ones built.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "core/json/obj.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VEXMORA_OBJ_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define VEXMORA_OBJ_POOL 0
#endif
#endif
#ifndef VEXMORA_OBJ_POOL
// Sanitizer builds leave every block to the general allocator, so use after free is caught.
#define VEXMORA_OBJ_POOL 1
#endif

#if VEXMORA_OBJ_POOL
namespace {

constexpr int kMaxKept = 16384;  // under 1 MB of values a thread
// Container storage kept a thread, at most, and the largest kept.
constexpr size_t kMaxSpareBytes = 1 << 20;
constexpr size_t kMaxSpares = 4096;
constexpr size_t kMaxSpareCapacityBytes = 4096;

struct FreeBlock {
  FreeBlock* next;
};

struct Spares {
  std::vector<std::vector<Obj::Member>> members;
  std::vector<std::vector<Obj*>> elements;
  size_t bytes = 0;
};

// Trivially destructible, so it stays usable while the thread's other objects are destroyed.
struct FreeList {
  FreeBlock* head;
  int count;
  Spares* spares;
  bool owned;   // the owner below is registered to empty it when the thread ends
  bool closed;  // the thread is ending: blocks go straight back
};
constinit thread_local FreeList freeList{};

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

// The thread's spare storage, or null once the thread is ending.
Spares* spares() {
  FreeList& list = freeList;
  if (list.closed) return nullptr;
  if (!list.owned) list.owned = owner.touch();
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

}  // namespace

void* Obj::operator new(size_t size) {
  FreeList& list = freeList;
  if (size == sizeof(Obj) && list.head) {
    FreeBlock* block = list.head;
    list.head = block->next;
    --list.count;
    // The next value asked for is on its way into the cache.
    if (list.head) __builtin_prefetch(list.head, 1);
    return block;
  }
  return ::operator new(size);
}

void Obj::operator delete(void* block, size_t size) {
  if (!block) return;
  FreeList& list = freeList;
  if (size == sizeof(Obj) && !list.closed && list.count < kMaxKept) {
    if (!list.owned) list.owned = owner.touch();
    auto* free = static_cast<FreeBlock*>(block);
    free->next = list.head;
    list.head = free;
    ++list.count;
    return;
  }
  ::operator delete(block);
}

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

#else

void* Obj::operator new(size_t size) {
  return ::operator new(size);
}
void Obj::operator delete(void* block, size_t) {
  ::operator delete(block);
}
void Obj::keepStorage(std::vector<Member>&) {}
void Obj::keepStorage(std::vector<Obj*>&) {}
void Obj::reuseStorage(std::vector<Member>& members, size_t count) {
  members.reserve(count);
}
void Obj::reuseStorage(std::vector<Obj*>& elements, size_t count) {
  elements.reserve(count);
}

#endif
