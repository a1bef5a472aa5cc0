/*
 * Plays one game by itself, reading the scene tree to find what to touch and feeding touches and
 * keys to the engine. Each step call either delivers the next piece of a gesture already begun or,
 * with none pending, runs the handler of the current stage, which may begin a new one. The
 * handlers share one waiting target, so a thing must stay the same for a while before it is
 * touched. Stages move forward from home to rooms, table, leaving and done, never back.
 */
#include "app/autopilot.h"

#include <vector>

#include "core/manager/game_manager.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "engine/input/event.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "lobby/home/home_screen.h"
#include "lobby/rooms/board_page.h"
#include "lobby/rooms/room_screen.h"
#include "table/board/board_screen.h"
#include "table/cards/card_group.h"
#include "table/clock/bottom_menu.h"
#include "ui/buttons/base_button.h"
#include "ui/touch/touchable.h"

namespace {

constexpr int kReady = 1;
constexpr int kConfirmOk = -803;

engine::Vec2 centreOnScreen(const engine::Node& node) {
  const engine::Size& size = node.getContentSize();
  engine::Vec2 world = node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  return engine::Director::getInstance().worldToScreen(world);
}

// Visible nodes of a kind under root, depth first.
void collect(const engine::Node& root, const char* kind, std::vector<const engine::Node*>& out) {
  for (const engine::Node* child : root.getChildren()) {
    // A hidden node hides its whole subtree, so its children are skipped too. The root itself is
    // not tested.
    if (!child->isVisible()) continue;
    if (std::string(child->kindName()) == kind) out.push_back(child);
    collect(*child, kind, out);
  }
}

// The first visible node under root that is touchable with that code.
const engine::Node* findCode(const engine::Node& root, int code) {
  for (const engine::Node* child : root.getChildren()) {
    if (!child->isVisible()) continue;
    // The cast gives null for a node that takes no touches; its children are still searched. A
    // node is tested before its descendants, so the outer of two matches wins.
    const auto* touchable = dynamic_cast<const ITouchable*>(child);
    if (touchable && touchable->getCode() == code) return child;
    if (const engine::Node* found = findCode(*child, code)) return found;
  }
  return nullptr;
}

template <typename T>
T* currentScreen() {
  // Null both when there is no screen and when the current one is of another type; the handlers
  // treat the two alike.
  return dynamic_cast<T*>(GameManager::getInstance()->getScreen());
}

}  // namespace

void Autopilot::step(float dt) {
  // A gesture in progress comes first and each branch returns, so no stage handler can start a
  // second touch before the first one is lifted.
  if (!pendingMoves_.empty()) {
    engine::Vec2 at = pendingMoves_.front();
    pendingMoves_.erase(pendingMoves_.begin());
    engine::Director::getInstance().touchFeed().touchesMoved({{0, at}});
    // The finger is lifted where the last move left it, one step later.
    if (pendingMoves_.empty()) pendingUp_ = at;
    return;
  }
  if (pendingUp_) {
    engine::Director::getInstance().touchFeed().touchesEnded({{0, *pendingUp_}});
    pendingUp_.reset();
    return;
  }
  switch (stage_) {
    case Stage::kHome:
      onHome(dt);
      break;
    case Stage::kRooms:
      onRooms(dt);
      break;
    case Stage::kTable:
      onTable(dt);
      break;
    case Stage::kLeaving:
      onLeaving(dt);
      break;
    case Stage::kDone:
      break;
  }
}

void Autopilot::tap(const engine::Node& node, const std::string& what) {
  engine::Vec2 at = centreOnScreen(node);
  trace::emit("autopilot", "tap " + what);
  engine::Director::getInstance().touchFeed().touchesBegan({{0, at}});
  pendingUp_ = at;
  // Forgetting the target makes the next touch wait the full reaction time again, even on the same
  // node.
  target_ = nullptr;
  seen_ = 0;
}

void Autopilot::swipe(engine::Vec2 from, engine::Vec2 by) {
  trace::emit("autopilot", "swipe");
  engine::Director::getInstance().touchFeed().touchesBegan({{0, from}});
  // With the down on this step, the eight moves and the up follow on the next nine. Move 4 lies
  // halfway along the drag, and move 8 at its end.
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i)
    pendingMoves_.push_back(from + by * (static_cast<float>(i) / kSteps));
  target_ = nullptr;
  seen_ = 0;
}

bool Autopilot::ready(const void* target, float dt) {
  // The first sight of a target only starts the clock. With steps of 0.25 s the calls see 0, 0.25,
  // 0.5 and 0.75, so the fourth is the first to return true.
  if (target != target_) {
    target_ = target;
    seen_ = 0;
    return false;
  }
  seen_ += dt;
  return seen_ >= kReaction;
}

