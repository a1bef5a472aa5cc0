#include "screens/registry/popup_registry.h"

#include "core/trace/trace.h"

PopupRegistry& PopupRegistry::getInstance() {
  static PopupRegistry registry;
  return registry;
}

void PopupRegistry::add(const std::string& name, Handler handler) {
  if (handler) {
    handlers_[name] = std::move(handler);
  } else {
    handlers_.erase(name);
  }
}

bool PopupRegistry::call(const std::string& name, GameScreen& screen, Packet* packet) const {
  auto found = handlers_.find(name);
  if (found == handlers_.end()) {
    trace::emit("popup", name + " not built yet");
    return false;
  }
  return found->second(screen, packet);
}
