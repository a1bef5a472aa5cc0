/*
 * Checks that a weak handle gives its object while the object lives and null once the last
 * reference is gone, whichever thread drops it. A Thing made with new starts with one reference
 * held by the test, so release is what ends its life, and the handles are read again afterwards.
 */
#include "engine/base/weak_ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/base/object.h"

namespace {

using engine::Object;
using engine::WeakRef;

struct Thing : Object {
  int value = 7;
};

TEST(WeakRef, NamesTheObjectWhileItLivesAndNothingAfter) {
  WeakRef<Thing> none;
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(WeakRef<Thing>(nullptr).get(), nullptr);

  auto* thing = new Thing();
  WeakRef<Thing> weak(thing);
  WeakRef<Thing> copy = weak;
  EXPECT_EQ(weak.get(), thing);
  EXPECT_EQ(thing->referenceCount(), 1) << "a weak handle keeps no reference";
  thing->retain();
  EXPECT_EQ(thing->referenceCount(), 2);
  thing->release();
  EXPECT_EQ(weak.get(), thing);
  // The retain and release above cancelled out, so this drops the count from 1 to 0 and must empty
  // the handle and its copy alike.
  thing->release();
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_FALSE(weak);
}

TEST(WeakRef, AnObjectMadeAtTheSameAddressIsNotTheOldOne) {
  WeakRef<Thing> old;
  {
    auto* first = new Thing();
    old = WeakRef<Thing>(first);
    first->release();
  }
  // Whatever address the allocator hands out next, the old handle stays empty.
  std::vector<Thing*> things;
  // Sixteen objects of the same size give the allocator good chances to reuse the freed address,
  // which a handle comparing bare pointers would mistake for its object.
  for (int i = 0; i < 16; ++i) things.push_back(new Thing());
  EXPECT_EQ(old.get(), nullptr);
  WeakRef<Thing> fresh(things.front());
  EXPECT_EQ(fresh.get(), things.front());
  for (Thing* thing : things) thing->release();
  EXPECT_EQ(fresh.get(), nullptr);
}

TEST(WeakRef, AHandleMadeAfterAnEarlierOneEndedStillWorks) {
  auto* thing = new Thing();
  { WeakRef<Thing> brief(thing); }
  WeakRef<Thing> later(thing);
  EXPECT_EQ(later.get(), thing);
  thing->release();
  EXPECT_EQ(later.get(), nullptr);
}

TEST(WeakRef, ObjectsEndingOnAnotherThreadClearTheirHandles) {
  std::vector<Thing*> things;
  std::vector<WeakRef<Thing>> weak;
  for (int i = 0; i < 64; ++i) {
    things.push_back(new Thing());
    weak.emplace_back(things.back());
  }
  std::thread([&] {
    for (Thing* thing : things) thing->release();
  }).join();
  for (const auto& handle : weak) EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
