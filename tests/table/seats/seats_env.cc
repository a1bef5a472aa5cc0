/*
 * Gives the seat tests a scene with a table, helpers to build seats and records, a clock and a
 * captured trace. SetUp resets the state that outlives a test, namely the hooks and the cooldown
 * book, and TearDown checks that the count of live engine objects is back where it began. Time
 * moves only through run(), so fades, flights and cooldowns advance together.
 */
#include "tests/table/seats/seats_env.h"

#include <utility>

#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "engine/base/object.h"
#include "engine/resources/image_info.h"
#include "table/seats/player.h"
#include "table/seats/player_cooldown.h"
#include "table/seats/seat_config.h"
#include "table/seats/seat_hooks.h"
#include "ui/builders/visible_area.h"

namespace seatstest {

void SeatsTest::SetUp() {
  // Taken before the scene exists, so that the scene itself counts as something to be freed.
  baseline_ = engine::Object::liveCount();
  scene_ = new test::FieldScene();
  table_ = scene_->root;
  // The pictures the seats and the clock show, by size.
  auto& images = engine::ImageRegistry::getInstance();
  for (const char* name : {"game_bg_avata_nomal_bongdoi.png", "game_bg_avata_nomal.png",
                           "game_bg_avata_me.png", "ready.png", "notify_xam.png", "notify_1.png",
                           "notify_done.png", "game_icon_sit.png", "game_icon_add.png"}) {
    images.add(name, engine::Size(40, 40));
  }
  images.add("game_bg_add_sit.png", engine::Size(100, 100));
  for (int i = 1; i <= 7; ++i) images.add("v" + std::to_string(i) + ".png", engine::Size(30, 20));
  for (int i = 1; i <= 5; ++i) images.add("sao" + std::to_string(i) + ".png", engine::Size(18, 18));
  // The sink holds a pointer to this fixture, so TearDown has to remove it before the fixture
  // goes.
  trace::setSink([this](const std::string& line) { trace_.push_back(line); });
  SeatHooks::reset();
  playerCooldowns().clear();
}

void SeatsTest::TearDown() {
  // The scene must go before the count is compared, as its nodes are live objects too.
  delete scene_;
  scene_ = nullptr;
  EXPECT_EQ(engine::Object::liveCount(), baseline_);
  trace::setSink(nullptr);
  SeatHooks::reset();
}

Player* SeatsTest::seat(int seatId, engine::Vec2 offset, bool readyMarks) {
  SeatConfig config(seatId, offset, engine::Vec2());
  Player* player = Player::create(config, table_, readyMarks, visibleCentre());
  // Placed at the visible centre plus the same offset the config holds, so the two agree.
  player->setPosition(visibleCentre() + offset);
  table_->addChild(player, seatId == 0 ? 32 : 10);
  return player;
}

Packet* SeatsTest::record(const std::vector<std::pair<std::string, std::string>>& fields) {
  Packet* packet = createPacket(-1);
  for (const auto& [key, value] : fields) packet->add(key, value);
  return packet;
}

void SeatsTest::run(float seconds) {
  const float dt = scene_->frames.dt();
  // Runs whole frames, rounding a part frame up; the small margin keeps float error from adding
  // one more. The manager's clock moves before the scene in each frame.
  for (float elapsed = 0; elapsed < seconds - 1e-6f; elapsed += dt) {
    env_.manager().update(dt);
    scene_->frames.step();
  }
}

std::vector<std::string> SeatsTest::takeTrace() {
  // Returns the lines so far and leaves the log empty for the next check.
  return std::exchange(trace_, {});
}

}  // namespace seatstest
