/*
 * Tests ImageInfo as the list of listeners waiting for an image: who is accepted, in what order
 * they are called and who holds references to them. A listener logs its calls and can run a hook
 * inside one, which lets a test change the list while notify is at work.
 */
#include "ui/picture/image_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_reset.h"

namespace {

// A listener that writes down its calls; `onCall` runs inside the call.
class Listener : public engine::Object, public IResource {
 public:
  void onDownloaded(const std::string& key, const std::string& version,
                    const std::string& path) override {
    calls.push_back(key + " " + version + " " + path);
    if (onCall) onCall();
  }
  std::vector<std::string> calls;
  std::function<void()> onCall;
};

// Without an engine::Object base there is no reference count to hold it by, so push must refuse
// it.
class NotAnObject : public IResource {
 public:
  void onDownloaded(const std::string&, const std::string&, const std::string&) override {}
};

class ImageInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetEngine();
    baseline_ = engine::Object::liveCount();
  }
  void TearDown() override {
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Object::liveCount(), baseline_);
  }
  int baseline_ = 0;
};

TEST_F(ImageInfoTest, ListenersWaitOnceEachRetainedAndHearInOrder) {
  engine::Ref<Listener> a = engine::Ref<Listener>::adopt(new Listener);
  engine::Ref<Listener> b = engine::Ref<Listener>::adopt(new Listener);
  {
    engine::Ref<ImageInfo> info = ImageInfo::create(1003.5);
    // Leaves info as the only owner, so the closing brace destroys the record and lets go of b.
    engine::AutoreleasePool::current().drain();
    EXPECT_DOUBLE_EQ(info->requestTime(), 1003.5);
    EXPECT_TRUE(info->push(b.get()));
    EXPECT_TRUE(info->push(a.get()));
    // A repeated push reports success but keeps b's first place and adds no second reference.
    EXPECT_TRUE(info->push(b.get()));
    ASSERT_EQ(info->size(), 2u);
    EXPECT_EQ(info->listeners(), (std::vector<IResource*>{b.get(), a.get()}));
    EXPECT_EQ(a->referenceCount(), 2);
    EXPECT_EQ(b->referenceCount(), 2);

    std::vector<std::string> order;
    a->onCall = [&] { order.push_back("a"); };
    b->onCall = [&] { order.push_back("b"); };
    info->notify("k", "2", "/p.png");
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a->calls, (std::vector<std::string>{"k 2 /p.png"}));

    // notify leaves its listeners in the record, so a is still there to be removed once.
    EXPECT_TRUE(info->remove(a.get()));
    EXPECT_FALSE(info->remove(a.get()));
    EXPECT_EQ(a->referenceCount(), 1);
  }
  // The record's end releases who still waits.
  EXPECT_EQ(b->referenceCount(), 1);
}

TEST_F(ImageInfoTest, ListenerRemovedDuringNotifyIsNotCalled) {
  engine::Ref<ImageInfo> info = ImageInfo::create();
  auto* first = new Listener;
  auto* second = new Listener;
  info->push(first);
  info->push(second);
  // The first drops the second and its own last outside reference from inside the call.
  first->onCall = [&] {
    info->remove(second);
    // Gives up the last counted reference to first while its own hook runs, so notify must keep it
    // alive until the call returns.
    info->remove(first);
  };
  second->onCall = [] { ADD_FAILURE() << "a removed listener was called"; };
  // From here on the record holds the only references to both listeners.
  first->release();
  second->release();
  info->notify("k", "1", "");
  EXPECT_TRUE(info->empty());
}

TEST_F(ImageInfoTest, ListenerThatIsNoObjectIsRefused) {
  NotAnObject plain;
  engine::Ref<ImageInfo> info = ImageInfo::create();
  EXPECT_FALSE(info->push(&plain));
  EXPECT_TRUE(info->empty());
}

}  // namespace
