/*
 * Maps screen names to factories, and builds and shows screens on request. open traces the
 * request, has create run the factory, then hands the result to the presenter or, without one, to
 * the manager. create on its own shows nothing.
 */
#include "core/app/screen_registry.h"

#include <cstdio>

#include "core/manager/super_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"

namespace {

const char* transitionName(ScreenTransition transition) {
  switch (transition) {
    case ScreenTransition::None:
      return "none";
    case ScreenTransition::Slide:
      return "slide";
    case ScreenTransition::Fade:
      break;
  }
  return "fade";
}

}  // namespace

ScreenRegistry& ScreenRegistry::getInstance() {
  static ScreenRegistry registry;
  return registry;
}

void ScreenRegistry::add(const std::string& name, Factory factory) {
  if (factory) {
    factories_[name] = std::move(factory);
  } else {
    factories_.erase(name);
  }
}

void ScreenRegistry::copyFactoriesTo(ScreenRegistry& other) const {
  if (&other == this) return;
  for (const auto& [name, factory] : factories_) other.add(name, factory);
}

AbstractScreen* ScreenRegistry::create(const std::string& name, const Packet* args) const {
  auto found = factories_.find(name);
  if (found == factories_.end()) {
    trace::emit("screen", name + " not built yet");
    return nullptr;
  }
  // Erasing or replacing the entry during the call would otherwise destroy the function being run.
  Factory factory = found->second;  // the factory may change the registry
  const Packet none;
  AbstractScreen* screen = factory(args ? *args : none);
  if (!screen) trace::emit("screen", name + " failed to build");
  return screen;
}

AbstractScreen* ScreenRegistry::open(const std::string& name, const ScreenRequest& request) {
  // create finds nothing either; it is called for its trace line and its null, so no opening is
  // traced for an unknown name.
  if (!has(name)) return create(name);
  char timing[32];
  std::snprintf(timing, sizeof timing, " %s %.2g", transitionName(request.transition),
                request.seconds);
  // Traced before building, so that the line of a screen opened by the factory comes after this
  // one. The defaults give " fade 0.25".
  trace::emit("screen", name + timing);
  AbstractScreen* screen = create(name, request.args);
  if (!screen) return nullptr;
  if (presenter_) {
    // Copied because a call to setPresenter during the presentation would replace the function
    // being run.
    Presenter presenter = presenter_;
    presenter(name, screen, request);
  } else if (SuperManager* manager = SuperManager::getInstance()) {
    // On this path the transition, the packet and setBack have no effect. With no manager either,
    // the screen is returned without being shown.
    manager->setScreen(screen);
  }
  return screen;
}

bool ScreenRegistry::open(const std::string& name, ScreenTransition transition, float seconds) {
  ScreenRequest request;
  request.transition = transition;
  request.seconds = seconds;
  return open(name, request) != nullptr;
}
