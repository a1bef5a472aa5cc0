// The per-thread store behind Obj (fast paths in obj_pool.h and obj_spares.h): slabs made on
// demand, the thread's list and spare slabs emptied when the thread ends.
#include "core/json/obj_pool.h"

#include <atomic>
#include <new>
#include <utility>

#include "core/json/obj_spares.h"

namespace obj_pool {
namespace {

// At the start of every slab. Blocks still out (in use, or on some thread's list): counted down
// from all of the slab's blocks as they come back, from any thread.
struct alignas(64) Slab {
  std::atomic<int> out;
  Slab* nextSpare;
};

constexpr size_t kFirstBlock = sizeof(Slab);
constexpr int kBlocksPerSlab = static_cast<int>((kSlabBytes - kFirstBlock) / kBlockBytes);
// Empty slabs a thread keeps for its next ones.
constexpr int kMaxSpareSlabs = 16;

struct SlabOwner {
  Slab* spares = nullptr;
  int spareCount = 0;
  Slab* current = nullptr;  // the slab freeList.next cuts from

  ~SlabOwner() {
    freeList.closed = true;
    while (FreeBlock* block = freeList.head) {
      freeList.head = block->next;
      giveToSlab(block);
    }
    freeList.count = 0;
    if (current) {
      // The blocks never cut count as back.
      const auto unused = static_cast<int>((freeList.end - freeList.next) / kBlockBytes);
      freeList.next = freeList.end = nullptr;
      if (unused > 0 && current->out.fetch_sub(unused, std::memory_order_acq_rel) == unused) {
        freeSlab(current);
      }
      current = nullptr;
    }
    while (Slab* slab = spares) {
      spares = slab->nextSpare;
      freeSlab(slab);
    }
    spareCount = 0;
    delete std::exchange(freeList.spares, nullptr);
  }
  bool touch() { return true; }

  static void freeSlab(Slab* slab) {
    slab->~Slab();
    ::operator delete(static_cast<void*>(slab), std::align_val_t(kSlabBytes));
  }
};
thread_local SlabOwner owner;

Slab* slabOf(void* block) {
  return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(block) & ~(uintptr_t{kSlabBytes} - 1));
}

}  // namespace

void own() {
  freeList.owned = owner.touch();
}

void* takeFromNewSlab() {
  FreeList& list = freeList;
  if (list.closed) {
    // A value made while the thread ends: a slab of its own, freed with it.
    void* memory = ::operator new(kSlabBytes, std::align_val_t(kSlabBytes));
    auto* slab = new (memory) Slab{{1}, nullptr};
    return reinterpret_cast<char*>(slab) + kFirstBlock;
  }
  if (!list.owned) own();
  Slab* slab = owner.spares;
  if (slab) {
    owner.spares = slab->nextSpare;
    --owner.spareCount;
    slab->out.store(kBlocksPerSlab, std::memory_order_relaxed);
  } else {
    void* memory = ::operator new(kSlabBytes, std::align_val_t(kSlabBytes));
    slab = new (memory) Slab{{kBlocksPerSlab}, nullptr};
  }
  owner.current = slab;
  char* first = reinterpret_cast<char*>(slab) + kFirstBlock;
  list.next = first + kBlockBytes;
  list.end = first + kBlocksPerSlab * kBlockBytes;
  return first;
}

void giveToSlab(void* block) {
  Slab* slab = slabOf(block);
  if (slab->out.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  // Every block is back, so no thread cuts from this slab any more.
  FreeList& list = freeList;
  if (!list.closed && list.owned && owner.spareCount < kMaxSpareSlabs) {
    slab->nextSpare = owner.spares;
    owner.spares = slab;
    ++owner.spareCount;
    return;
  }
  SlabOwner::freeSlab(slab);
}

Spares* makeSpares() {
  FreeList& list = freeList;
  if (list.closed) return nullptr;
  if (!list.owned) own();
  if (!list.spares) list.spares = new Spares();
  return list.spares;
}

}  // namespace obj_pool
