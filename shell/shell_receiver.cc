/*
 * Keeps one receiver pointer in an atomic, so it can be swapped on one thread while callbacks read
 * it on another.
 */
#include "shell/shell_receiver.h"

#include <atomic>

namespace {

std::atomic<ShellReceiver*> installed{nullptr};

}  // namespace

ShellReceiver* shellReceiver() {
  return installed.load(std::memory_order_acquire);
}

void setShellReceiver(ShellReceiver* receiver) {
  installed.store(receiver, std::memory_order_release);
}
