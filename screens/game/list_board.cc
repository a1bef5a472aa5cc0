/*
 * Opens a table game's room list from any screen: it builds the arguments, stops if the game is
 * switched off, then requests the list and opens the room screen.
 */
#include "core/app/screen_registry.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "screens/game/game_screen.h"
#include "screens/registry/screen_args.h"
#include "screens/registry/screen_factory.h"

void GameScreen::gotoListBoard(int gameId, int column, int roomId, int roomLevel) {
  engine::Ref<Packet> args = screen_args::roomList(gameId, column, roomId, roomLevel);
  // The id read back from the arguments, not gameId, is used from here on.
  const int rooms = args->getInt(screen_args::kGameId);
  // Zero, also the default passed here, means the game is open.
  if (manager_->getServerConfig(rooms, 0) != 0) {
    trace::emit("rooms", "game " + std::to_string(rooms) + " is switched off");
    onGameClosed(rooms);
    return;
  }
  manager_->setGameId(rooms);
  Packet* request = createPacket(kListRoomCommand, kCommandFrame);
  request->add("gid", rooms);
  request->add("did", 0);
  sendPacket(request);
  if (GameScreen* screen =
          ScreenFactory::getInstance().open(screen_name::kRoom, TransType::Fade, args.get())) {
    screen->showWaiting();
  }
}

void GameScreen::onGameClosed(int gameId) {
  gotoHomeScreen();
}
