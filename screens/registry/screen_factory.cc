/*
 * Lets game screens be registered, built and opened through the general screen registry. Factories
 * go in wrapped to return the base type, and what comes out is cast back to GameScreen. Opening
 * fills a ScreenRequest, and the registry hands the built screen to presentGameScreen, which ends
 * in present.
 */
#include "screens/registry/screen_factory.h"

#include "core/manager/super_manager.h"
#include "core/trace/trace.h"

namespace {

GameScreen* asGameScreen(const std::string& name, AbstractScreen* screen) {
  auto* game = dynamic_cast<GameScreen*>(screen);
  // Only a screen of the wrong kind is traced here; a null one passes through quietly.
  if (screen && !game) trace::emit("screen", name + " is no game screen");
  return game;
}

void presentGameScreen(const std::string& name, AbstractScreen* screen,
                       const ScreenRequest& request) {
  if (GameScreen* next = asGameScreen(name, screen)) ScreenFactory::present(next, request);
}

}  // namespace

ScreenFactory& ScreenFactory::getInstance() {
  static ScreenFactory factory(ScreenRegistry::getInstance());
  return factory;
}

ScreenFactory::ScreenFactory(ScreenRegistry& registry) : registry_(registry) {
  registry_.setPresenter(presentGameScreen);
}

void ScreenFactory::exposeTo(ScreenRegistry& other) const {
  registry_.copyFactoriesTo(other);
  other.setPresenter(presentGameScreen);
}

void ScreenFactory::add(const std::string& name, Factory factory) {
  if (!factory) {
    // Wrapping an empty factory would store a callable that throws when run, so null is passed on
    // to remove the name.
    registry_.add(name, nullptr);
    return;
  }
  registry_.add(name, [factory](const Packet& args) -> AbstractScreen* { return factory(args); });
}

GameScreen* ScreenFactory::create(const std::string& name, const Packet* args) const {
  return asGameScreen(name, registry_.create(name, args));
}

GameScreen* ScreenFactory::open(const std::string& name, GameScreen::TransType type,
                                const Packet* args, Packet* packet, bool setBack) const {
  ScreenRequest request;
  // The transition is cast here and cast back in present, so both enums must keep the same
  // numbering.
  request.transition = static_cast<ScreenTransition>(type);
  request.seconds = GameScreen::kTransitionSeconds;
  request.args = args;
  request.packet = packet;
  request.setBack = setBack;
  return asGameScreen(name, registry_.open(name, request));
}

void ScreenFactory::present(GameScreen* next, const ScreenRequest& request) {
  SuperManager* manager = SuperManager::getInstance();
  GameScreen* current = manager ? manager->getScreen<GameScreen*>() : nullptr;
  const auto type = static_cast<GameScreen::TransType>(request.transition);
  // A screen that is already current cannot change to itself, so it is presented directly, as when
  // none is current. Only that path uses request.seconds.
  if (current && current != next) {
    current->startTransition(next, type, request.packet, request.setBack, true);
  } else {
    GameScreen::present(next, type, request.seconds, request.packet);
  }
}
