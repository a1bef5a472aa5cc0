/*
 * Turns calls on the session's ports into text lines in one shared list, so that a test can
 * compare what was called and in which order. send() also picks a result from connected and idle,
 * the flags that start(), stop() and the test itself move. start() clears idle but leaves
 * connected alone, so a send between the two is a drop.
 */
#include "tests/screens/session/session_recorder.h"

#include <cstdio>

#include "core/message/packet.h"

namespace test {

namespace {

std::string seconds(float value) {
  // %g leaves out trailing zeros: 15.0f becomes "15" and 0.5f becomes "0.5".
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

SessionRecorder::SessionRecorder() {
  for (const char* name : {screen_name::kStart, screen_name::kHome, screen_name::kBoard}) {
    registry.add(name, [this](const Packet&) -> AbstractScreen* { return &placeholder_; });
  }
  registry.setPresenter([this](const std::string& name, AbstractScreen*, const ScreenRequest&) {
    lines.push_back("screen " + name);
    screen = name;
  });
}

protocol::SendResult SessionRecorder::send(Packet* packet, const protocol::PacketCacheHook& park) {
  std::string line =
      "send " + std::to_string(packet->getName()) + " type=" + std::to_string(packet->getType());
  for (const char* key : {"logintype", "username", "password", "data"}) {
    if (packet->contain(key)) line += std::string(" ") + key + "=" + packet->getString(key);
  }
  protocol::SendResult result = protocol::SendResult::Sent;
  if (!connected) {
    if (idle && protocol::opensConnection(packet->getName())) {
      line += " [opens]";
      // The hook runs before this send's own line is pushed, so anything it records comes first in
      // the list.
      park(packet);
      result = protocol::SendResult::Opening;
    } else {
      line += " [drops]";
      result = protocol::SendResult::Dropped;
    }
  }
  lines.push_back(line);
  return result;
}

void SessionRecorder::showWaiting(float value) {
  lines.push_back("waiting " + seconds(value));
}

void SessionRecorder::popToast(const std::string& text, float value) {
  lines.push_back("toast " + text);
}

void SessionRecorder::openUpdate(const std::string& text, const std::string& link, bool force) {
  lines.push_back("update " + text + "|" + link + "|" + (force ? "1" : "0"));
}

void SessionRecorder::save(const std::string& user, const std::string& password) {
  lines.push_back("save " + user + " " + password);
  // Kept as well as logged, so a later stored() returns this login; saveQuick() only logs.
  storedLogin.user = user;
  storedLogin.password = password;
}

void SessionRecorder::saveQuick(const std::string& user, const std::string& password) {
  lines.push_back("save2 " + user + " " + password);
}

void SessionRecorder::start() {
  lines.push_back("network start");
  idle = false;
}

void SessionRecorder::stop() {
  lines.push_back("network stop");
  idle = true;
  connected = false;
}

void SessionRecorder::setServer(const std::string& host, const std::string& port) {
  lines.push_back("server " + host + ":" + port);
}

void SessionRecorder::onRegistrationGift(int amount) {
  lines.push_back("gift " + std::to_string(amount));
}

void SessionRecorder::requestPacks(const std::vector<std::string>& packs) {
  std::string line = "packs ";
  // The comma goes before each name but the first: {"a", "b"} gives "packs a,b", and an empty list
  // leaves "packs " with its trailing space.
  for (size_t i = 0; i < packs.size(); ++i) line += (i ? "," : "") + packs[i];
  lines.push_back(line);
}

std::vector<std::string> SessionRecorder::take() {
  std::vector<std::string> out;
  out.swap(lines);
  return out;
}

}  // namespace test
