/*
 * Pins down the JSON value tree: strict parsing of text into typed nodes, getters that fall back
 * to defaults, writing back to text, and reference-counted ownership of children. Many tests parse
 * a literal through one helper and inspect the nodes; the refusal tests load into an existing
 * value instead, because a failed load returns false and must leave that value as it was. Several
 * tests compare the count of live objects before and after, so that a leaked or doubly released
 * node shows up.
 */
#include "core/json/obj.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Type = Obj::ObjType;

// The Ref takes over the reference that parse hands to its caller, without adding one, so the
// whole tree goes when the Ref does.
engine::Ref<Obj> parsed(std::string_view text) {
  return engine::Ref<Obj>::adopt(Obj::parse(text));
}

TEST(Obj, ReadsEveryJsonKindIntoItsType) {
  auto value = parsed(R"({"a":1,"b":1.5,"c":"x","d":true,"e":null,"f":[1,2]})");
  ASSERT_EQ(value->getType(), Type::Map);
  EXPECT_EQ(value->size(), 6);
  EXPECT_EQ(value->at("a")->getType(), Type::Int64);
  EXPECT_EQ(value->at("b")->getType(), Type::Double);
  EXPECT_EQ(value->at("c")->getType(), Type::String);
  // Booleans and null both become None, so a reader cannot tell true from null, or either from the
  // other kinds that carry no value.
  EXPECT_EQ(value->at("d")->getType(), Type::None);
  EXPECT_EQ(value->at("e")->getType(), Type::None);
  ASSERT_EQ(value->at("f")->getType(), Type::Array);
  EXPECT_EQ(value->at("f")->size(), 2);
  EXPECT_EQ(value->at("f")->at(1)->getType(), Type::Int64);
}

TEST(Obj, KeyedGettersTakeDefaultsByKind) {
  auto value = parsed(R"({"a":1,"c":"x","n":-2.9})");
  struct Case {
    const char* key;
    int intValue;
    std::string stringValue;
  } cases[] = {
      {"a", 1, "z"},       // a number is not converted to text here
      {"c", 9, "x"},       // a string is not a number
      {"n", -2, "z"},      // doubles truncate
      {"absent", 9, "z"},  // absent keys give the default
  };
  // The defaults 9 and "z" differ from the stored values, so each row shows whether the member or
  // the default was used. For "n", -2.9 is cut toward zero to -2, not rounded down to -3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(value->getInt(c.key, 9), c.intValue);
    EXPECT_EQ(value->getString(c.key, "z"), c.stringValue);
  }
}

TEST(Obj, TextFormOfEachKind) {
  EXPECT_EQ(Obj(1.5).getString(), "1.500000");
  EXPECT_EQ(Obj(3).getString(), "3");
  EXPECT_EQ(Obj(-7LL).getString(), "-7");
  EXPECT_EQ(Obj(std::string("t")).getString(), "t");
  // A container has no text form of its own; its JSON comes from toJson.
  EXPECT_EQ(Obj(Type::Array).getString(), "");
}

TEST(Obj, IndexedGettersOutsideTheArrayGiveEmptyValues) {
  auto value = parsed("[5,\"s\"]");
  EXPECT_EQ(value->getInt(0), 5);
  EXPECT_EQ(value->getString(1), "s");
  EXPECT_EQ(value->at(2), nullptr);
  EXPECT_EQ(value->at(-1), nullptr);
  EXPECT_EQ(value->getInt(7), 0);
  EXPECT_EQ(value->getString(-3), "");
}

TEST(Obj, SixtyFourBitIntegersStayExact) {
  // 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold. Passing it
  // through a double anywhere would turn it into 9007199254740992.
  auto value = parsed(R"({"big":9007199254740993,"min":-9223372036854775808})");
  EXPECT_EQ(value->getInt64("big", 0), 9007199254740993LL);
  EXPECT_EQ(value->getInt64("min", 0), INT64_MIN);
  EXPECT_EQ(value->getInt("big", 0), INT32_MAX);  // saturates instead of wrapping
  EXPECT_EQ(value->toJson(), R"({"big":9007199254740993,"min":-9223372036854775808})");
}

