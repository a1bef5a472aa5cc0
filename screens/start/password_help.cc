/*
 * Checks the typed account name, drops the current connection and sends the help request on a new
 * one. The reply is handled by onSmsHelp in shared_packets.cc, which looks for the name stored
 * here in the screen's request state.
 */
#include "screens/start/password_help.h"

#include "core/config/language.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/text/text_fields.h"
#include "engine/base/object.h"
#include "screens/game/game_screen.h"
#include "screens/session/login_session.h"
#include "screens/start/username_popup.h"
#include "ui/field/android_text_field.h"

bool PasswordHelp::accepts(const std::string& name) {
  return validUsername(name, false);
}

Packet* PasswordHelp::newRequest(const std::string& name) {
  Packet* packet = createPacket(kCommand);
  packet->add("username", name);
  return packet;
}

bool PasswordHelp::onEntered(GameScreen& screen, UsernamePopup& popup, int code) {
  if (code != kSendCode) return false;
  engine::Ref<GameScreen> keep(&screen);
  const std::string name = popup.getField()->getText();
  // Checked before the connection is touched, so a mistyped name costs nothing but a toast.
  if (!accepts(name)) {
    screen.popToast(entry::getString(kTextInvalid), kToastSeconds);
    return true;
  }
  // A fresh connection: the request is parked until its key has arrived.
  if (LoginSession* session = GameScreen::getSession()) {
    session->stopNetwork();
  } else {
    GameManager::getInstance()->stopNetwork();
  }
  screen.showWaiting();
  // The SMS reply is acted on only while this name is known.
  screen.requestState().add("username", name);
  // Must follow the stop above; stopping afterwards would end the connection this request needs.
  screen.sendPacket(newRequest(name));
  popup.hide();
  return true;
}
