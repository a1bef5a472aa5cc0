#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/frame_driver.h"
#include "tests/support/test_manager.h"
#include "tests/ui/field/field_env.h"

class Packet;
class Player;

namespace seatstest {

// One seat or clock test's world: a fresh engine and manager, a running scene whose root is the
// table (touch routing on), the trace collected, and the object count at the start, which
// TearDown expects back.
class SeatsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A seat of the table at the table centre + offset, seat id `seatId`.
  Player* seat(int seatId, engine::Vec2 offset = engine::Vec2(), bool readyMarks = true);
  // A player record of "key=value" pairs.
  static Packet* record(const std::vector<std::pair<std::string, std::string>>& fields);
  // Steps whole frames (the manager's game clock with them) for that long.
  void run(float seconds);
  std::vector<std::string> takeTrace();

  test::ManagerEnv env_;
  test::FieldScene* scene_ = nullptr;
  TouchControl* table_ = nullptr;
  std::vector<std::string> trace_;
  int baseline_ = 0;
};

}  // namespace seatstest
