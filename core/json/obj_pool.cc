// The per-thread store of freed Obj blocks behind Obj's operator new and delete.
#include <cstddef>
#include <new>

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

constexpr int kMaxKept = 16384;  // about 2 MB a thread at most

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible, so it stays usable while the thread's other objects are destroyed.
struct FreeList {
  FreeBlock* head;
  int count;
  bool owned;   // the owner below is registered to empty it when the thread ends
  bool closed;  // the thread is ending: blocks go straight back
};
thread_local FreeList freeList{};

struct FreeListOwner {
  ~FreeListOwner() {
    freeList.closed = true;
    while (FreeBlock* block = freeList.head) {
      freeList.head = block->next;
      ::operator delete(block);
    }
    freeList.count = 0;
  }
  bool touch() { return true; }
};
thread_local FreeListOwner owner;

}  // namespace

void* Obj::operator new(size_t size) {
  FreeList& list = freeList;
  if (size == sizeof(Obj) && list.head) {
    FreeBlock* block = list.head;
    list.head = block->next;
    --list.count;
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

#else

void* Obj::operator new(size_t size) {
  return ::operator new(size);
}
void Obj::operator delete(void* block, size_t) {
  ::operator delete(block);
}

#endif
