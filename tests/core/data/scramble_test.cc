/*
 * Tests a chained XOR scrambler and the loader that reads scrambled JSON files with it. xorEncrypt
 * and xorDecrypt work in place on a byte array, and the second undoes the first when given the
 * same key. The loader tests write JSON scrambled with dataKey into data.bundle, then have
 * loadLang find the file through FileUtils, unscramble it and parse it into an Obj. Two tests also
 * compare the code with a bundle made by a separate generator at build time.
 */
#include "core/data/scramble.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/data/base64.h"
#include "core/json/obj.h"
#include "engine/platform/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes randomBytes(std::mt19937& random, size_t size) {
  Bytes bytes(size);
  for (auto& byte : bytes) byte = static_cast<unsigned char>(random());
  return bytes;
}

TEST(Scramble, FollowsTheChainedRule) {
  // c[i] = c[i-1] ^ p[i] ^ k[i mod K], with c[-1] = 0.
  Bytes data = {0x10, 0x20, 0x30, 0x40, 0x50};
  entry::xorEncrypt(data.data(), 5, "\x01\x02");
  // Worked out, the results are 11, 33, 02, 40 and 11 in hex; the two-byte key starts over at the
  // third byte, and each result feeds the next one.
  const Bytes expected = {0x11, 0x11 ^ 0x20 ^ 0x02, 0x33 ^ 0x30 ^ 0x01, 0x02 ^ 0x40 ^ 0x02,
                          0x40 ^ 0x50 ^ 0x01};
  EXPECT_EQ(data, expected);
}

TEST(Scramble, RoundTripsAnyBytesWithAnyKey) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  const std::string keys[] = {entry::dataKey(), "k", "", std::string("\0\xff", 2)};
  for (const auto& key : keys) {
    // 18, 19 and 20 straddle the 19-byte data key, where its bytes start to repeat.
    for (size_t size : {0, 1, 18, 19, 20, 1000}) {
      SCOPED_TRACE(testing::Message() << "key length " << key.size() << " size " << size);
      const Bytes plain = randomBytes(random, size);
      Bytes data = plain;
      entry::xorEncrypt(data.data(), static_cast<int>(size), key);
      // With the key 00 FF a single byte p gives p ^ 0 = p, so short sizes need not differ and are
      // not compared.
      if (size >= 19 && !key.empty()) {
        EXPECT_NE(data, plain);
      }
      entry::xorDecrypt(data.data(), static_cast<int>(size), key);
      EXPECT_EQ(data, plain);
    }
  }
}

TEST(Scramble, OneChangedScrambledByteChangesTwoPlainBytes) {
  std::mt19937 random(11);
  const Bytes plain = randomBytes(random, 64);
  Bytes scrambled = plain;
  entry::xorEncrypt(scrambled.data(), 64, entry::dataKey());
  for (size_t at : {size_t{0}, size_t{30}, size_t{63}}) {
    SCOPED_TRACE(at);
    Bytes damaged = scrambled;
    damaged[at] ^= 0x5A;
    entry::xorDecrypt(damaged.data(), 64, entry::dataKey());
    int changed = 0;
    for (size_t i = 0; i < 64; ++i) changed += damaged[i] != plain[i];
    // A plain byte is c[i] ^ c[i-1] ^ key, so c[30] takes part in bytes 30 and 31 only, while
    // c[63] is used once.
    EXPECT_EQ(changed, at == 63 ? 1 : 2);  // the last byte has no successor
    EXPECT_NE(damaged[at], plain[at]);
  }
}

TEST(Scramble, NothingHappensWithoutBytes) {
  // The length here is a valid 10, so the null pointer has to be tested for itself.
  entry::xorEncrypt(nullptr, 10, "key");
  unsigned char byte = 0x42;
  entry::xorDecrypt(&byte, -1, "key");
  EXPECT_EQ(byte, 0x42);
}

TEST(Scramble, DataKeyIsTheBuildKey) {
  EXPECT_EQ(entry::dataKey(), VEXMORA_DATA_KEY);
  EXPECT_EQ(entry::dataKey().size(), 19u);
}

