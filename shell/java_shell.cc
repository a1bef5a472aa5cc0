/*
 * Holds one pointer to the shell in use and puts a do-nothing shell in its place while it is null.
 */
#include "shell/java_shell.h"

#include <atomic>

#include "shell/null_java_shell.h"

namespace {

std::atomic<JavaShell*> installed{nullptr};

}  // namespace

JavaShell& javaShell() {
  static NullJavaShell none;
  JavaShell* shell = installed.load(std::memory_order_acquire);
  return shell ? *shell : none;
}

void setJavaShell(JavaShell* shell) {
  installed.store(shell, std::memory_order_release);
}
