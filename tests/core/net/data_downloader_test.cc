/*
 * Runs the downloader against an HTTP server on the local machine. Each test writes a version
 * list, info.txt, and pack files into the served directory, asks for packs by name, steps frames
 * until the worker has ended, then checks the hand-offs, the files on disk and the number of GET
 * requests. Hand-offs are queued as main-thread tasks, so they arrive only while frames are
 * stepped. The file utilities and the scheduler are process-wide, so the fixture resets them
 * around each test.
 */
#include "core/download/data_downloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/download/pack_list.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "tests/support/frame_driver.h"
#include "tests/support/local_http_server.h"
#include "tests/support/resource_pack.h"
#include "tests/support/step_until.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Records each hand-off and, as the manager does, puts the pack on the search path.
class RecordingDownloader : public DataDownloader {
 public:
  // Keeps a reference to the caller's vector, which must therefore outlive the downloader.
  explicit RecordingDownloader(std::vector<std::string>& delivered,
                               int lowSpeedSeconds = kLowSpeedSeconds)
      : DataDownloader(lowSpeedSeconds), delivered_(delivered) {}
  // Stops the worker while this class is still whole. Once the base destructor runs, the override
  // below and the members it uses are gone.
  ~RecordingDownloader() override { destroyDownloader(); }

  void onDataDownloaded(const std::string& name) override {
    EXPECT_EQ(std::this_thread::get_id(), mainThread_);
    delivered_.push_back(name);
    addToSearchPath(name);
  }

 private:
  std::vector<std::string>& delivered_;
  // Taken at construction, so the object has to be built on the thread that steps the frames.
  std::thread::id mainThread_ = std::this_thread::get_id();
};

class DataDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.running()) << server_.error();
    engine::FileUtils::getInstance().reset();
    engine::FileUtils::getInstance().setWritablePath(writable_.path());
  }
  // The downloader goes first: its destructor ends the worker, so nothing can post a new task
  // after the scheduler's tasks are cleared.
  void TearDown() override {
    downloader_.reset();
    engine::Director::getInstance().scheduler().clearMainThreadTasks();
    engine::FileUtils::getInstance().reset();
  }

  // Writing a name again replaces what the server hands out, which is how a test publishes a new
  // version of a pack.
  void serve(const std::string& name, const std::string& bytes) {
    test::writeBytes(root_.file(name), bytes);
  }
  // Each row is a pack's file name and its version. The whole list is rewritten, so rows of an
  // earlier call are gone.
  void list(const std::vector<std::pair<std::string, int>>& rows) {
    serve("info.txt", test::serverListBytes(rows));
  }
  // Stands for a start of the program: `word` names the folder under the writable path, so the
  // same word finds earlier installs again. The previous downloader is destroyed here, before
  // createDownloader() runs on the new one, and references to it dangle from then on.
  RecordingDownloader& make(const std::string& word = "mavrocket", bool uses1280 = false,
                            int lowSpeedSeconds = DataDownloader::kLowSpeedSeconds) {
    downloader_ = std::make_unique<RecordingDownloader>(delivered_, lowSpeedSeconds);
    downloader_->createDownloader(word, uses1280);
    return *downloader_;
  }
  // Tells only that the worker has ended. Callers step one more frame before looking at
  // delivered_, so that a hand-off posted at the very end is run too.
  bool finish(DataDownloader& downloader) {
    return test::stepUntil(driver_, [&] { return !downloader.isRunning(); });
  }
  // Counts from the start of the server, across every downloader a test makes.
  int gets(const std::string& name) const { return server_.count("GET", "/" + name); }

  test::TempDir root_;
  test::TempDir writable_;
  // Initialised from root_, so it must stay declared after it.
  test::LocalHttpServer server_{root_.path()};
  test::FrameDriver driver_;
  std::vector<std::string> delivered_;
  std::unique_ptr<RecordingDownloader> downloader_;
};

