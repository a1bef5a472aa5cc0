/*
 * Keeps one shared set of hooks, created on first use.
 */
#include "table/board/board_hooks.h"

BoardHooks& BoardHooks::get() {
  static BoardHooks hooks;
  return hooks;
}

void BoardHooks::reset() {
  get() = BoardHooks();
}
