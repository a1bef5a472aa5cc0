#include "core/json/obj_builder.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/json/obj.h"
#include "core/json/obj_spares.h"
#include "core/json/saturate.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

struct NoOutput {
  void Put(char) {}
};

// Bytes from at on that are plain ASCII (not NUL), up to end.
size_t plainRun(const char* at, const char* end) {
  const char* start = at;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (end - at >= 32) {
    __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    // The high bit of each byte that is not ASCII, or is NUL.
    auto marks =
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(first, _mm_cmpeq_epi8(first, zero)))) |
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(second, _mm_cmpeq_epi8(second, zero))))
            << 16;
    if (marks) {
      return static_cast<size_t>(at - start) + static_cast<size_t>(std::countr_zero(marks));
    }
    at += 32;
  }
#endif
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHighs = 0x8080808080808080ULL;
  while (end - at >= 8) {
    uint64_t word;
    std::memcpy(&word, at, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    // The high bit of each byte that is not ASCII or is NUL. A borrow can mark a byte falsely
    // only above a true NUL, so the lowest mark is exact.
    uint64_t marks = (word | ((word - kOnes) & ~word)) & kHighs;
    if (marks) {
      return static_cast<size_t>(at - start) + static_cast<size_t>(std::countr_zero(marks) / 8);
    }
    at += 8;
  }
  while (at < end && static_cast<unsigned char>(*at) - 1u < 0x7Fu) ++at;
  return static_cast<size_t>(at - start);
}

// The reader is run without its own encoding check, which goes character by character; the whole
// text is checked here instead. Bytes outside strings are never valid
// beyond ASCII, so this accepts and refuses exactly what the reader's own check would. A NUL byte
// is refused too: the reader would take it for the end of the text. Plain ASCII is skipped many
// bytes at a time; every other sequence goes through RapidJSON's validator.
bool validText(std::string_view text) {
  const char* at = text.data();
  const char* end = at + text.size();
  for (;;) {
    at += plainRun(at, end);
    if (at == end) return true;
    if (*at == 0) return false;
    rapidjson::MemoryStream stream(at, static_cast<size_t>(end - at));
    NoOutput out;
    if (!rapidjson::UTF8<>::Validate(stream, out)) return false;
    at += stream.Tell();
  }
}

// The reader decodes an escaped lone low surrogate (\uDC00 to \uDFFF) to its three-byte form
// ED B0..BF xx, which is not UTF-8 and would not parse again. Only texts that hold "\u" followed
// by d or D can produce one, so only those have their strings checked.
bool maySpellSurrogates(std::string_view text) {
  for (size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at + 1)) {
    if (at + 2 < text.size() && text[at + 1] == 'u' && (text[at + 2] | 0x20) == 'd') return true;
  }
  return false;
}

bool validDecodedText(const char* text, size_t length) {
  const char* end = text + length;
  for (const char* at = text;
       (at = static_cast<const char*>(std::memchr(at, 0xED, static_cast<size_t>(end - at))));
       ++at) {
    if (end - at > 1 && (static_cast<unsigned char>(at[1]) & 0xE0) == 0xA0) return false;
  }
  return true;
}

}  // namespace

// Builds an Obj tree from the reader's events. The text is parsed in place in a copy, so keys
// and strings are copied once, from the copy straight into their values. Containers are filled
// as their children come, in storage left by earlier ones. After a failure the partial tree hangs
// off the root, so releasing the root frees everything once.
class ObjBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ObjBuilder> {
 public:
  // The open containers, the copy of the text and the reader, kept per thread between parses.
  struct Scratch;

  ObjBuilder(Scratch& scratch, bool checkText);
  ObjBuilder(const ObjBuilder&) = delete;
  ObjBuilder& operator=(const ObjBuilder&) = delete;
  ~ObjBuilder();

  // The parsed value, one reference handed to the caller.
  Obj* take() { return std::exchange(root_, nullptr); }