TEST_F(DataDownloaderTest, InstallsTwoPacksThenFetchesAgainOnlyTheChangedOne) {
  list({{"emotions800", 3}, {"voices", 3}});
  serve("emotions800", test::packBytes({{"smile.png", "E3"}}));
  serve("voices", test::packBytes({{"v/hello.ogg", "V3"}, {"v/old.ogg", "O"}}));

  RecordingDownloader& first = make();
  first.setLink(server_.url());
  first.requestResource("emotions", false);
  first.requestResource("voices", false);
  EXPECT_TRUE(first.isRunning());
  ASSERT_TRUE(finish(first));
  test::stepWaiting(driver_, 1);

  EXPECT_EQ(delivered_, (std::vector<std::string>{"emotions", "voices"}));
  std::string folder = writable_.path() + "/mavrocket/";
  EXPECT_EQ(first.folder(), folder);
  EXPECT_EQ(test::readBytes(folder + "emotions800/smile.png"), "E3");
  EXPECT_EQ(test::readBytes(folder + "voices/v/hello.ogg"), "V3");
  PackTable v3 = {{"emotions800", 3}, {"voices", 3}};
  EXPECT_EQ(pack_list::readInstalled(folder + "info.txt"), v3);
  EXPECT_TRUE(fs::is_empty(first.tempFolder()));
  const auto& paths = engine::FileUtils::getInstance().searchPaths();
  ASSERT_GE(paths.size(), 2u);
  // A pack added later goes in front: voices was delivered second and so is searched first.
  EXPECT_EQ(paths[0], folder + "voices/");
  EXPECT_EQ(paths[1], folder + "emotions800/");
  EXPECT_EQ(engine::FileUtils::getInstance().fullPathForFilename("smile.png"),
            folder + "emotions800/smile.png");

  // Installed and listed: answered at once, without the worker or the server.
  first.requestResource("emotions", false);
  // No frame is stepped between the request and this check, so the hand-off has to happen inside
  // requestResource() itself.
  EXPECT_EQ(delivered_.size(), 3u);
  EXPECT_FALSE(first.isRunning());
  first.addToSearchPath("emotions");
  EXPECT_EQ(engine::FileUtils::getInstance().searchPaths().size(), paths.size());

  // The next start: the server now has version 4 of one pack.
  list({{"emotions800", 3}, {"voices", 4}});
  serve("voices", test::packBytes({{"v/hello.ogg", "V4"}, {"v/new.ogg", "N"}}));
  delivered_.clear();
  RecordingDownloader& second = make();
  // The versions come from the info.txt that the first downloader left in the folder, before the
  // second one has a link.
  EXPECT_EQ(second.installedPacks(), v3);
  second.setLink(server_.url());
  second.requestResource("emotions", false);
  second.requestResource("voices", false);
  ASSERT_TRUE(finish(second));
  test::stepWaiting(driver_, 1);

  EXPECT_EQ(delivered_, (std::vector<std::string>{"emotions", "voices"}));
  // One list request per downloader. The pack still at version 3 keeps its single download, while
  // voices went from 3 to 4 and is fetched a second time.
  EXPECT_EQ(gets("info.txt"), 2);
  EXPECT_EQ(gets("emotions800"), 1);
  EXPECT_EQ(gets("voices"), 2);
  EXPECT_EQ(test::readBytes(folder + "voices/v/hello.ogg"), "V4");
  EXPECT_TRUE(fs::exists(folder + "voices/v/new.ogg"));
  // The new version replaces the pack's folder instead of being unpacked over it, so a file it no
  // longer contains disappears.
  EXPECT_FALSE(fs::exists(folder + "voices/v/old.ogg"));
  EXPECT_EQ(pack_list::readInstalled(folder + "info.txt"),
            (PackTable{{"emotions800", 3}, {"voices", 4}}));
}

// Without uses1280 the name with "800" appended is preferred and the plain name is the fallback.
// With it only the plain name counts, so a list holding just emotions800 yields nothing.
TEST_F(DataDownloaderTest, ThePackOfTheSetInUseIsFetched) {
  struct Case {
    bool uses1280;
    std::vector<std::pair<std::string, int>> listed;
    std::string file;  // "" when the server has none for this set
  };
  const Case cases[] = {
      {false, {{"emotions800", 1}, {"emotions", 1}}, "emotions800"},
      {false, {{"emotions", 1}}, "emotions"},
      {true, {{"emotions800", 1}, {"emotions", 1}}, "emotions"},
      {true, {{"emotions800", 1}}, ""},
      {false, {{"voices", 1}}, ""},
  };
  serve("emotions800", test::packBytes({{"a", "800"}}));
  serve("emotions", test::packBytes({{"a", "1280"}}));
  int word = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(word);
    list(c.listed);
    delivered_.clear();
    // The server's counts run on through all cases, so each case compares against the values from
    // before its own request.
    int before800 = gets("emotions800"), before1280 = gets("emotions");
    // A new word for each case, set0 to set4, gives it an empty folder. Otherwise a pack installed
    // by an earlier case could answer the request without a download.
    RecordingDownloader& downloader = make("set" + std::to_string(word++), c.uses1280);
    downloader.setLink(server_.url());
    downloader.requestResource("emotions", false);
    ASSERT_TRUE(finish(downloader));
    test::stepWaiting(driver_, 1);

    EXPECT_EQ(downloader.getFileName("emotions"), c.file);
    EXPECT_EQ(downloader.dataExisted("emotions"), !c.file.empty());
    // A name the list does not offer ends the worker without any hand-off.
    EXPECT_EQ(delivered_.size(), c.file.empty() ? 0u : 1u);
    EXPECT_EQ(gets("emotions800") - before800, c.file == "emotions800" ? 1 : 0);
    EXPECT_EQ(gets("emotions") - before1280, c.file == "emotions" ? 1 : 0);
    if (!c.file.empty()) {
      EXPECT_EQ(test::readBytes(downloader.folder() + c.file + "/a"),
                c.file == "emotions" ? "1280" : "800");
    }
  }
}

