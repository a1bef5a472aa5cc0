/*
 * Turns what the shared reply handling does into one ordered list of text lines that the routing
 * tests search. Screen hooks, trace output and the screen builders registered in SetUp append to
 * the same log, so the order between them can be tested. A test calls present to get a current
 * screen and an empty log, routes a reply to it, then calls settle to run frames and take the
 * lines.
 */
#include "tests/screens/shared/shared_env.h"

#include <map>
#include <utility>

#include "core/json/obj.h"
#include "core/trace/trace.h"
#include "screens/registry/screen_factory.h"

namespace sharedtest {

// The screen is made without arguments and gets its name and log afterwards. The log is borrowed,
// so it must outlive the screen.
SharedScreen* SharedScreen::create(std::string name, std::vector<std::string>* log) {
  auto* screen = GameScreen::make<SharedScreen>();
  screen->name_ = std::move(name);
  screen->log_ = log;
  return screen;
}

bool SharedScreen::onPacket(Packet* packet) {
  // Only what a switch hands over (it carries a "type" attribute); replies go on to the routing.
  if (packet->getString("type").empty()) return false;
  std::string line =
      name_ + " got " + packet->getString("type") + " mode=" + packet->getString("mode", "-");
  for (const char* key : {"title", "eventType", "id"}) {
    if (!packet->getString(key).empty())
      line += std::string(" ") + key + "=" + packet->getString(key);
  }
  if (Obj* json = packet->getJson()) line += " " + json->toJson();
  log_->push_back(line);
  return true;
}

// Logs before answering, so a reply that is stopped here still leaves its line.
bool SharedScreen::prepareJson(int type, int errorCode, const std::string& message, Obj* data,
                               Obj* json) {
  log_->push_back(name_ + " prepare " + std::to_string(type) + " " + std::to_string(errorCode) +
                  " " + message);
  return type == prepareTakes;
}

bool SharedScreen::onJson(int type, Obj* json) {
  log_->push_back(name_ + " json " + std::to_string(type));
  return type == jsonTakes;
}

void SharedScreen::onUpdatePhone(const std::string& phone) {
  log_->push_back(name_ + " phone " + phone);
}

void SharedScreen::onFriendList(Obj& friends) {
  log_->push_back(name_ + " friends " + friends.toJson());
}

void SharedScreen::onContactList(const std::string& text) {
  log_->push_back(name_ + " contacts " + text);
}

// Only logs; the base version is not called, so the packet goes no further. The map puts the
// attributes in key order, which makes the line the same whatever order the packet keeps.
void SharedScreen::sendPacket(Packet* packet) {
  std::string line = "sent " + std::to_string(packet->getName());
  if (Obj* json = packet->getJson()) line += " " + json->toJson();
  const Packet::Attributes& attrs = packet->getAttrs();
  std::map<std::string, std::string> sorted(attrs.begin(), attrs.end());
  for (const auto& [key, value] : sorted) line += " " + key + "=" + value;
  log_->push_back(line);
}

std::string describe(const Packet& packet) {
  std::string line;
  const Packet::Attributes& attrs = packet.getAttrs();
  for (const auto& [key, value] : std::map<std::string, std::string>(attrs.begin(), attrs.end())) {
    line += " " + key + "=" + value;
  }
  if (Obj* json = packet.getJson()) line += " " + json->toJson();
  return line;
}

void SharedTest::SetUp() {
  ScreenTest::SetUp();
  // A language of 300 texts, "text <id>".
  std::string texts;
  // Each entry but the first brings its own comma: "text 0","text 1" and so on.
  for (int id = 0; id < 300; ++id)
    texts += (id ? ",\"text " : "\"text ") + std::to_string(id) + "\"";
  engine::Ref<Obj> language = engine::Ref<Obj>::adopt(
      Obj::parse("{\"order\":[\"en\"],\"version\":0,\"en\":[" + texts + "]}"));
  env_.manager().applyLanguageFile(language.get());
  trace::setSink([this](const std::string& line) { log_.push_back(line); });
  for (const char* name : {"JsonScreen", "EventScreen", "FortuneScreen", "SpinScreen",
                           "AchieveScreen", "EmailScreen"}) {
    // Both captures are copies of pointers. The name points to a literal and outlives the loop;
    // the fixture does not outlive the test, hence the clear in TearDown.
    ScreenFactory::getInstance().add(name, [this, name](const Packet& args) {
      log_.push_back(std::string(name) + " made" + describe(args));
      return SharedScreen::create(name, &log_);
    });
  }
}

void SharedTest::TearDown() {
  ScreenFactory::getInstance().clear();
  // The sink captured this fixture and must not be called once it is gone.
  trace::setSink(nullptr);
  env_.manager().applyLanguageFile(nullptr);
  ScreenTest::TearDown();
}

SharedScreen* SharedTest::present(const std::string& name) {
  SharedScreen* screen = SharedScreen::create(name, &log_);
  GameScreen::present(screen, GameScreen::TransType::None, 0, nullptr);
  // Two frames complete the switch; the take after them drops the lines it produced.
  frames_.step(2);
  take();
  return screen;
}

engine::Ref<Packet> SharedTest::reply(const std::string& json) {
  engine::Ref<Packet> packet(createPacket(150));
  packet->fromJson(json.data(), static_cast<int>(json.size()));
  return packet;
}

std::vector<std::string> SharedTest::settle() {
  frames_.step(30);
  return take();
}

}  // namespace sharedtest