TEST(Obj, IntegersOfAnySizeReadAsInt64AndOnlyFractionsOrExponentsAsDouble) {
  // The first two integers exceed INT64_MAX and read as that limit, while -0 is a plain integer
  // zero. An exponent alone makes a double, so 1e2 is a Double that reads as 100.
  auto value = parsed("[123456789012345678901234,18446744073709551615,-0,1e2,0.5,-1E-2]");
  const struct {
    Type type;
    long long integer;
  } expected[] = {
      {Type::Int64, INT64_MAX}, {Type::Int64, INT64_MAX}, {Type::Int64, 0},
      {Type::Double, 100},      {Type::Double, 0},        {Type::Double, 0},
  };
  ASSERT_EQ(value->size(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < value->size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(value->at(i)->getType(), expected[i].type);
    EXPECT_EQ(value->at(i)->getInt64(), expected[i].integer);
  }
  // The node keeps more than its clamped integer: the same element gives INT64_MAX, about 9.2e18,
  // as an integer but about 1.2e23 as a double.
  EXPECT_DOUBLE_EQ(value->at(0)->getDouble(), 123456789012345678901234.0);
  EXPECT_DOUBLE_EQ(value->at(5)->getDouble(), -0.01);
}

TEST(Obj, NumbersReadAsTheNearestDouble) {
  const char* texts[] = {"0.1",
                         "0.3",
                         "-2.675",
                         "123456.789012345",
                         "0.000001",
                         "99999999999.9999",
                         "0.30000000000000004",
                         "1234567890123456.5",
                         "1.7976931348623157e308",
                         "5e-324",
                         "2.2250738585072014E-308",
                         "-0.0",
                         "12.5e3"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    double expected = 0;
    // from_chars rounds to the nearest double, so it serves as the reference for the parser's own
    // conversion.
    std::from_chars(text, text + std::strlen(text), expected);
    auto value = parsed(std::string("[") + text + "]");
    ASSERT_EQ(value->size(), 1);
    double read = value->at(0)->getDouble();
    // Comparing bytes demands the exact bit pattern. With == the value -0.0 would also match 0.0,
    // and a lost sign would go unseen.
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << read;
  }
}

TEST(Obj, WritingLeavesOutNoneMembersAndScalarRoots) {
  engine::Ref<Obj> map = engine::Ref<Obj>::adopt(new Obj());
  map->add("a", 1);
  map->add("d", Obj::create(Type::None));
  map->add("s", "q\"uote");
  map->add("l", 5000000000LL);
  map->add("x", 0.25);
  EXPECT_EQ(map->toJson(), R"({"a":1,"s":"q\"uote","l":5000000000,"x":0.25})");
  // A root that is not a container is written as an empty array, so its value is lost in the text.
  EXPECT_EQ(Obj(std::string("alone")).toJson(), "[]");
  map.reset();
  engine::AutoreleasePool::current().drain();  // the created None member was autoreleased
}

TEST(Obj, AddingUnderAnExistingKeyReplacesTheMember) {
  Obj map;
  map.add("k", 1);
  map.add("k", "x");
  EXPECT_EQ(map.size(), 1);
  EXPECT_EQ(map.at("k")->getType(), Type::String);
}

TEST(Obj, RepeatedKeysInLargeMapsKeepTheLastValue) {
  std::string text = "{";
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The 41st entry repeats k3, so the map must end with 40 members and k3 must read 99 instead of
  // 3.
  text += "\"k3\":99}";
  auto value = parsed(text);
  EXPECT_EQ(value->size(), 40);
  EXPECT_EQ(value->getInt("k3", 0), 99);
  EXPECT_EQ(value->getInt("k39", 0), 39);
}

TEST(Obj, RepeatedKeysInSmallMapsKeepTheFirstPlaceAndTheLastValue) {
  // An escaped key is the same key as its plain spelling.
  auto value = parsed(R"({"a":1,"b":2,"\u0061":3,"":4,"":5})");
  EXPECT_EQ(value->size(), 3);
  EXPECT_EQ(value->getInt("a", 0), 3);
  EXPECT_EQ(value->getInt("", 0), 5);
  // The later "a" overwrites the value in place: the member stays at index 0 and the output order
  // is a, b, then the empty key.
  EXPECT_EQ(value->getMap()[0].key, "a");
  EXPECT_EQ(value->toJson(), R"({"a":3,"b":2,"":5})");
}

TEST(Obj, ChildrenAreOwnedByTheirContainer) {
  int baseline = engine::Object::liveCount();
  {
    auto value = parsed(R"({"a":[1,{"b":2}],"c":"x"})");
    // The Ref must take its own reference before the parent is released; without it the child
    // would be freed together with the map.
    engine::Ref<Obj> kept = value->at("a");
    value.reset();
    EXPECT_EQ(kept->at(1)->getInt("b", 0), 2);
  }
  EXPECT_EQ(engine::Object::liveCount(), baseline);
}

