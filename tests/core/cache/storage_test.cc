/*
 * Exercises the file store on a real temporary folder: saving, looking up, deleting, writing and
 * loading the index, and trimming. Tests prepare a folder with seed() or writeBytes(), then open()
 * a Storage, which reads the index and cleans the folder as it is constructed, and compare
 * entries, file names and raw bytes. Expected index bytes come from indexBytes(), so an error
 * shared by the store's own reader and writer still shows. The fixture's now is the store's clock,
 * and the writable path in the process-wide FileUtils has to be set before open().
 */
#include "core/cache/storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// One index record as the tests expect it; time is the clock value of the last save or successful
// hasFile(). Records given to seed() need a size of zero or more, because it builds a string of
// that length.
struct Record {
  int id;
  std::string version;
  int size;
  int time;
};

// Writes the low byte first whatever the host's byte order. The unsigned copy keeps the sign out
// of the shifts: -5 becomes fb ff ff ff.
void putInt(std::string& out, int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(bits >> shift));
}

// A two-byte length, low byte first, precedes the text: "v2" becomes 02 00 76 32. A text over
// 65535 bytes would not fit its length field.
void putString(std::string& out, const std::string& text) {
  out.push_back(static_cast<char>(text.size() & 0xff));
  out.push_back(static_cast<char>(text.size() >> 8));
  out += text;
}

// The index layout, written independently of the store.
std::string indexBytes(int version, const std::vector<Record>& records) {
  std::string out;
  putInt(out, version);
  putInt(out, static_cast<int>(records.size()));
  // A record with a one-letter version takes 4 + 2 + 1 + 4 + 4 = 15 bytes. The offsets patched in
  // the damage test depend on this.
  for (const Record& r : records) {
    putInt(out, r.id);
    putString(out, r.version);
    putInt(out, r.size);
    putInt(out, r.time);
  }
  return out;
}

// The temporary stream closes at the end of the statement, so a store opened next sees the whole
// file. The folder must exist already, as ofstream creates none.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A missing file reads as "", so a match with non-empty bytes also proves that the file exists.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StorageTest : public ::testing::Test {
 protected:
  // The reset clears what an earlier test may have left in the singleton. dir_ is already
  // constructed here, since members are initialized before the constructor body runs.
  StorageTest() {
    engine::FileUtils::getInstance().reset();
    engine::FileUtils::getInstance().setWritablePath(dir_.path());
  }
  // The body runs before dir_ is destroyed, so FileUtils gives up the path while the folder's
  // owner still lives.
  ~StorageTest() override { engine::FileUtils::getInstance().reset(); }

  // Each call builds a new store, which stands for a restart of the program. The clock captures
  // the fixture and reads now at each call, so a test can move time under an open store; the store
  // must not outlive the fixture.
  std::unique_ptr<Storage> open() {
    return std::make_unique<Storage>("SuperStorage", [this] { return now; });
  }
  std::string folder() const { return dir_.path() + "/SuperStorage/"; }
  std::string index() const { return folder() + "SuperStorage"; }
  // The index file is listed too once it has been written. A set makes the result independent of
  // directory order.
  std::set<std::string> listFolder() const {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder())) {
      names.insert(item.path().filename().string());
    }
    return names;
  }
  // An index with these records and a file of the recorded size for each.
  void seed(const std::vector<Record>& records) {
    // The folder has to come first: no store has been opened yet to create it, and writeBytes()
    // cannot.
    fs::create_directories(folder());
    for (const Record& r : records)
      writeBytes(folder() + std::to_string(r.id), std::string(r.size, 'x'));
    writeBytes(index(), indexBytes(Storage::kIndexVersion, records));
  }

  test::TempDir dir_;
  int now = 1000;
};

