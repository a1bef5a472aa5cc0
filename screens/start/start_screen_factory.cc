/*
 * Gives the factory a builder that tells the launch instance from later ones.
 */
#include "screens/start/start_screen_factory.h"

#include <memory>

#include "screens/registry/screen_factory.h"
#include "screens/start/start_screen.h"

void registerStartScreen(ScreenFactory& factory) {
  // Shared by pointer, so copies of the lambda see one flag.
  auto launched = std::make_shared<bool>(false);
  factory.add(screen_name::kStart, [launched](const Packet&) -> GameScreen* {
    const bool splash = !*launched;
    *launched = true;
    return StartScreen::create(splash);
  });
}
