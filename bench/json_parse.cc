// JSON replies of 4 KB, 64 KB and 1 MB read two ways, each against plain RapidJSON on the same
// bytes in the same run: the text parsed into Obj (against RapidJSON's DOM), and the enciphered
// frame taken through the whole receive path up to the queued packet (against deciphering plus
// the RapidJSON parse). Prints nanoseconds a byte of both sides and their ratio, how the Obj
// parse's cost a byte at 1 MB compares with that at 64 KB, and the heap the parsed tree holds
// against RapidJSON's document (counted by the allocator hooks below).
#include <malloc.h>
#include <rapidjson/document.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/frames.h"
#include "bench/support/interleaved_ratio.h"
#include "bench/support/json_reply.h"
#include "core/json/obj.h"
#include "core/manager/super_manager.h"
#include "core/protocol/frame.h"

// Every operator new of the program goes to malloc, and the bytes each thread holds are counted
// by their usable size, so that allocator padding counts as it costs.
namespace {
thread_local long heldBytes = 0;

void* counted(size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  heldBytes += static_cast<long>(malloc_usable_size(block));
  return block;
}

void* countedAligned(size_t size, std::align_val_t align) {
  const auto alignment = static_cast<size_t>(align);
  void* block = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  if (!block) throw std::bad_alloc();
  heldBytes += static_cast<long>(malloc_usable_size(block));
  return block;
}

void uncounted(void* block) {
  if (!block) return;
  heldBytes -= static_cast<long>(malloc_usable_size(block));
  std::free(block);
}
}  // namespace

