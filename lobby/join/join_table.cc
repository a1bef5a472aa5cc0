/*
 * Sends the requests that lead to a card table and acts on the server's join reply. Each request
 * puts up the waiting layer, and onJoinBoard takes it down before looking at the result. A reply
 * that wants a password leads to a second join from the password box, whose answer comes back
 * through onJoinBoard like the first.
 */
#include "lobby/join/join_table.h"

#include <string>

#include "core/app/screen_registry.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/request/network_requester.h"
#include "core/trace/trace.h"
#include "screens/game/game_screen.h"
#include "screens/registry/board_port.h"
#include "screens/registry/popup_ports.h"
#include "screens/registry/popup_registry.h"
#include "screens/registry/screen_factory.h"
#include "ui/dialog/popup.h"
#include "ui/screen/popup_host.h"

namespace join {

namespace {

// The table a password is asked for: the reply's own values, not any earlier request's.
struct TableKey {
  int gameId;
  int roomId;
  int roomLevel;
  int tableId;
  int column;
  int seat;
};

// Copies plain numbers out of the reply, so the password callback does not depend on the packet's
// lifetime. A reply without a seat gives -1, the value joinTable sends for no seat.
TableKey keyOf(const Packet& reply) {
  return {reply.getInt("gid"), reply.getInt("rid"),     reply.getInt("rlevel"),
          reply.getInt("bid"), reply.getInt("rcolumn"), reply.getInt("seat", -1)};
}

void askPassword(GameScreen& screen, const TableKey& table) {
  GameScreen* asking = &screen;  // the box is that screen's own cached popup
  screen.showPasswordBox(
      [asking, table](const std::string& password, Popup* box) {
        asking->join(table.gameId, table.roomId, table.roomLevel, table.tableId, table.column,
                     table.seat, password);
        asking->showWaiting();
        // The typed text is not kept: the box forgets it and goes.
        engine::Node* node = box ? static_cast<engine::Node*>(box)
                                 : asking->findCachedPopup(popup_name::kPasswordBox);
        // Each cast gives null for a missing box or one lacking that interface, and its step is
        // then skipped.
        if (auto* field = dynamic_cast<PasswordBoxPort*>(node)) field->clearField();
        if (auto* popup = dynamic_cast<IPopup*>(node)) popup->hide();
      },
      false);
}

// Leaves the screens where staying makes no sense after a refusal; on others the hidden waiting
// layer is the only change.
void onRefused(GameScreen& screen, int code) {
  const std::string name = screen.getName();
  trace::emit("join", "refused with code " + std::to_string(code) + " on " + name);
  if (name == screen_name::kBoard) {
    GameManager* manager = GameManager::getInstance();
    // The room comes from GameManager, not from the reply. The column goes before the room id
    // here, unlike in joinTable.
    screen.gotoListBoard(manager->getGameId(), manager->getRoomColumn(), manager->getRoomId(),
                         manager->getRoomLevel());
  } else if (name == screen_name::kStart) {
    GameScreen::gotoHomeScreen();
  }
}

}  // namespace

void joinTable(GameScreen& screen, int gameId, int roomId, int roomLevel, int tableId, int column) {
  screen.join(gameId, roomId, roomLevel, tableId, column, -1, "");
  screen.showWaiting();
}

void playNow(GameScreen& screen, int gameId, int column, int roomLevel) {
  Packet* request = createPacket(kPlayNowCommand, NetworkRequester::kCommandFrame);
  request->add("gid", gameId);
  request->add("rcolumn", column);
  request->add("rlevel", roomLevel);
  screen.sendPacket(request);
  screen.showWaiting();
}

bool onJoinBoard(GameScreen& screen, Packet* reply) {
  // Opening another screen below may drop this one, so it is held until the end.
  engine::Ref<GameScreen> keep(&screen);
  // Done before the null check, so even an empty reply ends the wait.
  screen.hideWaiting();
  if (!reply) return true;
  engine::Ref<Packet> hold(reply);
  const int code = reply->getInt("code");
  if (code == kJoined) {
    if (screen.getName() != screen_name::kBoard) {
      ScreenFactory::getInstance().open(screen_name::kBoard, GameScreen::TransType::Fade, nullptr,
                                        reply);
    } else if (auto* table = dynamic_cast<BoardScreenPort*>(&screen)) {
      // Already at a table: the reply is laid out on this screen instead of opening a second one.
      table->initBoard(reply);
    } else {
      trace::emit("join", "the table screen cannot lay a table out again");
    }
  } else if (code == kNeedsPassword) {
    askPassword(screen, keyOf(*reply));
  } else {
    onRefused(screen, code);
  }
  return true;
}

}  // namespace join