  bool Null() { return put(new Obj(Obj::ObjType::None)); }
  bool Bool(bool) { return put(new Obj(Obj::ObjType::None)); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    // The reader has checked the grammar: -?int(.digits)?([eE][+-]?digits)?
    const char* end = text + length;
    const bool negative = *text == '-';
    const char* at = text + negative;
    uint64_t digits = 0;  // every digit of the integer and fraction parts, exact up to 19 of them
    int count = 0;
    for (; at != end && static_cast<unsigned>(*at - '0') < 10; ++at, ++count) {
      digits = digits * 10 + static_cast<unsigned>(*at - '0');
    }
    if (at == end && count <= 18) {
      auto integer = static_cast<long long>(digits);
      return put(new Obj(negative ? -integer : integer));
    }
    if (at != end && *at == '.') {
      const char* fraction = ++at;
      for (; at != end && static_cast<unsigned>(*at - '0') < 10; ++at, ++count) {
        digits = digits * 10 + static_cast<unsigned>(*at - '0');
      }
      // Both below 2^53 and so exact: their quotient is the correctly rounded value.
      if (at == end && count <= 15) {
        double value = static_cast<double>(digits) / kPowersOfTen[at - fraction];
        return put(new Obj(negative ? -value : value));
      }
    }
    return putSlowNumber(text, end);
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    if (checkText_ && !validDecodedText(text, length)) return false;
    if (length <= Obj::kShortText) {
      return put(new Obj(std::string_view(text, length), Obj::TextTag{}));
    }
    // A long text goes into the buffer of one freed before when there is one.
    Obj* value = new Obj(Obj::ObjType::String);
    obj_pool::reuse(value->text_, length);
    value->text_.assign(text, length);
    return put(value);
  }
  bool StartObject() { return open(Obj::ObjType::Map); }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (checkText_ && !validDecodedText(text, length)) return false;
    std::string_view key(text, length);
    Open& map = open_.back();
    // A repeated key replaces the earlier member's value. Only a key whose cheap signature
    // (length, first and last byte) was seen before in this map is looked for.
    uint64_t bit = 1;
    if (!key.empty()) {
      bit <<= (key.size() * 7 + static_cast<unsigned char>(key.front()) * 3 +
               static_cast<unsigned char>(key.back())) %
              64;
    }
    bool mayRepeat = (map.seen & bit) != 0;
    map.seen |= bit;
    if (map.stacked) return stackedKey(map, key, mayRepeat);
    std::vector<Obj::Member>& members = map.container->map_.members;
    if (!mayRepeat && members.size() < Obj::kIndexThreshold) {
      members.emplace_back(key, nullptr);
      map.due = &members.back().value;
    } else {
      map.due = &members[map.container->memberSlot(key, mayRepeat)].value;
    }
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    if (open_.back().stacked) gather(open_.back());
    return close();
  }
  bool StartArray() { return open(Obj::ObjType::Array); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  struct Open {
    Obj* container;
    bool isMap;
    bool stacked;   // a map whose members are still on the stack, from start on
    uint64_t seen;  // signatures of the map's keys so far
    // The value of the member whose value comes next, on the stack while stacked; the next
    // put() fills it before anything can move it.
    Obj** due;
    size_t start;
  };

  // Small maps without storage of their own gather their members on the shared stack; the map
  // gets them at its end, in storage of exactly their number.
  bool stackedKey(Open& map, std::string_view key, bool mayRepeat) {
    if (mayRepeat) {
      for (size_t i = map.start; i < members_.size(); ++i) {
        if (members_[i].key == key) {
          map.due = &members_[i].value;
          return true;
        }
      }
    }
    if (members_.size() - map.start < Obj::kIndexThreshold) {
      // Not emplace_back: that one, of the usual path, stays inlined with a single caller.
      members_.resize(members_.size() + 1);
      members_.back().key.assign(key);
      map.due = &members_.back().value;
      return true;
    }
    unstack(map);
    map.due = &map.container->map_.members[map.container->memberSlot(key, mayRepeat)].value;
    return true;
  }

  [[gnu::noinline]] void gather(Open& map) {
    std::vector<Obj::Member>& members = map.container->map_.members;
    members.reserve(members_.size() - map.start);
    for (size_t i = map.start; i < members_.size(); ++i) members.push_back(std::move(members_[i]));
    members_.resize(map.start);
  }

  // A map grown past kIndexThreshold takes its members and goes on in place, with its index.
  void unstack(Open& map) {
    std::vector<Obj::Member>& members = map.container->map_.members;
    members.reserve(2 * (members_.size() - map.start));
    for (size_t i = map.start; i < members_.size(); ++i) {
      map.container->memberSlot(members_[i].key, false);
      members.back().value = members_[i].value;
    }
    members_.resize(map.start);
    map.stacked = false;
  }

  // Long integers, exponents and long fractions.
  bool putSlowNumber(const char* text, const char* end) {
    bool integral = true;
    for (const char* c = text; c != end; ++c) {
      if (*c == '.' || *c == 'e' || *c == 'E') integral = false;
    }
    long long integer = 0;
    if (integral && std::from_chars(text, end, integer).ec == std::errc()) {
      return put(new Obj(integer));
    }
    double value = 0;
    if (std::from_chars(text, end, value).ec != std::errc()) {
      return false;  // beyond the range of a double: the document is refused
    }
    Obj* number = new Obj(value);
    if (integral) {
      // An integer beyond 64 bits keeps its kind; its exact value saturates.
      number->type_ = Obj::ObjType::Int64;
      number->number_.integer = json::saturate<long long>(value);
    }
    return put(number);
  }

  bool open(Obj::ObjType type) {
    if (static_cast<int>(open_.size()) >= Obj::kMaxDepth) return false;
    Obj* container = new Obj(type);
    put(container);
    bool isMap = type == Obj::ObjType::Map;
    bool stacked = false;
    if (isMap) {
      // Storage left by an earlier map is filled in place; without any (a reply larger than
      // what is kept, or the first), the members are gathered on the stack, so that the map
      // allocates once and exactly instead of growing step by step.
      obj_pool::reuse(container->map_.members);
      stacked = container->map_.members.capacity() == 0;
    } else {
      obj_pool::reuse(container->elements_);
    }
    open_.push_back({container, isMap, stacked, 0, nullptr, members_.size()});
    return true;
  }

  // Hands one new reference to the innermost open container, or keeps the document's root.
  bool put(Obj* value) {
    if (open_.empty()) {
      root_ = value;
      return true;
    }
    Open& top = open_.back();
    if (top.isMap) {
      Obj* old = std::exchange(*top.due, value);
      if (old) old->release();  // a repeated key
    } else {
      top.container->elements_.push_back(value);
    }
    return true;
  }

  bool close() {
    open_.pop_back();
    return true;
  }

  Obj* root_ = nullptr;
  std::vector<Open>& open_;
  std::vector<Obj::Member>& members_;  // the members of the open small maps, innermost last
  const bool checkText_;
};