void* operator new(size_t size) {
  return counted(size);
}
void* operator new[](size_t size) {
  return counted(size);
}
void operator delete(void* block) noexcept {
  uncounted(block);
}
void operator delete[](void* block) noexcept {
  uncounted(block);
}
void operator delete(void* block, size_t) noexcept {
  uncounted(block);
}
void operator delete[](void* block, size_t) noexcept {
  uncounted(block);
}
void* operator new(size_t size, std::align_val_t align) {
  return countedAligned(size, align);
}
void* operator new[](size_t size, std::align_val_t align) {
  return countedAligned(size, align);
}
void operator delete(void* block, std::align_val_t) noexcept {
  uncounted(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  uncounted(block);
}
void operator delete(void* block, size_t, std::align_val_t) noexcept {
  uncounted(block);
}
void operator delete[](void* block, size_t, std::align_val_t) noexcept {
  uncounted(block);
}

namespace {

// RapidJSON's allocator with the same count.
struct CountingAllocator {
  [[maybe_unused]] static const bool kNeedFree = true;  // read by RapidJSON's allocator concept
  void* Malloc(size_t size) { return size ? counted(size) : nullptr; }
  void* Realloc(void* block, size_t, size_t size) {
    if (!size) {
      uncounted(block);
      return nullptr;
    }
    if (block) heldBytes -= static_cast<long>(malloc_usable_size(block));
    void* moved = std::realloc(block, size);
    if (!moved) throw std::bad_alloc();
    heldBytes += static_cast<long>(malloc_usable_size(moved));
    return moved;
  }
  static void Free(void* block) { uncounted(block); }
};
using CountedDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<CountingAllocator>,
                               CountingAllocator>;

struct Reply {
  const char* name;
  std::string text;
  std::string frame;
};

// Bytes the parsed tree holds, each side measured alone in a new thread, whose stores of freed
// values are empty. The Obj parse's copy of the text is made beforehand by a failing parse of a
// text of the same size (into a value on the stack, so that no value is made), so only the tree
// is counted.
long objHeap(const std::string& text) {
  long held = 0;
  std::thread([&] {
    std::string refused(text.size(), ' ');
    refused.back() = ']';
    Obj target(Obj::ObjType::None);
    if (target.loadFrom(refused)) std::abort();
    const long before = heldBytes;
    Obj* value = Obj::parse(text);
    held = heldBytes - before;
    value->release();
  }).join();
  return held;
}

long rapidJsonHeap(const std::string& text) {
  long held = 0;
  std::thread([&] {
    const long before = heldBytes;
    auto* document = new CountedDocument();
    document->Parse(text.data(), text.size());
    held = heldBytes - before;
    delete document;
  }).join();
  return held;
}

void parseObj(const std::string& text) {
  Obj* value = Obj::parse(text);
  if (value->getType() != Obj::ObjType::Map) std::abort();
  value->release();
}

void parseRapidJson(const std::string& text) {
  rapidjson::Document document;
  document.Parse(text.data(), text.size());
  if (document.HasParseError()) std::abort();
}

// What the receive thread does with one JSON frame, the packet released as the dispatcher would.
void receiveFrame(std::string& buffer) {
  SuperManager& manager = bench::benchManager();
  if (manager.NetData(0, buffer.data(), static_cast<int>(buffer.size())) !=
      static_cast<int>(buffer.size())) {
    std::abort();
  }
  manager.clearQueue(false);
}

// Its floor: the body copied out and deciphered, then the RapidJSON parse of the plaintext.
void decipherThenRapidJson(const std::string& frame, std::vector<char>& scratch) {
  std::memcpy(scratch.data(), frame.data() + 5, frame.size() - 5);
  const int length =
      bench::benchManager().decrypt(scratch.data(), static_cast<int>(frame.size() - 5));
  rapidjson::Document document;
  document.Parse(scratch.data() + 4, static_cast<size_t>(length));
  if (document.HasParseError()) std::abort();
}

}  // namespace

int main() {
  // Otherwise glibc gives freed memory back to the system between batches or not, depending on
  // where the blocks of the measurement before happen to lie, and either side may spend a fifth
  // of its time on fresh pages: both are measured without that.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);

  std::vector<Reply> replies = {{"4 KB", bench::makeListReply(4 * 1024), {}},
                                {"64 KB", bench::makeListReply(64 * 1024), {}},
                                {"1 MB", bench::makeListReply(1000 * 1000), {}}};
  for (Reply& reply : replies) {
    reply.frame = bench::makeFrame(protocol::kFrameJson, reply.text);
    Obj* check = Obj::parse(reply.text);
    std::printf("%s reply: %zu bytes, %d rows\n", reply.name, reply.text.size(),
                check->at("rows") ? check->at("rows")->size() : 0);
    check->release();
  }

  bench::RatioTable table("json");
  std::vector<double> parseNsPerByte;
  for (Reply& reply : replies) {
    const double bytes = static_cast<double>(reply.text.size());
    const bench::Interleaved parse = bench::measureInterleaved(
        [&] { parseObj(reply.text); }, [&] { parseRapidJson(reply.text); }, 7, 0.05);
    std::printf("%s parse: Obj %.2f ns/B, RapidJSON %.2f ns/B\n", reply.name,
                parse.valueNs.median / bytes, parse.baseNs.median / bytes);
    table.add(std::string(reply.name) + " parse: Obj / RapidJSON", parse.ratio,
              bench::Aim::atMost(1.3));

    std::string buffer = reply.frame;
    std::vector<char> scratch(reply.frame.size());
    const bench::Interleaved receive =
        bench::measureInterleaved([&] { receiveFrame(buffer); },
                                  [&] { decipherThenRapidJson(reply.frame, scratch); }, 7, 0.05);
    std::printf("%s receive: path %.2f ns/B, decipher + RapidJSON %.2f ns/B\n", reply.name,
                receive.valueNs.median / static_cast<double>(reply.frame.size()),
                receive.baseNs.median / static_cast<double>(reply.frame.size()));
    table.add(std::string(reply.name) + " receive: path / (decipher + RapidJSON)", receive.ratio,
              bench::Aim::atMost(1.5));
  }

  // The cost a byte of the largest reply against the middle one, side by side.
  const Reply& middle = replies[1];
  const Reply& large = replies[2];
  const bench::Interleaved growth = bench::measureInterleaved(
      [&] { parseObj(large.text); }, [&] { parseObj(middle.text); }, 7, 0.05);
  const double perByte =
      static_cast<double>(middle.text.size()) / static_cast<double>(large.text.size());
  table.add("Obj parse ns/B: 1 MB / 64 KB",
            {growth.ratio.median * perByte, growth.ratio.min * perByte, growth.ratio.max * perByte},
            bench::Aim::atMost(1.2));

  for (const Reply& reply : replies) {
    const long obj = objHeap(reply.text);
    const long dom = rapidJsonHeap(reply.text);
    std::printf("%s heap: Obj %ld bytes, RapidJSON %ld bytes\n", reply.name, obj, dom);
    const double ratio = static_cast<double>(obj) / static_cast<double>(dom);
    table.add(std::string(reply.name) + " heap: Obj / RapidJSON", {ratio, ratio, ratio},
              bench::Aim::atMost(2));
  }
  table.finish();
  return 0;
}