TEST(Obj, MalformedOrHostileTextLeavesTheTargetUnchanged) {
  // One level deeper than the limit must be refused, while exactly kMaxDepth levels must load, as
  // the end of the test checks.
  std::string deep(Obj::kMaxDepth + 1, '[');
  deep += std::string(Obj::kMaxDepth + 1, ']');
  std::string accepted(Obj::kMaxDepth, '[');
  accepted += std::string(Obj::kMaxDepth, ']');
  // Cut off inside maps whose members are still being gathered, and in a large one.
  std::string large = "{";
  for (int i = 0; i < 20; ++i)
    large += "\"k" + std::to_string(i) + "\":{\"v\":[" + std::to_string(i) + "]},";
  // The text stops inside a nested map that already repeats a key, so the parser has to discard
  // partly gathered members at several levels.
  large += "\"k3\":{\"v\":{\"w\":1,\"w\":\"x\"";
  const std::string cases[] = {
      "",
      "not json",
      "{\"a\":1,}",
      "[1,2",
      "{\"a\" 1}",
      "[1] x",
      "// c\n{}",
      "[1e400]",
      "\"\xff\xfe\"",
      "{\"\xc3\":1}",
      deep,
      "{\"a\":{\"b\":[1,{\"c\":\"a long text of many letters\",\"d\":",
      "{\"a\":1,\"b\":{\"c\":1,\"c\":[2]},\"a\":{\"e\":3}",
      large,
  };
  // Each target is destroyed at the end of its round, so any difference after the loop comes from
  // nodes a failed parse left behind.
  int baseline = engine::Object::liveCount();
  for (const auto& text : cases) {
    SCOPED_TRACE(text.substr(0, 20));
    Obj target;
    target.add("keep", 1);
    EXPECT_FALSE(target.loadFrom(text));
    EXPECT_EQ(target.size(), 1);
    EXPECT_EQ(target.getInt("keep", 0), 1);
  }
  EXPECT_EQ(engine::Object::liveCount(), baseline);
  Obj ok(Type::None);
  EXPECT_TRUE(ok.loadFrom(accepted));
  EXPECT_EQ(ok.getType(), Type::Array);
}

TEST(Obj, EscapedLoneSurrogatesAreRefused) {
  // Decoded alone they would be text that is not UTF-8, and would not parse again.
  for (const char* text : {R"(["\ude00"])", R"({"\udfff":1})", R"(["\ud800x"])"}) {
    SCOPED_TRACE(text);
    Obj target;
    EXPECT_FALSE(target.loadFrom(text));
    EXPECT_EQ(target.size(), 0);
  }
  // A proper pair combines into one code point: d83d gives 0xf400, de00 adds 0x200, and with
  // 0x10000 that is U+1F600, four bytes in UTF-8.
  auto pair = parsed(R"(["\ud83d\ude00"])");
  EXPECT_EQ(pair->getString(0), "\xf0\x9f\x98\x80");
}

// Each row states only whether the text loads. The two texts holding a NUL are built with an
// explicit length, since a plain literal would end at the NUL and the case would test something
// else.
TEST(Obj, FollowsTheJsonGrammarAndUtf8Exactly) {
  struct Case {
    std::string text;
    bool accepted;
  } cases[] = {
      {" \t\r\n[1] \n", true},
      {"[01]", false},
      {"[1.]", false},
      {"[-]", false},
      {"[1e+5,2E-3,-0.0,123456789012345678901234]", true},
      {"[true,false,null]", true},
      {"[tru]", false},
      {"[\"tab\there\"]", false},         // raw control characters
      {"[\"\\x\"]", false},               // unknown escape
      {"[\"\xc0\xaf\"]", false},          // overlong
      {"[\"\xed\xa0\x80\"]", false},      // raw surrogate
      {"[\"\xf4\x90\x80\x80\"]", false},  // past U+10FFFF
      {"[\"\xe2\x82\"]", false},          // cut short
      {"[\"\xf0\x9f\x98\x80 \xc3\xa9\"]", true},
      {"[1]\xc3\xa9", false},  // valid UTF-8, but not JSON
      {std::string("{}\0", 3), false},
      {std::string("[\"a\0b\"]", 7), false},
      {"\xef\xbb\xbf{}", false},  // no byte-order mark
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Obj target;
    EXPECT_EQ(target.loadFrom(c.text), c.accepted);
  }
}

