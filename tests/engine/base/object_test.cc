/*
 * Checks the reference counting that engine objects rely on: manual retain and release, the
 * autorelease pool, and the holders Ref and RetainVector. Tests compare the live count with a
 * baseline read at their start, so objects alive elsewhere do not matter.
 */
#include "engine/base/object.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/retain_vector.h"

namespace {

using engine::AutoreleasePool;
using engine::Object;

// A negative value makes init fail, which is how a test provokes a failed creation.
struct Probe : Object {
  bool init(int value) {
    this->value = value;
    return value >= 0;
  }
  int value = 0;
};

TEST(Object, LastReleaseDeletesAndLiveCountReturnsToBaseline) {
  int baseline = Object::liveCount();
  auto* object = new Probe();
  object->retain();
  EXPECT_EQ(object->referenceCount(), 2);
  object->release();
  EXPECT_EQ(Object::liveCount(), baseline + 1);
  object->release();
  EXPECT_EQ(Object::liveCount(), baseline);
}

TEST(Object, AutoreleasedObjectLivesUntilTheDrain) {
  int baseline = Object::liveCount();
  Probe* kept = engine::createAutoreleased<Probe>(1);
  Probe* dropped = engine::createAutoreleased<Probe>(2);
  ASSERT_NE(kept, nullptr);
  // Adds the test's own reference beside the pool's. The drain takes the pool's away, leaving kept
  // at 1 and deleting dropped, whose pointer must not be used afterwards.
  kept->retain();
  AutoreleasePool::current().drain();
  EXPECT_EQ(Object::liveCount(), baseline + 1);
  EXPECT_EQ(kept->referenceCount(), 1);
  kept->release();
  EXPECT_EQ(Object::liveCount(), baseline);
  (void)dropped;
}

TEST(Object, LiveCountSumsObjectsAcrossThreads) {
  int baseline = Object::liveCount();
  Probe* madeHere = new Probe();
  Probe* madeThere = nullptr;
  // One thread makes an object and ends with it alive; another destroys the one made here.
  std::thread([&madeThere] { madeThere = new Probe(); }).join();
  // The object made by a thread that has already ended must still be counted. Joining first also
  // makes madeThere readable here.
  EXPECT_EQ(Object::liveCount(), baseline + 2);
  std::thread([madeHere] { madeHere->release(); }).join();
  EXPECT_EQ(Object::liveCount(), baseline + 1);
  madeThere->release();
  EXPECT_EQ(Object::liveCount(), baseline);
}

TEST(Object, CreateGivesNullWhenInitFails) {
  int baseline = Object::liveCount();
  EXPECT_EQ(engine::createAutoreleased<Probe>(-1), nullptr);
  // No drain is needed: the failed object is already gone.
  EXPECT_EQ(Object::liveCount(), baseline);
}

TEST(Object, RefAndRetainVectorHoldOneReferenceEach) {
  auto* object = new Probe();
  {
    engine::Ref<Probe> first(object);
    engine::Ref<Probe> second = first;
    engine::RetainVector<Probe> vector;
    vector.push_back(object);
    // One from new, two from the Refs and one from the vector.
    EXPECT_EQ(object->referenceCount(), 4);
    EXPECT_TRUE(vector.erase(object));
    EXPECT_FALSE(vector.erase(object));
    EXPECT_EQ(object->referenceCount(), 3);
    // Duplicates are kept and hold a reference per entry: 3 + 2 = 5.
    engine::RetainVector<Probe> snapshot(std::vector<Probe*>{object, object});
    EXPECT_EQ(object->referenceCount(), 5);
  }
  EXPECT_EQ(object->referenceCount(), 1);
  object->release();
}

}  // namespace
