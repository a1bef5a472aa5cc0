// The receive thread stores large resource frames while the main thread looks entries up,
// reads the files and writes the index.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "core/cache/storage.h"
#include "engine/platform/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kRounds = 10;
constexpr int kIds = 12;

// "<round>;" then filler up to a length that differs by round and id, so a file read whole
// tells which save wrote it and whether it is complete.
std::string payload(int round, int id) {
  std::string text = std::to_string(round) + ";";
  text.resize(1500 + round * 97 + id * 13, static_cast<char>('a' + id));
  return text;
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the bytes are exactly one save's payload for id.
bool isWholePayload(const std::string& bytes, int id) {
  size_t semicolon = bytes.find(';');
  if (semicolon == std::string::npos || semicolon == 0 || semicolon > 3) return false;
  int round = std::stoi(bytes.substr(0, semicolon));
  return round >= 0 && round < kRounds && bytes == payload(round, id);
}

TEST(CacheStorageThreads, SavesFromAnotherThreadAreAlwaysSeenWhole) {
  test::TempDir dir;
  engine::FileUtils::getInstance().reset();
  engine::FileUtils::getInstance().setWritablePath(dir.path());
  auto storage = std::make_unique<Storage>("SuperStorage");

  std::atomic<bool> done{false};
  std::atomic<int> failedSaves{0};
  std::thread receiver([&] {
    for (int round = 0; round < kRounds; ++round) {
      for (int id = 0; id < kIds; ++id) {
        std::string bytes = payload(round, id);
        std::string path = storage->saveFile(id, bytes.data(), static_cast<int>(bytes.size()),
                                             std::to_string(round));
        if (path != storage->fullPath(id)) ++failedSaves;
      }
    }
    done = true;
  });

  int torn = 0;
  int badVersions = 0;
  long looks = 0;
  while (!done) {
    for (int id = 0; id < kIds; ++id) {
      std::string version = storage->getVersion(id);
      if (version != "-2" && (version.empty() || std::stoi(version) >= kRounds)) ++badVersions;
      if (storage->hasFile(id)) {
        std::string bytes = readBytes(storage->fullPath(id));
        // The file can be replaced after the look-up, but only by another whole one.
        if (!isWholePayload(bytes, id)) ++torn;
      }
      ++looks;
    }
    storage->saveMap();
  }
  receiver.join();

  EXPECT_EQ(failedSaves, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(badVersions, 0);
  EXPECT_GT(looks, 0);
  for (int id = 0; id < kIds; ++id) {
    EXPECT_EQ(storage->getVersion(id), std::to_string(kRounds - 1));
    ASSERT_TRUE(storage->hasFile(id));
    EXPECT_EQ(readBytes(storage->fullPath(id)), payload(kRounds - 1, id));
  }

  storage->saveMap();
  storage = std::make_unique<Storage>("SuperStorage");
  EXPECT_EQ(storage->entryCount(), kIds);
  for (int id = 0; id < kIds; ++id) EXPECT_TRUE(storage->hasFile(id));
  engine::FileUtils::getInstance().reset();
}

}  // namespace