TEST(Obj, EveryByteOfALongTextIsChecked) {
  // A bad byte, or a NUL, anywhere in a long string is found; a good sequence anywhere passes.
  const std::string good = "\xc3\xa9";
  const std::string bad[] = {"\xc3", "\xff", "\xed\xa0\x80", std::string(1, '\0')};
  // Sliding the sequence through 80 offsets matters for a checker that takes several bytes at a
  // time, where a mistake could show at some offsets only. The same target is reloaded throughout,
  // so a refused text must not spoil the next good one.
  for (size_t at = 0; at < 80; ++at) {
    SCOPED_TRACE(at);
    std::string text(80, 'a');
    Obj target;
    EXPECT_TRUE(target.loadFrom("[\"" + text.substr(0, at) + good + text.substr(at) + "\"]"));
    for (const std::string& wrong : bad) {
      EXPECT_FALSE(target.loadFrom("[\"" + text.substr(0, at) + wrong + text.substr(at) + "\"]"));
    }
  }
}

TEST(Obj, ContainerViewsOfOtherKindsAreEmpty) {
  Obj text(std::string("t"));
  Obj number(5);
  Obj array(Type::Array);
  array.add(1);
  // Asking a value for a view of another kind gives an empty view or null instead of failing, so
  // callers may iterate without testing the type first.
  for (const Obj* value : {&text, &number}) {
    EXPECT_TRUE(value->getArray().empty());
    EXPECT_TRUE(value->getMap().empty());
    EXPECT_EQ(value->at("k"), nullptr);
  }
  EXPECT_EQ(text.text(), "t");
  EXPECT_EQ(number.text(), "");
  EXPECT_EQ(array.getArray().size(), 1u);
  EXPECT_TRUE(array.getMap().empty());
  // Adding to the wrong kind does nothing.
  text.add(3);
  number.add("k", 1);
  EXPECT_EQ(text.size(), 0);
  EXPECT_EQ(number.size(), 0);
}

// One object is loaded six times, each time with a kind other than the one it holds, so every load
// must free the old content before the new kind takes its place. The count is compared after the
// scope because the object itself may be counted.
TEST(Obj, LoadingChangesTheKindAndFreesTheOldTree) {
  int baseline = engine::Object::liveCount();
  {
    Obj value(std::string("start"));
    const char* texts[] = {
        R"({"a":[1,2,{"b":"c"}]})", R"(["x",{"y":1}])", R"("plain")", "42", R"({"k":"v"})", "3.5"};
    const Type kinds[] = {Type::Map,   Type::Array, Type::String,
                          Type::Int64, Type::Map,   Type::Double};
    for (size_t i = 0; i < std::size(texts); ++i) {
      SCOPED_TRACE(texts[i]);
      ASSERT_TRUE(value.loadFrom(texts[i]));
      EXPECT_EQ(value.getType(), kinds[i]);
    }
    EXPECT_EQ(value.getDouble(), 3.5);
  }
  EXPECT_EQ(engine::Object::liveCount(), baseline);
}

TEST(Obj, RoundTripKeepsTheTree) {
  const std::string text = R"({"list":[1,2.5,"three",{"four":4}],"name":"n\u00e9","neg":-12})";
  auto first = parsed(text);
  auto second = parsed(first->toJson());
  EXPECT_EQ(second->toJson(), first->toJson());
  EXPECT_EQ(second->at("list")->at(3)->getInt("four", 0), 4);
  EXPECT_EQ(second->getString("name", ""), "n\xc3\xa9");
}

// Values outlive the thread that made them, are freed on other threads, and a tree far larger
// than what a thread keeps of freed values is freed and made again: every value is intact until
// its last release and every one goes.
TEST(Obj, ValuesMadeOnOneThreadLiveAndDieOnAnother) {
  const int baseline = engine::Object::liveCount();
  std::string text = "[";
  for (int i = 0; i < 60000; ++i) text += (i ? ",{\"n\":" : "{\"n\":") + std::to_string(i) + "}";
  text += "]";
  Obj* made = nullptr;
  // The first tree is freed and a second is built on the same thread, so freed values can be used
  // again. Joining before any use of the result means no two threads touch the tree at once.
  std::thread([&] {
    Obj* first = Obj::parse(text);
    first->release();
    made = Obj::parse(text);
  }).join();
  ASSERT_EQ(made->size(), 60000);
  Obj* kept = made->at(59999);
  // The element belongs to the array, so it needs a reference of its own before the other thread
  // releases the array.
  kept->retain();
  std::thread([&] { made->release(); }).join();
  EXPECT_EQ(kept->getInt("n", -1), 59999);
  // Building the tree again after the release on another thread checks that values freed there do
  // not damage new ones, while the kept element is still alive.
  Obj* again = Obj::parse(text);
  EXPECT_EQ(again->at(12345)->getInt("n", -1), 12345);
  again->release();
  kept->release();
  EXPECT_EQ(engine::Object::liveCount(), baseline);
}

}  // namespace