struct ObjBuilder::Scratch {
  std::vector<Open> open;
  std::vector<Obj::Member> members;
  std::unique_ptr<char[]> text;  // the copy parsed in place
  size_t capacity = 0;
  rapidjson::Reader reader;
};

ObjBuilder::ObjBuilder(Scratch& scratch, bool checkText)
    : open_(scratch.open), members_(scratch.members), checkText_(checkText) {}

ObjBuilder::~ObjBuilder() {
  if (root_) {
    // A member whose value was still due when the parse failed is the last of its map.
    if (!open_.empty() && open_.back().isMap && !open_.back().stacked) {
      std::vector<Obj::Member>& members = open_.back().container->map_.members;
      if (!members.empty() && !members.back().value) members.pop_back();
    }
    // Members still on the stack hold their values' references.
    for (Obj::Member& member : members_) {
      if (member.value) member.value->release();
    }
    root_->release();
  }
  members_.clear();
  open_.clear();
}

Obj* parseJson(std::string_view text) {
  if (text.empty() || !validText(text)) return nullptr;
  thread_local ObjBuilder::Scratch scratch;
  if (scratch.capacity < text.size() + 1) {
    scratch.capacity = std::max(text.size() + 1, scratch.capacity * 2);
    scratch.text = std::make_unique_for_overwrite<char[]>(scratch.capacity);
  }
  std::memcpy(scratch.text.get(), text.data(), text.size());
  scratch.text[text.size()] = '\0';
  Obj* parsed = nullptr;
  {
    ObjBuilder builder(scratch, maySpellSurrogates(text));
    rapidjson::InsituStringStream stream(scratch.text.get());
    // The text ends at its terminator: no byte of it is NUL, so nothing after the root is lost.
    constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (scratch.reader.Parse<kFlags>(stream, builder)) parsed = builder.take();
  }
  // A rare huge text does not pin its copy for the thread's lifetime.
  if (scratch.capacity > (1 << 20)) {
    scratch.text.reset();
    scratch.capacity = 0;
  }
  return parsed;
}
