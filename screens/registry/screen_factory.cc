#include "screens/registry/screen_factory.h"

#include "core/manager/super_manager.h"
#include "core/trace/trace.h"
#include "engine/base/object.h"

ScreenFactory& ScreenFactory::getInstance() {
  static ScreenFactory factory;
  return factory;
}

void ScreenFactory::add(const std::string& name, Factory factory) {
  if (factory) {
    factories_[name] = std::move(factory);
  } else {
    factories_.erase(name);
  }
}

GameScreen* ScreenFactory::create(const std::string& name) const {
  auto found = factories_.find(name);
  if (found == factories_.end()) {
    trace::emit("screen", name + " not built yet");
    return nullptr;
  }
  GameScreen* screen = found->second();
  if (!screen) trace::emit("screen", name + " failed to build");
  return screen;
}

GameScreen* ScreenFactory::open(const std::string& name, GameScreen::TransType type, Packet* packet,
                                bool setBack) const {
  GameScreen* next = create(name);
  if (!next) return nullptr;
  SuperManager* manager = SuperManager::getInstance();
  GameScreen* current = manager ? manager->getScreen<GameScreen*>() : nullptr;
  if (current && current != next) return current->startTransition(next, type, packet, setBack);
  GameScreen::present(next, type, GameScreen::kTransitionSeconds, packet);
  return next;
}

void ScreenFactory::exposeTo(ScreenRegistry& registry) const {
  for (const auto& entry : factories_) {
    const std::string name = entry.first;
    registry.add(name, [this, name](ScreenTransition transition, float seconds) {
      SuperManager* manager = SuperManager::getInstance();
      GameScreen* current = manager ? manager->getScreen<GameScreen*>() : nullptr;
      const auto type = static_cast<GameScreen::TransType>(transition);
      if (current) {
        open(name, type, nullptr, false);
      } else if (GameScreen* next = create(name)) {
        GameScreen::present(next, type, seconds, nullptr);
      }
    });
  }
}
