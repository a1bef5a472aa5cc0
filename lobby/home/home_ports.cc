/*
 * Keeps one replaceable set of hooks, created on first use, and answers 0 or does nothing where a
 * hook is empty.
 */
#include "lobby/home/home_ports.h"

namespace home {

Ports& ports() {
  static Ports current;
  return current;
}

void resetPorts() {
  ports() = Ports{};
}

int notifyCount() {
  return ports().notifyCount ? ports().notifyCount() : 0;
}

int unreadChats(const std::string& user) {
  return ports().unreadChats ? ports().unreadChats(user) : 0;
}

void miniEvent(const Obj* shortcuts) {
  if (ports().miniEvent) ports().miniEvent(shortcuts);
}

}  // namespace home
