#pragma once

class ScreenFactory;

// Registers the start screen under its name. The first one built is the launch instance, with
// the splash; every later one (a logout, a lost connection) opens on the login form.
void registerStartScreen(ScreenFactory& factory);
