/*
 * Two tables by name, one of handlers and one of builders, let screens reach popups they do not
 * include. Registering again replaces the entry, and a lookup that finds nothing leaves a trace
 * line and returns false or null.
 */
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

void PopupRegistry::addBuilder(const std::string& name, Builder builder) {
  if (builder) {
    builders_[name] = std::move(builder);
  } else {
    builders_.erase(name);
  }
}

engine::Node* PopupRegistry::build(const std::string& name, GameScreen& screen) const {
  auto found = builders_.find(name);
  if (found == builders_.end()) {
    trace::emit("popup", name + " not built yet");
    return nullptr;
  }
  // Running the copy keeps the function alive even if the builder replaces or removes its own
  // entry.
  Builder builder = found->second;  // the builder may change the registry
  return builder(screen);
}
