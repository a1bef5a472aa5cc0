/*
 * Creates both kinds of listener autoreleased, with no callbacks set and not yet registered.
 */
#include "engine/input/event_listener.h"

namespace engine {

TouchesListener* TouchesListener::create() {
  return createAutoreleased<TouchesListener>();
}

KeyboardListener* KeyboardListener::create() {
  return createAutoreleased<KeyboardListener>();
}

}  // namespace engine