TEST_F(DataDownloaderTest, ANameQueuedTwiceIsFetchedOnceInQueueOrder) {
  list({{"emotions", 1}, {"voices", 1}, {"sounds", 1}});
  for (const char* name : {"emotions", "voices", "sounds"}) {
    serve(name, test::packBytes({{"f", name}}));
  }
  RecordingDownloader& downloader = make();
  downloader.requestResource("voices", false);
  downloader.requestResource("emotions", false);
  downloader.requestResource("emotions", true);
  downloader.requestResource("sounds", true);
  downloader.requestResource("voices", false);
  // No link yet: queued, no worker.
  EXPECT_FALSE(downloader.isRunning());
  // Passing true puts a new name at the front, but a name already queued keeps its place: voices,
  // then voices emotions, unchanged by the second emotions, then sounds voices emotions, unchanged
  // by the second voices.
  EXPECT_EQ(downloader.queuedNames(), (std::vector<std::string>{"sounds", "voices", "emotions"}));

  downloader.setLink(server_.url());
  // Adds nothing to the queue, as emotions is already in it, but this request finds a link set and
  // the worker takes up all three names.
  downloader.requestResource("emotions", false);
  ASSERT_TRUE(finish(downloader));
  test::stepWaiting(driver_, 1);

  EXPECT_EQ(delivered_, (std::vector<std::string>{"sounds", "voices", "emotions"}));
  EXPECT_EQ(gets("info.txt"), 1);
  for (const char* name : {"emotions", "voices", "sounds"}) EXPECT_EQ(gets(name), 1) << name;
  EXPECT_TRUE(downloader.queuedNames().empty());
}

// An unreachable list is treated differently from a failing pack: the name stays queued and the
// worker stays alive until destroyDownloader() is called.
TEST_F(DataDownloaderTest, ServerDownPostsNothingAndTheWorkerEndsWithTheDownloader) {
  test::LocalHttpServer down(root_.path());
  ASSERT_TRUE(down.running()) << down.error();
  std::string link = down.url();
  // Starting a server and stopping it again yields a well-formed link to a port where it no longer
  // answers.
  down.stop();

  RecordingDownloader& downloader = make();
  downloader.setLink(link);
  downloader.requestResource("emotions", false);
  test::stepWaiting(driver_, 150);
  EXPECT_TRUE(delivered_.empty());
  EXPECT_TRUE(downloader.isRunning());
  EXPECT_FALSE(downloader.isListFetched());
  EXPECT_EQ(downloader.queuedNames(), std::vector<std::string>{"emotions"});

  downloader.destroyDownloader();
  EXPECT_FALSE(downloader.isRunning());
  EXPECT_TRUE(downloader.queuedNames().empty());
  // Further frames would run a hand-off that had been left behind by the stopped worker.
  test::stepWaiting(driver_, 5);
  EXPECT_TRUE(delivered_.empty());
}

TEST_F(DataDownloaderTest, StalledTransferEndsByTheLowSpeedAbortAndStopEndsTheNext) {
  list({{"stall", 1}});
  // A limit of one second in place of the default keeps the wait for the abort short.
  RecordingDownloader& downloader = make("mavrocket", false, 1);
  downloader.setLink(server_.url());
  downloader.requestResource("stall", false);
  // The first attempt is cut off for want of bytes; the next one starts.
  ASSERT_TRUE(test::stepUntil(driver_, [&] { return gets("stall") >= 2; }));
  downloader.destroyDownloader();
  EXPECT_FALSE(downloader.isRunning());
  test::stepWaiting(driver_, 5);
  EXPECT_TRUE(delivered_.empty());
  EXPECT_FALSE(fs::exists(downloader.folder() + "stall"));
}

