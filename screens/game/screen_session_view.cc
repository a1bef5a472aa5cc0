#include "screens/game/screen_session_view.h"

#include "core/config/language.h"
#include "core/manager/super_manager.h"
#include "core/trace/trace.h"
#include "screens/game/game_screen.h"

GameScreen* ScreenSessionView::current() {
  SuperManager* manager = SuperManager::getInstance();
  return manager ? manager->getScreen<GameScreen*>() : nullptr;
}

std::string ScreenSessionView::currentScreen() const {
  GameScreen* screen = current();
  return screen ? screen->getName() : "";
}

void ScreenSessionView::showWaiting(float seconds) {
  if (GameScreen* screen = current()) screen->showWaiting(seconds);
}

void ScreenSessionView::hideWaiting() {
  if (GameScreen* screen = current()) screen->hideWaiting();
}

void ScreenSessionView::popToast(const std::string& text, float seconds) {
  if (GameScreen* screen = current()) screen->popToast(text, seconds);
}

void ScreenSessionView::popMessage(int textId) {
  if (GameScreen* screen = current()) screen->popMessage(entry::getString(textId), 0);
}

void ScreenSessionView::openUpdate(const std::string& text, const std::string& link, bool force) {
  trace::emit("popup", std::string("update ") + (force ? "forced" : "optional"));
}

void ScreenSessionView::showPhoneUpdate(int mode) {
  trace::emit("popup", "phone " + std::to_string(mode));
}
