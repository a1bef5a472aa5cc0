/*
 * Logs a manager's calls as text lines and drives that manager's update from the scheduler.
 * Attaching sets both links and detaching undoes them. The manager must outlive the attachment,
 * because detach dereferences it.
 */
#include "tests/support/recording_screen.h"

#include "core/manager/super_manager.h"
#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "engine/base/director.h"

namespace test {

RecordingScreen::~RecordingScreen() {
  detach();
}

void RecordingScreen::attach(SuperManager& manager) {
  detach();
  manager_ = &manager;
  manager.setScreen(this);
  engine::Director::getInstance().scheduler().scheduleUpdate(
      this, 0, [this](float dt) { manager_->update(dt); });
}

void RecordingScreen::detach() {
  if (!manager_) return;
  engine::Director::getInstance().scheduler().unscheduleUpdate(this);
  // Another screen may have become current since; it stays in place.
  if (manager_->getScreen() == this) manager_->setScreen(nullptr);
  manager_ = nullptr;
}

void RecordingScreen::RecvPacket(Packet* packet) {
  calls.push_back("packet " + std::to_string(packet->getName()));
  if (onPacket) onPacket(packet);
}

void RecordingScreen::RecvEvent(LocalEvent* event) {
  std::string line = "event " + std::to_string(event->code) + " " + event->text;
  // Code 5 with text "a" gives "event 5 a"; with value1 at 3 it gives "event 5 a 3 0".
  if (event->value1 || event->value2) {
    line += " " + std::to_string(event->value1) + " " + std::to_string(event->value2);
  }
  calls.push_back(line);
  if (onEvent) onEvent(event);
}

std::vector<std::string> RecordingScreen::take() {
  std::vector<std::string> out;
  out.swap(calls);
  return out;
}

}  // namespace test
