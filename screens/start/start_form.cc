/*
 * Lets the engine build the form and hand it out autoreleased.
 */
#include "screens/start/start_form.h"

StartForm* StartForm::create() {
  return engine::createAutoreleased<StartForm>();
}
