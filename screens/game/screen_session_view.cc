/*
 * Relays the login session's calls to whichever game screen is current at the moment of each call.
 * The screen is looked up again through current() every time, so a call after a switch goes to the
 * new screen. Waiting and messages act on it directly, the two prompts join its loading queue, and
 * toasts go to the global popToast without a screen lookup.
 */
#include "screens/game/screen_session_view.h"

#include "core/config/language.h"
#include "core/manager/super_manager.h"
#include "core/text/pop_toast.h"
#include "core/trace/trace.h"
#include "screens/game/game_screen.h"
#include "screens/shared/shared_packets.h"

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
  ::popToast(text, seconds);
}

void ScreenSessionView::popMessage(int textId) {
  if (GameScreen* screen = current()) screen->popMessage(entry::getString(textId), 0);
}

// Both prompts follow a switch to the home screen: queued there, they show right after it.
void ScreenSessionView::openUpdate(const std::string& text, const std::string& link, bool force) {
  GameScreen* screen = current();
  if (!screen) return;
  trace::emit("popup", std::string("update ") + (force ? "forced" : "optional"));
  // The task keeps its own copies of the text and link, because the caller's strings may be gone
  // by the time the queue runs it.
  screen->addLoadingTask(
      [screen, text, link, force] { shared::openUpdate(*screen, text, link, force); });
}

void ScreenSessionView::showPhoneUpdate(int mode) {
  GameScreen* screen = current();
  if (!screen) return;
  screen->addLoadingTask([screen, mode] { screen->showPhoneUpdate(mode); });
}
