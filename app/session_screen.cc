/*
 * Passes the manager's packets, local events and frame ticks on to the login session, and writes
 * the session's view calls out as trace lines. Nothing runs until attach() is given a session;
 * update(), RecvPacket() and RecvEvent() then rely on that session staying alive until it is
 * detached or replaced. The session is borrowed and never deleted here.
 */
#include "app/session_screen.h"

#include <cstdio>

#include "core/app/screen_registry.h"
#include "core/config/language.h"
#include "core/manager/game_manager.h"
#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "core/net/net_event_code.h"
#include "core/protocol/frame.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "screens/session/login_session.h"
#include "screens/session/packet_trace.h"

namespace {

// A toast or message of 3 bytes or fewer does not show.
constexpr size_t kShortestText = 4;

// %g drops trailing zeros: 3.0f gives "3 s" and 0.5f gives "0.5 s".
std::string seconds(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", value);
  return text;
}

}  // namespace

SessionScreen::SessionScreen(GameManager& manager) : manager_(manager), waiting_(manager) {}

// The scheduled update captures this, so it has to be unscheduled before the object goes.
SessionScreen::~SessionScreen() {
  attach(nullptr);
}

void SessionScreen::attach(LoginSession* session) {
  auto& scheduler = engine::Director::getInstance().scheduler();
  if (session_) {
    scheduler.unscheduleUpdate(this);
    // Gives up the manager's slot only while still holding it, so a screen set in the meantime
    // stays current.
    if (manager_.getScreen() == this) manager_.setScreen(nullptr);
  }
  session_ = session;
  if (!session_) return;
  manager_.setScreen(this);
  scheduler.scheduleUpdate(this, 0, [this](float dt) { update(dt); });
  splash_ = kSplashSeconds;
  trace::emit("screen", "the session screen stands in for the start screen");
}

void SessionScreen::update(float dt) {
  // Counts down only while positive, so the login is tried once for each attach: with frames of
  // 0.4 s, 1 goes to 0.6, 0.2, then -0.2, which fires, and later frames skip the test.
  if (splash_ > 0 && (splash_ -= dt) <= 0) {
    if (!session_->checkAutoLogin(true)) trace::emit("session", "no automatic login");
  }
  if (waiting_.update(dt)) trace::emit("waiting", "timed out: the request queue is cleared");
  manager_.update(dt);
}

void SessionScreen::RecvPacket(Packet* packet) {
  tracePacketIn(*packet);
  // Handled here in full; the session never sees this packet. A message too short for a toast
  // still stops the connection.
  if (packet->getType() == protocol::kFrameNotify) {
    // A server notice on the start screen: shown, and the connection stopped for a clean retry.
    popToast(packet->getString("message"), kNoticeSeconds);
    hideWaiting();
    session_->stopNetwork();
    return;
  }
  session_->onPacket(packet);
}

void SessionScreen::RecvEvent(LocalEvent* event) {
  // The shell's token event carries a secret.
  const bool secret = event->code == LoginSession::kTokenEvent;
  // The code is traced in every case; only the text is masked, and the session below still gets it
  // unmasked.
  trace::emit("event", std::to_string(event->code) + (event->text.empty() ? ""
                                                      : secret            ? " ***"
                                                                          : " " + event->text));
  session_->onEvent(event->code, event->text);
}

void SessionScreen::onPause() {
  trace::emit("screen", "pause");
}

void SessionScreen::onResume() {
  trace::emit("screen", "resume");
}

void SessionScreen::onPingChanged(bool fine) {
  trace::emit("screen", fine ? "ping fine" : "ping slow");
}

std::string SessionScreen::currentScreen() const {
  return screen_name::kStart;
}

void SessionScreen::showWaiting(float value) {
  waiting_.show(value);
  trace::emit("waiting", seconds(value));
}

void SessionScreen::hideWaiting() {
  // Callers may hide at any time; without this test each such call would trace a wait that was not
  // showing.
  if (!waiting_.isShowing()) return;
  waiting_.hide();
  trace::emit("waiting", "hidden");
}

void SessionScreen::popToast(const std::string& text, float value) {
  if (text.size() < kShortestText) return;
  trace::emit("toast", text + " (" + seconds(value) + ")");
}

void SessionScreen::popMessage(int textId) {
  // Unlike popToast(), a short text is still traced, with a note in its place, so the id is not
  // lost.
  const std::string text = entry::getString(textId);
  trace::emit("message",
              std::to_string(textId) +
                  (text.size() < kShortestText ? " (no text in this language file)" : " " + text));
}

void SessionScreen::openUpdate(const std::string& text, const std::string& link, bool force) {
  trace::emit("update", text + " " + link + (force ? " (forced)" : ""));
}

void SessionScreen::showPhoneUpdate(int mode) {
  trace::emit("phone", "prompt " + std::to_string(mode));
}
