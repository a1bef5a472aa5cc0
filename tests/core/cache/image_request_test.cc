/*
 * Checks the picture cache from request to announcement: the manager asks a local server for a
 * picture, stores a good reply under an id made from its address and tells the screen with a
 * resource packet. The fixture fills the server's folder, keeps the last packet seen and steps
 * frames so that replies get handled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/cache/storage.h"
#include "core/message/packet.h"
#include "engine/base/director.h"
#include "engine/network/http_client.h"
#include "tests/support/frame_driver.h"
#include "tests/support/local_http_server.h"
#include "tests/support/recording_screen.h"
#include "tests/support/step_until.h"
#include "tests/support/test_manager.h"

namespace {

namespace fs = std::filesystem;

// What the screen saw of a resource packet.
struct Announced {
  int name;
  int type;
  std::string reskey;
  std::string version;
  std::string url;
};

// As 37 is odd, the bytes run through all 256 values before repeating, so a store that treated the
// body as text would show up in the comparison.
std::string binaryBody(size_t size) {
  std::string body;
  for (size_t i = 0; i < size; ++i) body.push_back(static_cast<char>((i * 37) % 256));
  return body;
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ImageRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.running()) << server_.error();
    // The sizes sit on both sides of the limit: 100 bytes is just too small to keep, 101 just
    // enough.
    std::ofstream(root_.file("100.png"), std::ios::binary) << binaryBody(100);
    std::ofstream(root_.file("101.png"), std::ios::binary) << binaryBody(101);
    std::ofstream(root_.file("photo.jpg"), std::ios::binary) << binaryBody(70000);
    screen_.onPacket = [this](Packet* p) {
      announced_ = Announced{p->getName(), p->getType(), p->getString("reskey"),
                             p->getString("version"), p->getString("url")};
    };
    screen_.attach(env_.manager());
  }
  void TearDown() override {
    screen_.detach();
    // The client goes first, then any replies it had already queued, so none of them runs in a
    // later test.
    engine::HttpClient::destroyInstance();
    engine::Director::getInstance().scheduler().clearMainThreadTasks();
  }

  // Asks for the picture and steps frames until its reply has been handled and dispatched.
  void fetch(const std::string& url) {
    announced_.reset();
    env_.manager().requestImage(url);
    // A failed assertion here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(test::stepUntil(
        driver_, [] { return engine::HttpClient::getInstance().pendingCount() == 0; }));
    // The pending count can reach 0 before the packet is dispatched, hence two more frames.
    driver_.step(2);
  }
  Storage& storage() { return env_.manager().getStorage(); }

  // Must stay above server_, which is built from its path.
  test::TempDir root_;
  test::LocalHttpServer server_{root_.path()};
  test::ManagerEnv env_;
  test::RecordingScreen screen_;
  test::FrameDriver driver_;
  std::optional<Announced> announced_;
};

TEST_F(ImageRequestTest, AStoredPictureIsAnnouncedAsAResourcePacket) {
  for (const char* name : {"101.png", "photo.jpg"}) {
    SCOPED_TRACE(name);
    std::string url = server_.url(name);
    fetch(url);
    ASSERT_TRUE(announced_.has_value());
    int id = Storage::cacheId(url);
    EXPECT_EQ(announced_->name, 56);
    EXPECT_EQ(announced_->type, 1);
    EXPECT_EQ(announced_->reskey, url);
    EXPECT_EQ(announced_->version, "0");
    // The packet's url is the path of the stored file; the address asked for travels in reskey.
    EXPECT_EQ(announced_->url, storage().fullPath(id));
    EXPECT_EQ(readBytes(announced_->url), readBytes(root_.file(name)));
    EXPECT_EQ(storage().getVersion(id), "0");
    EXPECT_TRUE(storage().hasFile(id));
    EXPECT_EQ(server_.count("GET", std::string("/") + name), 1);
  }
}

TEST_F(ImageRequestTest, OnlyAComplete200ReplyOfMoreThan100BytesIsKept) {
  const char* const dropped[] = {
      "100.png",         // 200 but not more than 100 bytes
      "status/404/500",  // an error page of some size
      "status/500/500", "status/203/500",
      "missing.png",  // 404 of the server's own
      "truncated",    // the transfer broke off
  };
  for (const char* path : dropped) {
    SCOPED_TRACE(path);
    std::string url = server_.url(path);
    fetch(url);
    EXPECT_FALSE(announced_.has_value());
    // A dropped reply leaves the id at version "-2", where a stored picture has "0".
    EXPECT_EQ(storage().getVersion(Storage::cacheId(url)), "-2");
    EXPECT_FALSE(fs::exists(storage().fullPath(Storage::cacheId(url))));
  }
  EXPECT_EQ(env_.manager().packetQueueSize(), 0u);
}

TEST_F(ImageRequestTest, AnUnreachableServerDropsTheRequest) {
  std::string url = server_.url("101.png");
  // The same picture is kept when the server answers, so only the lost connection can explain the
  // drop.
  server_.stop();
  fetch(url);
  EXPECT_FALSE(announced_.has_value());
  EXPECT_EQ(storage().getVersion(Storage::cacheId(url)), "-2");
}

}  // namespace