TEST_F(StorageTest, PathsFollowTheWritableFolderAndTheDecimalId) {
  auto store = open();
  EXPECT_EQ(store->folder(), folder());
  EXPECT_EQ(store->fullPath(42), folder() + "42");
  EXPECT_EQ(store->fullPath(-7), folder() + "-7");
  EXPECT_EQ(store->indexPath(), folder() + "SuperStorage");
  EXPECT_TRUE(fs::is_directory(folder()));
  // The mask drops bits beyond the nine permission bits, such as an inherited set-group-ID, so the
  // comparison is with exactly 0700.
  EXPECT_EQ(fs::status(folder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(StorageTest, UnknownIdHasNoFileAndVersionMinusTwo) {
  auto store = open();
  EXPECT_FALSE(store->hasFile(5));
  EXPECT_EQ(store->getVersion(5), "-2");
}

TEST_F(StorageTest, SavedFilesRoundTripThroughTheIndex) {
  {
    auto store = open();
    EXPECT_EQ(store->saveFile(7, "abc", 3, "1"), folder() + "7");
    // Moving the clock between saves gives entry 7 the time 1000 and the later two 2000, which
    // shows in the index that each entry keeps its own stamp.
    now = 2000;
    EXPECT_EQ(store->saveFile(-5, "xy", 2, "v2"), folder() + "-5");
    // An empty file with an empty version is a valid entry, distinct from an unknown id, whose
    // version is "-2".
    EXPECT_EQ(store->saveFile(0, "", 0, ""), folder() + "0");
    EXPECT_EQ(readBytes(folder() + "7"), "abc");
    store->saveMap();
  }
  // Exact bytes: little-endian, entries in ascending id order.
  EXPECT_EQ(readBytes(index()),
            indexBytes(6, {{-5, "v2", 2, 2000}, {0, "", 0, 2000}, {7, "1", 3, 1000}}));

  auto store = open();
  EXPECT_EQ(store->entryCount(), 3);
  EXPECT_EQ(store->getVersion(7), "1");
  EXPECT_EQ(store->getVersion(-5), "v2");
  EXPECT_TRUE(store->hasFile(7));
  EXPECT_TRUE(store->hasFile(-5));
  EXPECT_TRUE(store->hasFile(0));
}

TEST_F(StorageTest, SaveReplacesTheEntryAndLookUpStampsTheTime) {
  auto store = open();
  store->saveFile(3, "old", 3, "1");
  store->saveFile(3, "newer", 5, "2");
  EXPECT_EQ(store->getVersion(3), "2");
  EXPECT_EQ(readBytes(store->fullPath(3)), "newer");
  // Both saves ran at 1000, so the 5000 in the index can only come from the look-up.
  now = 5000;
  EXPECT_TRUE(store->hasFile(3));
  store->saveMap();
  EXPECT_EQ(readBytes(index()), indexBytes(6, {{3, "2", 5, 5000}}));
}

TEST_F(StorageTest, DeleteFileRemovesEntryAndFile) {
  auto store = open();
  std::string path = store->saveFile(9, "data", 4, "1");
  store->deleteFile(9);
  EXPECT_EQ(store->getVersion(9), "-2");
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(StorageTest, AFileChangedOnDiskIsReportedMissingAndForgotten) {
  struct Case {
    const char* name;
    void (*change)(const std::string& path);
  };
  // Each change is made to a 100-byte file, so 50, 101 and 0 bytes all disagree with the entry.
  // The last two cases need a check of the file type as well as the size.
  const Case cases[] = {
      {"truncated", [](const std::string& p) { fs::resize_file(p, 50); }},
      {"grown", [](const std::string& p) { fs::resize_file(p, 101); }},
      {"emptied", [](const std::string& p) { fs::resize_file(p, 0); }},
      {"removed", [](const std::string& p) { fs::remove(p); }},
      {"replaced by a folder",
       [](const std::string& p) {
         fs::remove(p);
         fs::create_directory(p);
       }},
      // Same size as the entry, but a link: never followed.
      {"replaced by a link",
       [](const std::string& p) {
         fs::rename(p, p + ".kept");
         fs::create_symlink(p + ".kept", p);
       }},
  };
  auto store = open();
  // One store and one id serve all cases, so each save also shows that the id is usable again
  // after the previous damage.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = store->saveFile(11, std::string(100, 'a').data(), 100, "3");
    ASSERT_FALSE(path.empty());
    c.change(path);
    EXPECT_FALSE(store->hasFile(11));
    EXPECT_EQ(store->getVersion(11), "-2");
    // symlink_status looks at the name itself; plain exists() would follow a link and report on
    // its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
  }
  EXPECT_EQ(fs::file_size(store->fullPath(11) + ".kept"), 100u);  // the link's target stays
}

TEST_F(StorageTest, AFailedSaveLeavesNoEntryAndNoFile) {
  auto store = open();
  store->saveFile(4, "kept", 4, "1");
  // Unusable arguments.
  EXPECT_EQ(store->saveFile(4, "x", -1, "2"), "");
  // The refused save also discards the earlier entry and file of the same id, so the old version
  // cannot pass for the new one.
  EXPECT_EQ(store->getVersion(4), "-2");
  EXPECT_FALSE(fs::exists(store->fullPath(4)));
  EXPECT_EQ(store->saveFile(5, nullptr, 3, "2"), "");
  EXPECT_EQ(store->getVersion(5), "-2");

  // A write that fails: a folder stands where the file goes, so the rename cannot replace it.
  store->saveFile(6, "kept", 4, "1");
  fs::remove(store->fullPath(6));
  // The subfolder makes the folder non-empty, so a plain remove would fail on it; the checks below
  // expect the whole tree to be gone.
  fs::create_directories(store->fullPath(6) + "/inside");
  EXPECT_EQ(store->saveFile(6, "new", 3, "2"), "");
  EXPECT_EQ(store->getVersion(6), "-2");
  EXPECT_FALSE(fs::exists(store->fullPath(6)));
  EXPECT_FALSE(fs::exists(store->fullPath(6) + ".tmp"));
}

TEST_F(StorageTest, SaveMapWithoutEntriesKeepsTheOldIndex) {
  seed({{1, "a", 3, 10}});
  fs::remove(folder() + "1");
  auto store = open();
  EXPECT_FALSE(store->hasFile(1));  // the file is gone: the entry goes too
  EXPECT_EQ(store->entryCount(), 0);
  // With no entries left nothing is written, so the index still lists record 1 byte for byte.
  store->saveMap();
  EXPECT_EQ(readBytes(index()), indexBytes(6, {{1, "a", 3, 10}}));
}

TEST_F(StorageTest, EveryShorterPrefixOfTheIndexLoadsSafely) {
  const std::vector<Record> records = {{-3, "alpha", 4, 30}, {8, "", 2, 20}, {100, "v-100", 6, 10}};
  const std::string whole = indexBytes(6, records);
  // Where each record ends within the bytes.
  std::vector<size_t> ends;
  // Eight bytes of version and count come first. The records then end at 8 + 19 = 27, 27 + 14 = 41
  // and 41 + 19 = 60, the full length.
  size_t at = 8;
  for (const Record& r : records) {
    at += 4 + 2 + r.version.size() + 4 + 4;
    ends.push_back(at);
  }
  ASSERT_EQ(ends.back(), whole.size());

  for (size_t length = 0; length <= whole.size(); ++length) {
    SCOPED_TRACE(length);
    // Seeding writes all three files with a whole index, and the next line cuts only the index, so
    // files of lost records are there to be removed.
    seed(records);
    writeBytes(index(), whole.substr(0, length));
    auto store = open();
    // A record counts only when its last byte is present: at length 40 just the first qualifies,
    // and at 41 the second does too.
    int complete = static_cast<int>(
        std::count_if(ends.begin(), ends.end(), [&](size_t end) { return end <= length; }));
    ASSERT_EQ(store->entryCount(), complete);
    for (int i = 0; i < 3; ++i) {
      const Record& r = records[i];
      if (i < complete) {
        EXPECT_EQ(store->getVersion(r.id), r.version);
        EXPECT_TRUE(store->hasFile(r.id));
      } else {
        EXPECT_EQ(store->getVersion(r.id), "-2");
        EXPECT_FALSE(fs::exists(store->fullPath(r.id)));  // unlisted, so removed
      }
    }
    store.reset();
    fs::remove_all(folder());
  }
}

TEST_F(StorageTest, DamagedRecordsStopTheReadWithinTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    int entries;
  };
  std::string huge = indexBytes(6, {{1, "a", 3, 10}});
  huge.replace(4, 4, std::string("\xff\xff\xff\x7f", 4));  // count 2^31 - 1
  std::string negativeCount = indexBytes(6, {{1, "a", 3, 10}});
  negativeCount.replace(4, 4, std::string("\xff\xff\xff\xff", 4));
  std::string badString = indexBytes(6, {{1, "a", 3, 10}, {2, "b", 3, 10}});
  // Offset 8 + 15 + 4 = 27 skips the header, record one and the id of record two, landing on its
  // version length.
  badString.replace(8 + 15 + 4, 2, std::string("\xff\xff", 2));  // length -1 in record two
  std::string longString = indexBytes(6, {{1, "a", 3, 10}, {2, "b", 3, 10}});
  // Low byte first, 00 7f is a length of 0x7f00 = 32512. The explicit 2 is needed because the
  // literal starts with a zero byte.
  longString.replace(8 + 15 + 4, 2, std::string("\x00\x7f", 2));  // longer than the file
  // Unlike a bad string length, a negative size leaves the record's end known, so reading goes on
  // and record two is kept.
  std::string negativeSize = indexBytes(6, {{1, "a", -3, 10}, {2, "b", 3, 10}});
  const Case cases[] = {
      {"count beyond the records", huge, 1},      {"negative count", negativeCount, 0},
      {"negative string length", badString, 1},   {"string longer than the file", longString, 1},
      {"negative size skipped", negativeSize, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The files match the undamaged records, so a wrong entry count comes from reading the index
    // and not from a missing file.
    seed({{1, "a", 3, 10}, {2, "b", 3, 10}});
    writeBytes(index(), c.bytes);
    auto store = open();
    EXPECT_EQ(store->entryCount(), c.entries);
    store.reset();
    fs::remove_all(folder());
  }
}

TEST_F(StorageTest, AnOversizedIndexIsIgnoredAndRemoved) {
  seed({{1, "a", 3, 10}});
  std::string bytes = indexBytes(6, {{1, "a", 3, 10}});
  // The valid record stays at the front and the file is one byte over the limit, so its size alone
  // decides.
  bytes.resize(Storage::kMaxIndexBytes + 1, '\0');
  writeBytes(index(), bytes);
  auto store = open();
  EXPECT_EQ(store->entryCount(), 0);
  EXPECT_TRUE(listFolder().empty());
}

TEST_F(StorageTest, AnIndexOfAnotherVersionWipesTheFolder) {
  // Both neighbours of the current version 6 are tried, so a newer index is refused just like an
  // older one.
  for (int version : {5, 7, 0, -1}) {
    SCOPED_TRACE(version);
    seed({{1, "a", 3, 10}, {2, "b", 4, 20}});
    writeBytes(index(), indexBytes(version, {{1, "a", 3, 10}, {2, "b", 4, 20}}));
    fs::create_directories(folder() + "nested");
    writeBytes(folder() + "nested/file", "n");
    auto store = open();
    EXPECT_EQ(store->entryCount(), 0);
    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_TRUE(listFolder().empty());
    store.reset();
  }
}

TEST_F(StorageTest, MoreThan99EntriesAreCutToThe50UsedLast) {
  struct Case {
    int entries;
    int kept;
  };
  for (Case c : {Case{99, 99}, Case{100, 50}, Case{120, 50}}) {
    SCOPED_TRACE(c.entries);
    // Ids and times in different orders: record i has id 7919 * i mod 1000 and time i.
    std::vector<Record> records;
    // 7919 and 1000 share no factor, so the ids stay distinct: 0, 919, 838 and so on. Cutting by
    // id instead of by time would keep the wrong records.
    for (int i = 0; i < c.entries; ++i) records.push_back({(7919 * i) % 1000, "v", 1, i});
    seed(records);
    auto store = open();
    EXPECT_EQ(store->entryCount(), c.kept);
    // Times start at 0, so the number of dropped records is also the lowest time kept: with 120
    // entries 120 - 50 = 70, and times 70 to 119 stay.
    int newestDropped = c.entries - c.kept;
    for (const Record& r : records) {
      bool kept = r.time >= newestDropped;
      EXPECT_EQ(store->getVersion(r.id) == "v", kept) << "time " << r.time;
      EXPECT_EQ(fs::exists(store->fullPath(r.id)), kept) << "time " << r.time;
    }
    store.reset();
    fs::remove_all(folder());
  }
}

TEST_F(StorageTest, SavesWhileRunningKeepTheStoreWithinItsLimits) {
  // All within one second: recency within it is the order of use.
  auto store = open();
  for (int id = 1; id <= 99; ++id) ASSERT_NE(store->saveFile(id, "abc", 3, "v"), "");
  EXPECT_EQ(store->entryCount(), 99);
  ASSERT_TRUE(store->hasFile(1));  // the oldest save, used again: among the newest now

  std::string path = store->saveFile(100, "abc", 3, "v");
  ASSERT_EQ(path, store->fullPath(100));
  EXPECT_EQ(store->entryCount(), 50);
  // From newest to oldest the order is 100, 1, 99, 98 and so on, so the 50 kept are these two and
  // the 48 ids from 52 to 99. The index name is absent because neither saves nor the cut write it.
  std::set<std::string> expected = {"1", "100"};
  for (int id = 52; id <= 99; ++id) expected.insert(std::to_string(id));
  EXPECT_EQ(listFolder(), expected);
  for (int id = 2; id <= 51; ++id) EXPECT_EQ(store->getVersion(id), "-2") << id;
  EXPECT_EQ(readBytes(path), "abc");

  // The cut is kept in the index; the store stays bounded over a long run.
  for (int id = 101; id <= 1000; ++id) {
    ASSERT_NE(store->saveFile(id, "abc", 3, "v"), "");
    ASSERT_LE(store->entryCount(), Storage::kTrimAbove);
  }
  EXPECT_LE(listFolder().size(), static_cast<size_t>(Storage::kTrimAbove));
  store->saveMap();
  store.reset();
  EXPECT_EQ(open()->entryCount(), static_cast<int>(listFolder().size()) - 1);  // less the index
}

TEST_F(StorageTest, TheEntryJustSavedSurvivesItsOwnCut) {
  // Entries stamped later than the save's own clock reading (a clock set back) would otherwise
  // push the new entry out and leave its caller a path to a deleted file.
  auto store = open();
  now = 5000;
  for (int id = 1; id <= 99; ++id) ASSERT_NE(store->saveFile(id, "abc", 3, "v"), "");
  // The new entry gets time 10 against 5000 for the other 99, so a cut by time alone would drop it
  // first.
  now = 10;
  std::string path = store->saveFile(-7, "fresh", 5, "v");
  ASSERT_NE(path, "");
  EXPECT_EQ(store->entryCount(), 50);
  EXPECT_TRUE(store->hasFile(-7));
  EXPECT_EQ(readBytes(path), "fresh");
}

TEST_F(StorageTest, FilesTheIndexDoesNotListAreRemovedOnLoad) {
  test::TempDir outside;
  writeBytes(outside.file("target"), "keep me");
  seed({{1, "a", 3, 10}, {-2, "b", 4, 20}});
  // "+1" would parse as the listed id 1, so a name has to match the exact decimal spelling. The
  // .tmp names look like interrupted writes.
  for (const char* stray : {"3", "007", "+1", "-0", "1.tmp", "SuperStorage.tmp", "notes"}) {
    writeBytes(folder() + stray, "stray");
  }
  fs::create_directories(folder() + "junk/deeper");
  writeBytes(folder() + "junk/deeper/file", "j");
  // Cleaning has to remove the link itself and leave the file it points to outside the folder.
  fs::create_symlink(outside.file("target"), folder() + "link");

  auto store = open();
  EXPECT_EQ(listFolder(), (std::set<std::string>{"-2", "1", "SuperStorage"}));
  EXPECT_EQ(readBytes(outside.file("target")), "keep me");
  EXPECT_TRUE(store->hasFile(1));
  EXPECT_TRUE(store->hasFile(-2));
}

TEST_F(StorageTest, AListedNameThatIsALinkOrAFolderGoesWithItsEntryOnLoad) {
  test::TempDir outside;
  // With equal sizes, only the file type can give the link away.
  writeBytes(outside.file("target"), "seven!!");  // the size the index records for 4
  seed({{1, "a", 3, 10}, {4, "b", 7, 20}, {5, "c", 0, 30}});
  fs::remove(folder() + "4");
  fs::create_symlink(outside.file("target"), folder() + "4");
  fs::remove(folder() + "5");
  // Id 5 now names a folder with content, so removing it has to be recursive.
  fs::create_directories(folder() + "5/inside");

  auto store = open();
  EXPECT_EQ(listFolder(), (std::set<std::string>{"1", "SuperStorage"}));
  EXPECT_EQ(store->entryCount(), 1);
  EXPECT_EQ(store->getVersion(4), "-2");
  EXPECT_EQ(store->getVersion(5), "-2");
  EXPECT_EQ(readBytes(outside.file("target")), "seven!!");
}

TEST_F(StorageTest, ASaveOnAnotherThreadIsSeenWholeOrNotAtAll) {
  // As many as the store keeps without a cut, so every entry seen stays.
  constexpr int kFiles = Storage::kTrimAbove;
  auto store = open();
  std::atomic<bool> done{false};
  // Lengths and versions differ per id, so a mixed-up entry shows. Both threads may read now
  // through the clock, so the test must not change it while this thread runs.
  std::thread receiver([&] {
    for (int id = 0; id < kFiles; ++id) {
      std::string bytes(static_cast<size_t>(id + 1), static_cast<char>('a' + id % 26));
      store->saveFile(id, bytes.data(), id + 1, std::to_string(id));
    }
    done = true;
  });
  // Once an entry shows its version, its file is complete and of the recorded size.
  bool finished = false;
  int torn = -1;
  while (!finished && torn < 0) {
    // The flag is read before the sweep, so the last sweep starts after the final save and covers
    // every id.
    finished = done;
    for (int id = 0; id < kFiles && torn < 0; ++id) {
      std::string version = store->getVersion(id);
      if (version == "-2") continue;
      if (version != std::to_string(id) || !store->hasFile(id)) torn = id;
    }
  }
  // Joining comes before the checks, as the thread uses store and done by reference and destroying
  // an unjoined std::thread ends the program.
  receiver.join();
  EXPECT_EQ(torn, -1);
  EXPECT_EQ(store->entryCount(), kFiles);
  EXPECT_EQ(readBytes(store->fullPath(kFiles - 1)), std::string(kFiles, 'a' + (kFiles - 1) % 26));
}

TEST_F(StorageTest, WithoutAWritableFolderNothingIsKept) {
  engine::FileUtils::getInstance().reset();
  auto store = open();
  EXPECT_EQ(store->folder(), "");
  EXPECT_EQ(store->saveFile(1, "abc", 3, "1"), "");
  EXPECT_FALSE(store->hasFile(1));
  store->saveMap();
  // An empty folder path must not turn into a relative one, which would create the store in the
  // working directory.
  EXPECT_FALSE(fs::exists("SuperStorage"));
}

}  // namespace
