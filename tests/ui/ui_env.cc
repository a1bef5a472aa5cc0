#include "tests/ui/ui_env.h"

#include <fstream>

#include "core/config/config_type.h"
#include "core/manager/super_manager.h"
#include "core/message/local_event.h"
#include "core/message/packet.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_reset.h"

namespace uitest {

TestScreen* TestScreen::create(std::string name) {
  auto* screen = engine::createAutoreleased<TestScreen>();
  if (screen) screen->name_ = std::move(name);
  return screen;
}

void TestScreen::RecvPacket(Packet* packet) {
  log.push_back("packet " + std::to_string(packet->getName()));
}

void TestScreen::RecvEvent(LocalEvent* event) {
  log.push_back("event " + std::to_string(event->code) + " " + event->text);
}

bool TestScreen::back() {
  log.push_back("back");
  return true;
}

void TestScreen::onStart() {
  log.push_back("start");
  BaseScreen::onStart();
}

void TestScreen::onStop() {
  log.push_back("stop");
  BaseScreen::onStop();
}

void TestScreen::globalClick(ITouchable* source) {
  log.push_back("click " + std::to_string(source->getCode()));
}

std::vector<std::string> TestScreen::take() {
  // Empties the log as it returns it, so each check sees just the entries since the last one.
  return std::exchange(log, {});
}

TestPopup* TestPopup::create() {
  return engine::createAutoreleased<TestPopup>();
}

void TestPopup::show() {
  if (showing_) return;
  auto* host = dynamic_cast<PopupHost*>(SuperManager::getInstance()->getScreen());
  // With no popup host as the current screen, the call changes nothing and showing_ stays false.
  if (!host) return;
  showing_ = true;
  enabled_ = true;  // routing on; only screens install a listener
  removeFromParent();
  // The count is read before addPopup, so this popup is not part of its own order.
  host->getPopupLayer()->addTouchAndChild(this, host->popupCount());
  host->addPopup(this);
}

void TestPopup::hide() {
  if (!showing_) return;
  log.push_back("hide");
  showing_ = false;
  // Leaving the parent can drop the last reference, so this one holds the popup until hide
  // returns.
  engine::Ref<TestPopup> keep(this);
  if (auto* host = dynamic_cast<PopupHost*>(getParent())) {
    host->removePopup(this);
    host->getPopupLayer()->removeTouch(this);
  }
  removeFromParent();
}

void TestPopup::goBack() {
  log.push_back("goBack");
  if (canBack) hide();
}

void UiTest::SetUp() {
  test::resetEngine();
  shell_.take();
  // Counted after the reset, so leftovers it clears do not enter the baseline.
  baseline_ = engine::Object::liveCount();
}

void UiTest::TearDown() {
  env_.manager().setScreen(nullptr);
  env_.manager().clearQueue(false);  // queued packets and events are objects too
  test::resetEngine();
  EXPECT_EQ(engine::Object::liveCount(), baseline_);
}

TestScreen* UiTest::startScreen(std::string name) {
  TestScreen* screen = TestScreen::create(std::move(name));
  auto* scene = engine::Scene::create();
  scene->addChild(screen);
  env_.manager().setScreen(screen);
  engine::Director::getInstance().replaceScene(scene);
  frames_.step();
  return screen;
}

void UiTest::enableClickSound() {
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // folder joins the search path.
  std::ofstream(env_.dir.file("click.ogg")) << "ogg";
  engine::FileUtils::getInstance().addSearchPath(env_.dir.path());
  env_.manager().changeConfig(ConfigType::Sound, true);
}

void UiTest::leaveScreen(TestScreen* screen) {
  screen->onStop();
  if (env_.manager().getScreen() == screen) env_.manager().setScreen(nullptr);
  engine::Director::getInstance().replaceScene(engine::Scene::create());
  frames_.step(2);
}

}  // namespace uitest