TEST_F(DataDownloaderTest, PendingHandOffDiesWithTheDownloader) {
  list({{"emotions", 1}});
  serve("emotions", test::packBytes({{"a", "A"}}));
  RecordingDownloader& downloader = make();
  downloader.setLink(server_.url());
  downloader.requestResource("emotions", false);
  // Waits for the posted task without stepping a frame, so the hand-off is still pending when the
  // downloader is destroyed on the next line. The frames after that must not call into the dead
  // object.
  ASSERT_TRUE(engine::Director::getInstance().scheduler().waitForMainThreadTasks(30s));
  downloader_.reset();
  test::stepWaiting(driver_, 5);
  EXPECT_TRUE(delivered_.empty());
}

// Used both as the entry name in the pack and as the path checked afterwards, so the two cannot
// drift apart.
std::string absoluteEvil() {
  return (fs::temp_directory_path() / "vexmora-evil-entry").string();
}

// A pack that cannot be installed: the server fails it, or its contents are refused.
struct FailingPack {
  // Also the source of the test's name, where spaces become underscores.
  const char* why;
  std::string file;
  std::string bytes;  // served as the file unless empty
};

// GoogleTest finds this overload by argument-dependent lookup and prints the reason instead of the
// raw bytes of the struct.
void PrintTo(const FailingPack& pack, std::ostream* out) {
  *out << pack.why;
}

class FailingPackTest : public DataDownloaderTest,
                        public ::testing::WithParamInterface<FailingPack> {};

TEST_P(FailingPackTest, IsDroppedAfterBoundedAttemptsLeavingNoFolder) {
  const FailingPack& pack = GetParam();
  list({{pack.file, 1}});
  if (!pack.bytes.empty()) serve(pack.file, pack.bytes);
  RecordingDownloader& downloader = make();
  downloader.setLink(server_.url());
  downloader.requestResource(pack.file, false);
  ASSERT_TRUE(finish(downloader));
  test::stepWaiting(driver_, 1);

  // The count is exact: a pack that arrives whole but has refused contents is downloaded again
  // just like one whose transfer failed.
  EXPECT_EQ(gets(pack.file), DataDownloader::kMaxPackAttempts);
  EXPECT_TRUE(delivered_.empty());
  EXPECT_TRUE(downloader.queuedNames().empty());
  EXPECT_TRUE(downloader.installedPacks().empty());
  EXPECT_FALSE(fs::exists(downloader.folder() + pack.file));
  // From writable/mavrocket/hostile/ the entry "../../evil" leads to writable/evil. The next check
  // covers unpacking one level deeper, where the same entry would end in the downloader's own
  // folder.
  EXPECT_FALSE(fs::exists(writable_.file("evil")));
  EXPECT_FALSE(fs::exists(downloader.folder() + "evil"));
  EXPECT_FALSE(fs::exists(absoluteEvil()));
  EXPECT_TRUE(fs::is_empty(downloader.tempFolder()));

  // Asked for again, it gets a fresh round of attempts.
  downloader.requestResource(pack.file, false);
  ASSERT_TRUE(finish(downloader));
  EXPECT_EQ(gets(pack.file), 2 * DataDownloader::kMaxPackAttempts);
}

// In the first hostile pack a good entry, a.png, comes before the bad one, so a refusal halfway
// through must also remove what was already unpacked.
INSTANTIATE_TEST_SUITE_P(
    Packs, FailingPackTest,
    ::testing::Values(FailingPack{"short body", "truncated", ""},
                      FailingPack{"status 404", "missing", ""},
                      FailingPack{"parent in an entry", "hostile",
                                  test::packBytes({{"a.png", "A"}, {"../../evil", "E"}})},
                      FailingPack{"bare parent entry", "hostile", test::packBytes({{"..", "E"}})},
                      FailingPack{"absolute entry", "hostile",
                                  test::packBytes({{absoluteEvil(), "E"}})}),
    [](const auto& info) {
      // GoogleTest names may hold only letters, digits and underscores. "short body" at index 0
      // becomes short_body_0, and the index keeps names unique even if two reasons were equal.
      std::string name = info.param.why;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name + "_" + std::to_string(info.index);
    });

}  // namespace
