/*
 * Gives the screen tests probes that write what reaches them into one log, and the fixture that
 * surrounds each test. A probe's handler logs first and then answers from its set of taken ids, so
 * a test sees refused messages as well as the order of delivery. The fixture hands its own log to
 * the screens it presents, and counts live engine objects before and after to catch any that stay
 * alive.
 */
#include "tests/screens/game/screen_env.h"

#include <utility>

#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "engine/base/object.h"
#include "tests/support/engine_reset.h"

namespace screentest {

// log_ is still null while make runs, and init writes through it, so init must not run before
// these assignments.
ProbeScreen* ProbeScreen::create(std::string name, std::vector<std::string>* log) {
  auto* screen = GameScreen::make<ProbeScreen>();
  screen->name_ = std::move(name);
  screen->log_ = log;
  return screen;
}

bool ProbeScreen::init() {
  log_->push_back(name_ + " init");
  // The line above is logged even when the base init fails, but onInit is then skipped.
  if (!GameScreen::init()) return false;
  if (onInit) onInit(*this);
  return true;
}

void ProbeScreen::onResume() {
  log_->push_back(name_ + " resume");
  GameScreen::onResume();
}

bool ProbeScreen::onPacket(Packet* packet) {
  log_->push_back(name_ + " packet " + std::to_string(packet->getName()));
  return takes.count(packet->getName()) != 0;
}

bool ProbeScreen::onLocalEvent(int code, std::string& text) {
  log_->push_back(name_ + " event " + std::to_string(code));
  return takes.count(code) != 0;
}

bool ProbeScreen::globalPacket(Packet* packet) {
  log_->push_back("global packet " + std::to_string(packet->getName()));
  return globalTakes.count(packet->getName()) != 0;
}

bool ProbeScreen::globalEvent(LocalEvent* event) {
  log_->push_back("global event " + std::to_string(event->code));
  return globalTakes.count(event->code) != 0;
}

void ProbeScreen::sendPacket(Packet* packet) {
  sent.push_back(packet->getName());
}

ProbePopup* ProbePopup::create(std::string name, std::vector<std::string>* log) {
  auto* popup = engine::createAutoreleased<ProbePopup>();
  popup->name_ = std::move(name);
  popup->log_ = log;
  return popup;
}

bool ProbePopup::onPacket(Packet* packet) {
  log_->push_back(name_ + " packet " + std::to_string(packet->getName()));
  return takes.count(packet->getName()) != 0;
}

bool ProbePopup::onLocalEvent(int code, std::string& text) {
  log_->push_back(name_ + " event " + std::to_string(code));
  return takes.count(code) != 0;
}

void ScreenTest::SetUp() {
  test::resetEngine();
  shell_.take();
  env_.manager().setLatencyMonitor(&latency_);
  // Counted last, so objects left by the reset and the manager setup belong to the baseline.
  baseline_ = engine::Object::liveCount();
}

void ScreenTest::TearDown() {
  env_.manager().setScreen(nullptr);
  // latency_ is declared after env_ and so destroyed before it; detaching keeps the manager from
  // holding a dead pointer.
  env_.manager().setLatencyMonitor(nullptr);
  env_.manager().clearQueue(false);
  test::resetEngine();
  EXPECT_EQ(engine::Object::liveCount(), baseline_) << "objects kept alive";
}

ProbeScreen* ScreenTest::presentScreen(const std::string& name) {
  ProbeScreen* screen = ProbeScreen::create(name, &log_);
  GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
  frames_.step(2);
  return screen;
}

std::vector<std::string> ScreenTest::take() {
  // Only the contents move out; the vector stays in place, so the probes' pointers to it remain
  // valid.
  return std::exchange(log_, {});
}

}  // namespace screentest
