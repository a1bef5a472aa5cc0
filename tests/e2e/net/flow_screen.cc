/*
 * Implements a screen that draws nothing and instead appends what the session and the registry do
 * to lines, which tests then search. The scheduler drives the waiting countdown and the manager.
 * Packets and events arrive through RecvPacket and RecvEvent and go on to the session, whose calls
 * such as popToast add further lines.
 */
#include "tests/e2e/net/flow_screen.h"

#include "core/manager/game_manager.h"
#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "core/protocol/frame.h"
#include "engine/base/director.h"
#include "tests/support/live_manager_env.h"

namespace test {

FlowScreen::FlowScreen(GameManager& manager) : manager_(manager), waiting_(manager) {
  for (const char* name : {screen_name::kStart, screen_name::kHome}) {
    registry.add(name, [this]() -> AbstractScreen* { return this; });
  }
  registry.setPresenter([this](const std::string& name, AbstractScreen*, const ScreenRequest&) {
    lines.push_back("screen " + name);
    name_ = name;
  });
  manager_.setScreen(this);
  engine::Director::getInstance().scheduler().scheduleUpdate(this, 0, [this](float dt) {
    waiting_.update(dt);
    manager_.update(dt);
  });
}

FlowScreen::~FlowScreen() {
  // The scheduled lambda holds this, so it must be gone before the members it updates.
  engine::Director::getInstance().scheduler().unscheduleUpdate(this);
  // Another screen may have taken over, and clearing then would drop that one.
  if (manager_.getScreen() == this) manager_.setScreen(nullptr);
}

void FlowScreen::RecvPacket(Packet* packet) {
  if (onPacket) onPacket(packet);
  if (packet->getType() == protocol::kFrameNotify) return;
  // Logged before the session acts, so the reply stands ahead of the lines it causes.
  if (packet->getName() == 34) lines.push_back("reply 34 code=" + packet->getString("code"));
  session->onPacket(packet);
}

void FlowScreen::RecvEvent(LocalEvent* event) {
  lines.push_back("event " + std::to_string(event->code));
  session->onEvent(event->code, event->text);
}

void FlowScreen::showWaiting(float seconds) {
  waiting_.show(seconds);
  lines.push_back("waiting " + std::to_string(static_cast<int>(seconds)));
}

void FlowScreen::popToast(const std::string& text, float) {
  if (text.size() > 3) lines.push_back("toast " + text);
}

void FlowScreen::openUpdate(const std::string& text, const std::string& link, bool force) {
  lines.push_back("update " + text + "|" + link + "|" + (force ? "1" : "0"));
}

FlowScreenHolder::FlowScreenHolder(LiveManagerEnv& env) : screen_(env.manager()) {}

// The holder is the first base, so screen_ already exists when LiveProgram gets its address. The
// session comes with LiveProgram, so it can be linked only in the body.
Flow::Flow(LiveManagerEnv& env)
    : FlowScreenHolder(env), LiveProgram(env, &screen_, &screen_.registry) {
  screen_.session = &session();
}

void Flow::loginAt(const DevServer& server, const std::string& password) {
  connectTo(server);
  session().loginWithPassword(kFlowUser, password);
}

std::string Flow::storedPassword() {
  return manager().getPassword();
}

}  // namespace test