void Autopilot::onHome(float dt) {
  HomeScreen* home = currentScreen<HomeScreen>();
  if (!home) {
    if (currentScreen<RoomScreen>()) stage_ = Stage::kRooms;
    return;
  }
  const auto& entries = home->gameEntries();
  const auto& buttons = home->gameButtons();
  // Entries and buttons are paired by index, so the shorter list sets the bound.
  for (size_t i = 0; i < entries.size() && i < buttons.size(); ++i) {
    if (entries[i].id != game_ || !buttons[i] || !buttons[i]->isVisibleInHierarchy()) continue;
    if (!ready(buttons[i], dt)) return;
    // A cell beyond the screen's edge is brought in as a person would: the grid is dragged.
    const engine::Size& size = buttons[i]->getContentSize();
    const engine::Director& director = engine::Director::getInstance();
    const float left = director.worldToScreen(buttons[i]->convertToWorldSpace({0, 0})).x;
    const float right = director.worldToScreen(buttons[i]->convertToWorldSpace({size.width, 0})).x;
    const engine::Size frame = director.getFrameSize();
    // On a frame 1000 wide, a cell spanning 950 to 1100 is dragged from x 850 to 150, and one
    // starting at -50 from 150 to 850. The stage stays the same, so the position is measured again
    // after another wait.
    if (left < 0 || right > frame.width) {
      const float y = centreOnScreen(*buttons[i]).y;
      const bool toLeft = left > 0;
      swipe(engine::Vec2(frame.width * (toLeft ? 0.85f : 0.15f), y),
            engine::Vec2(frame.width * (toLeft ? -0.7f : 0.7f), 0));
      return;
    }
    {
      tap(*buttons[i], "game " + std::to_string(game_));
      stage_ = Stage::kRooms;
    }
    return;
  }
}

void Autopilot::onRooms(float dt) {
  RoomScreen* rooms = currentScreen<RoomScreen>();
  // The stage was switched as soon as the cell was tapped, so this idles until the room list is on
  // screen.
  if (!rooms) {
    if (currentScreen<BoardScreen>()) stage_ = Stage::kTable;
    return;
  }
  std::vector<const engine::Node*> items;
  if (BoardPage* page = rooms->pageAt(0)) collect(*page, "BoardItem", items);
  // The first table: the top row's leftmost item on screen.
  const engine::Node* first = nullptr;
  engine::Vec2 best;
  for (const engine::Node* item : items) {
    engine::Vec2 at = centreOnScreen(*item);
    // Heights within one unit count as the same row, which absorbs rounding. After (300, 100.5),
    // an item at (100, 101) wins by its smaller x, while one at (50, 200) loses.
    if (!first || at.y < best.y - 1 || (at.y <= best.y + 1 && at.x < best.x)) {
      first = item;
      best = at;
    }
  }
  if (first && ready(first, dt)) {
    tap(*first, "first table");
    stage_ = Stage::kTable;
  }
}

void Autopilot::onLeaving(float dt) {
  if (currentScreen<RoomScreen>()) {
    trace::emit("autopilot", "back in the room list: done");
    stage_ = Stage::kDone;
    return;
  }
  // Asked whether to leave a hand: yes.
  const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  const engine::Node* ok = scene ? findCode(*scene, kConfirmOk) : nullptr;
  // The stage does not change here: the loop goes on until the room list shows, and a confirmation
  // still there after another wait is tapped again.
  if (ok && ready(ok, dt)) tap(*ok, "OK");
}

void Autopilot::onTable(float dt) {
  BoardScreen* board = currentScreen<BoardScreen>();
  if (!board) return;
  const std::vector<BottomMenu*>& buttons = board->getMenuButtons();
  BottomMenu* first = nullptr;
  for (BottomMenu* button : buttons) {
    if (button && button->isVisible() && button->getCode() != 0) {
      first = button;
      break;
    }
  }
  if (!first) {
    // A button that goes away and comes back must be waited for afresh.
    target_ = nullptr;
    return;
  }
  const int code = first->getCode();
  // The same code has two meanings: before any turn it is tapped to get ready, and after one it
  // shows that the hand has ended.
  if (code == kReady && played_) {
    // The hand is over: leave for the room list.
    if (ready(first, dt)) {
      trace::emit("autopilot", "back key: leaving the table");
      engine::Director::getInstance().touchFeed().keyPressed(engine::kKeyBack);
      engine::Director::getInstance().touchFeed().keyReleased(engine::kKeyBack);
      stage_ = Stage::kLeaving;
    }
    return;
  }
  if (!ready(first, dt)) return;
  if (code != kReady) played_ = true;
  tap(*first, "action " + std::to_string(code) + " \"" + first->getText() + "\"");
}
