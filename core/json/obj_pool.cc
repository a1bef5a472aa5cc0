// The per-thread store behind Obj (fast paths in obj_pool.h and obj_spares.h): made on first use,
// emptied when the thread ends.
#include <utility>

#include "core/json/obj_pool.h"
#include "core/json/obj_spares.h"

namespace obj_pool {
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

Spares* makeSpares() {
  FreeList& list = freeList;
  if (list.closed) return nullptr;
  if (!list.owned) own();
  if (!list.spares) list.spares = new Spares();
  return list.spares;
}

}  // namespace obj_pool
