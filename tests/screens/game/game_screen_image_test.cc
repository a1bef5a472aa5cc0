// Image requests: answers from the cache store, one fetch shared by every waiter of a key, the
// resource frame that answers them, and waiters dropped after 10 s.
#include <string>
#include <vector>

#include "core/cache/storage.h"
#include "core/message/packet.h"
#include "engine/base/object.h"
#include "tests/screens/game/screen_env.h"
#include "ui/picture/resource_listener.h"

namespace screentest {
namespace {

// create() hands its first reference to the autorelease pool, so a test must hold the listener in
// a Ref to keep it past the pool's next drain.
class Listener : public engine::Object, public IResource {
 public:
  static Listener* create() {
    auto* listener = new Listener();
    listener->autorelease();
    return listener;
  }
  void onDownloaded(const std::string& key, const std::string& version,
                    const std::string& path) override {
    // One string holds key, version and path in that order; an empty key therefore leaves a
    // leading space.
    calls.push_back(key + " " + version + " " + path);
  }
  std::vector<std::string> calls;
};

class ImageTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen_ = presentScreen("S");
    first_ = Listener::create();
    second_ = Listener::create();
  }
  // The listeners are released before the base class takes down the environment they were used in.
  void TearDown() override {
    first_ = nullptr;
    second_ = nullptr;
    ScreenTest::TearDown();
  }
  // Puts a four-byte file into the cache store under the id made from the key, and returns its
  // path. The content is no real picture, as only the path and the version matter here.
  std::string store(const std::string& key, const std::string& version) {
    return env_.manager().getStorage().saveFile(Storage::cacheId(key), "png!", 4, version);
  }
  // Plays the resource frame that answers a fetch by routing it through the screen. Its version is
  // fixed at "2", whatever version was requested.
  void answer(const std::string& key, const std::string& path) {
    engine::Ref<Packet> frame(createPacket(56, GameScreen::kResourceFrame));
    frame->add("reskey", key);
    frame->add("version", "2");
    frame->add("url", path);
    screen_->routePacket(frame.get());
  }

  ProbeScreen* screen_ = nullptr;
  engine::Ref<Listener> first_;
  engine::Ref<Listener> second_;
};

TEST_F(ImageTest, TwoRequestsBeforeTheAnswerShareOneFetch) {
  screen_->requestImage(first_.get(), "avatar/7", "2", "");
  screen_->requestImage(second_.get(), "avatar/7", "2", "");
  // The second request joins the first one's wait, so a single packet goes out and one answer
  // serves both listeners.
  EXPECT_EQ(screen_->sent, std::vector<int>{56}) << "one download request";
  EXPECT_TRUE(first_->calls.empty());
  answer("avatar/7", "/cache/7");
  EXPECT_EQ(first_->calls, std::vector<std::string>{"avatar/7 2 /cache/7"});
  EXPECT_EQ(second_->calls, std::vector<std::string>{"avatar/7 2 /cache/7"});
  EXPECT_EQ(screen_->waitingImages(), 0u);
  answer("avatar/7", "/cache/7");
  EXPECT_EQ(first_->calls.size(), 1u) << "a second answer finds no waiter";
}

TEST_F(ImageTest, StoredFilesAnswerAtOnce) {
  const std::string path = store("avatar/8", "3");
  ASSERT_FALSE(path.empty());
  // Same version: the stored file, nothing fetched.
  screen_->requestImage(first_.get(), "avatar/8", "3", "fallback.png");
  EXPECT_EQ(first_->calls, std::vector<std::string>{"avatar/8 3 " + path});
  EXPECT_TRUE(screen_->sent.empty());
  // Another version: the stored file now, and a fetch.
  screen_->requestImage(second_.get(), "avatar/8", "4", "fallback.png");
  // The listener is told the version it asked for, 4, although the file on hand was stored as 3.
  EXPECT_EQ(second_->calls, std::vector<std::string>{"avatar/8 4 " + path});
  EXPECT_EQ(screen_->sent, std::vector<int>{56});
}

TEST_F(ImageTest, FallbacksEmptyKeysAndNullListeners) {
  screen_->requestImage(first_.get(), "", "1", "fallback.png");
  // With an empty key the fallback is the whole answer: there is nothing to fetch and no waiter is
  // kept.
  EXPECT_EQ(first_->calls, std::vector<std::string>{" 1 fallback.png"});
  screen_->requestImage(second_.get(), "avatar/9", "1", "fallback.png");
  EXPECT_EQ(second_->calls, std::vector<std::string>{"avatar/9 1 fallback.png"});
  // The fallback only fills the gap here. The one waiter is for avatar/9, as the empty key left
  // none.
  EXPECT_EQ(screen_->waitingImages(), 1u) << "still fetched";
  screen_->requestImage(nullptr, "avatar/10", "1", "");
  // A request without a listener adds no waiter, so the count does not move.
  EXPECT_EQ(screen_->waitingImages(), 1u);
}

TEST_F(ImageTest, WaitersAreDroppedAfterTenSecondsAndCancelLetsGo) {
  screen_->requestImage(first_.get(), "avatar/11", "1", "");
  frames_.runFor(GameScreen::kImageExpirySeconds + 0.5f);
  screen_->requestImage(second_.get(), "avatar/12", "1", "");
  // Only avatar/12 is left; the first wait ran half a second past the limit, and its late answer
  // reaches nobody.
  EXPECT_EQ(screen_->waitingImages(), 1u);
  answer("avatar/11", "/cache/11");
  EXPECT_TRUE(first_->calls.empty());

  // Cancelling removes the waiter at once, so an answer that still comes in is not delivered to
  // it.
  screen_->cancelImage(second_.get(), "avatar/12");
  EXPECT_EQ(screen_->waitingImages(), 0u);
  answer("avatar/12", "/cache/12");
  EXPECT_TRUE(second_->calls.empty());
}

}  // namespace
}  // namespace screentest