// FileUtils is one shared instance, so the fixture resets it before and after a test; its resource
// root and search paths would otherwise carry over to the next one.
class LoadLang : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance().reset();
    engine::FileUtils::getInstance().setResourceRoot(root.path());
  }
  void TearDown() override { engine::FileUtils::getInstance().reset(); }

  // Takes the text by value because the scrambling overwrites it in place.
  void writeScrambled(const std::string& name, std::string plain) {
    std::filesystem::create_directories(root.file("data.bundle"));
    entry::xorEncrypt(reinterpret_cast<unsigned char*>(plain.data()),
                      static_cast<int>(plain.size()), entry::dataKey());
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(root.file("data.bundle/" + name), plain));
  }

  test::TempDir root;
};

TEST_F(LoadLang, ReadsAScrambledFileThroughTheSearchPaths) {
  writeScrambled("Chat", R"({"phrases":["hi","gg"]})");
  Obj target;
  ASSERT_TRUE(entry::loadLang("Chat", target));
  ASSERT_NE(target.at("phrases"), nullptr);
  EXPECT_EQ(target.at("phrases")->getString(1), "gg");
}

TEST_F(LoadLang, MissingUnscrambledOrBrokenFilesLeaveTheTargetAlone) {
  std::filesystem::create_directories(root.file("data.bundle"));
  ASSERT_TRUE(engine::FileUtils::writeFileAtomically(root.file("data.bundle/Plain"), "{\"a\":1}"));
  // This file unscrambles correctly but holds JSON that is cut short, so the failure comes from
  // parsing, and the target must still keep its content.
  writeScrambled("Cut", R"({"a":[1,2)");
  Obj target;
  target.add("kept", 1);
  for (const char* name : {"Absent", "Plain", "Cut", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(entry::loadLang(name, target));
    EXPECT_EQ(target.getInt("kept", 0), 1);
  }
}

TEST(Scramble, MatchesTheBundleGeneratorByteForByte) {
  auto source = engine::FileUtils::readFile(std::string(VEXMORA_FIXTURES_DIR) + "/language.json");
  auto generated =
      engine::FileUtils::readFile(std::string(VEXMORA_BUNDLE_DIR) + "/data.bundle/Language");
  // Both files must have been read before they are dereferenced; the sizes agree because
  // scrambling replaces bytes one for one.
  ASSERT_TRUE(source && generated);
  ASSERT_EQ(source->size(), generated->size());
  std::string scrambled = *source;
  entry::xorEncrypt(reinterpret_cast<unsigned char*>(scrambled.data()),
                    static_cast<int>(scrambled.size()), entry::dataKey());
  EXPECT_TRUE(scrambled == *generated);
}

// The bundle is scrambled at build time by tests/fixtures/make_bundle.py, a second writing of the
// scrambler; loading it checks that the two agree.
TEST_F(LoadLang, ReadsTheGeneratedLanguageFile) {
  engine::FileUtils::getInstance().setSearchPaths({VEXMORA_BUNDLE_DIR});
  Obj language;
  ASSERT_TRUE(entry::loadLang("Language", language));
  Obj* order = language.at("order");
  ASSERT_NE(order, nullptr);
  ASSERT_EQ(order->size(), 2);
  EXPECT_EQ(language.getInt("version", -1), 0);
  for (int i = 0; i < order->size(); ++i) {
    Obj* texts = language.at(order->getString(i));
    ASSERT_NE(texts, nullptr) << order->getString(i);
    EXPECT_EQ(texts->getType(), Obj::ObjType::Array);
    EXPECT_GE(texts->size(), 24);
  }
  EXPECT_EQ(language.at("vi")->getString(0), "Đồng ý");
  std::string lower = entry::decodeBase64(language.getString("lower", ""));
  std::string upper = entry::decodeBase64(language.getString("upper", ""));
  // These letters take two bytes in UTF-8, so substr(0, 2) is the first one of the table.
  EXPECT_EQ(lower.substr(0, 2), "à");
  EXPECT_EQ(upper.substr(0, 2), "À");
  EXPECT_EQ(lower.size(), upper.size());
}

}  // namespace
