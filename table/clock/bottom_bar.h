#pragma once

#include <array>
#include <functional>

class BaseButton;
class BottomMenu;
class TouchControl;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Where the bottom bar's parts go for a visible width (screen units).
struct BottomBarLayout {
  float buttonWidth = 0;
  float fontSize = 0;
  std::array<float, 3> buttonX{};  // button 0 is the rightmost
  float buttonY = 0;
  float height = 0;
};
BottomBarLayout bottomBarLayout(float visibleWidth);

// The table's bottom bar, its parts owned by the table's tree.
struct BottomBar {
  engine::Node* node = nullptr;  // on the table at z-order 30
  engine::Sprite* background = nullptr;
  BaseButton* chat = nullptr;  // placed by the table
  std::array<BottomMenu*, 3> menus{};
};

// Builds the bar on the table: its background (by the card type), the chat button (touch
// order 100) and the three action buttons (touch order 513), hidden. A click on the chat button
// runs onChat, one on an action button onMenu with that button.
BottomBar createBottomBar(TouchControl* table, int gameId, int cardType,
                          std::function<void()> onChat, std::function<void(BottomMenu*)> onMenu);
