#include "core/app/screen_registry.h"

#include <cstdio>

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

void ScreenRegistry::add(const std::string& name, Opener opener) {
  if (opener) {
    openers_[name] = std::move(opener);
  } else {
    openers_.erase(name);
  }
}

bool ScreenRegistry::open(const std::string& name, ScreenTransition transition, float seconds) {
  auto found = openers_.find(name);
  if (found == openers_.end()) {
    trace::emit("screen", name + " not built yet");
    return false;
  }
  char timing[32];
  std::snprintf(timing, sizeof timing, " %s %.2g", transitionName(transition), seconds);
  trace::emit("screen", name + timing);
  Opener opener = found->second;  // the opener may change the registry
  opener(transition, seconds);
  return true;
}
