#pragma once

// The per-thread store of Obj blocks behind Obj's operator new and delete. The fast paths are
// here so they inline into every value made and freed; the rest is in obj_pool.cc.
//
// Values are cut from slabs of kSlabBytes, aligned to their size so that a block finds its slab
// by its address: a reply of any size costs one general allocation per slab instead of one per
// value, without the general allocator's header on every value, and a whole tree freed gives
// its slabs back whole. Freed blocks first go onto the freeing thread's list (up to kMaxKept),
// from which the next values are made; past that a block goes back to its slab, and a slab all
// of whose blocks came back is kept for the thread's next slab (a few) or freed.
#include <cstddef>
#include <cstdint>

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

// The one block size the store serves (sizeof(Obj), checked in obj.h).
constexpr size_t kBlockBytes = 48;
constexpr size_t kSlabBytes = 16 * 1024;

struct FreeBlock {
  FreeBlock* next;
};
struct Spares;

// Trivially destructible, so it stays usable while the thread's other objects are destroyed.
struct FreeList {
  FreeBlock* head;
  int count;
  char* next;      // the next unused block of the thread's current slab
  char* end;       // the end of its blocks
  Spares* spares;  // storage of freed containers and texts (obj_spares.h)
  bool owned;      // an owner is registered to empty the store when the thread ends
  bool closed;     // the thread is ending: blocks go straight back to their slabs
};
inline constinit thread_local FreeList freeList{};

constexpr int kMaxKept = 16384;  // under 1 MB of freed values kept on a thread's list

void own();                    // registers the owner that empties the store when the thread ends
void* takeFromNewSlab();       // starts a slab; never null (throws as operator new does)
void giveToSlab(void* block);  // frees the slab once all of its blocks are back

// A block for a value.
inline void* take() {
#if VEXMORA_OBJ_POOL
  FreeList& list = freeList;
  if (FreeBlock* block = list.head) {
    list.head = block->next;
    --list.count;
    // The next value asked for is on its way into the cache.
    if (list.head) __builtin_prefetch(list.head, 1);
    return block;
  }
  if (list.next != list.end) {
    char* block = list.next;
    list.next += kBlockBytes;
    return block;
  }
  return takeFromNewSlab();
#else
  return nullptr;
#endif
}

// Takes back a block that take() gave; false only in builds without the store.
inline bool give(void* block) {
#if VEXMORA_OBJ_POOL
  FreeList& list = freeList;
  if (list.count < kMaxKept && !list.closed) {
    if (!list.owned) own();
    auto* free = static_cast<FreeBlock*>(block);
    free->next = list.head;
    list.head = free;
    ++list.count;
  } else {
    giveToSlab(block);
  }
  return true;
#else
  (void)block;
  return false;
#endif
}

}  // namespace obj_pool
