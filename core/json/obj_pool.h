#pragma once

// The per-thread store of freed Obj blocks behind Obj's operator new and delete. The fast paths
// are here so they inline into every value made and freed; the rest is in obj_pool.cc.
#include <cstddef>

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

namespace obj_pool {

struct FreeBlock {
  FreeBlock* next;
};
struct Spares;

// Trivially destructible, so it stays usable while the thread's other objects are destroyed.
struct FreeList {
  FreeBlock* head;
  int count;
  Spares* spares;  // storage of freed containers and texts (obj_spares.h)
  bool owned;      // an owner is registered to empty the store when the thread ends
  bool closed;     // the thread is ending: blocks go straight back
};
inline constinit thread_local FreeList freeList{};

constexpr int kMaxKept = 16384;  // under 1 MB of values a thread

void own();  // registers the owner

// A block of the one size the store keeps, or null when it has none.
inline void* take() {
#if VEXMORA_OBJ_POOL
  FreeList& list = freeList;
  FreeBlock* block = list.head;
  if (!block) return nullptr;
  list.head = block->next;
  --list.count;
  // The next value asked for is on its way into the cache.
  if (list.head) __builtin_prefetch(list.head, 1);
  return block;
#else
  return nullptr;
#endif
}

// Keeps a freed block; false when the store is full or the thread is ending.
inline bool give(void* block) {
#if VEXMORA_OBJ_POOL
  FreeList& list = freeList;
  if (list.closed || list.count >= kMaxKept) return false;
  if (!list.owned) own();
  auto* free = static_cast<FreeBlock*>(block);
  free->next = list.head;
  list.head = free;
  ++list.count;
  return true;
#else
  (void)block;
  return false;
#endif
}

}  // namespace obj_pool
