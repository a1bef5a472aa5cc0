/*
 * Builds the bar along the bottom of the table and computes where its parts go. createBottomBar
 * hangs a node on the table, stretches a background across it, then adds the chat button and three
 * action buttons placed by bottomBarLayout, registering each button with the table for touches.
 * The returned pointers are borrowed from the node tree.
 */
#include "table/clock/bottom_bar.h"

#include <utility>

#include "core/entry/scale.h"
#include "engine/base/director.h"
#include "engine/scene/sprite.h"
#include "table/clock/bottom_menu.h"
#include "table/clock/clock_images.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/node_builders.h"
#include "ui/buttons/base_button.h"
#include "ui/touch/touch_control.h"

using entry::scalef;
using namespace entry::ImageName;

namespace {

constexpr int kBarZ = 30;
constexpr int kButtonZ = 32;
constexpr int kChatTouchOrder = 100;
constexpr int kMenuTouchOrder = 513;

}  // namespace

BottomBarLayout bottomBarLayout(float visibleWidth) {
  BottomBarLayout layout;
  layout.height = scalef(90);
  // Takes half the width less 100 units, halves it again and caps it at 250. If scalef leaves
  // numbers unchanged, a width of 960 gives (480 - 100) / 2 = 190 and a font of 30 * 190 / 250 =
  // 22.8, while 1280 gives 270, cut to 250.
  const float fitted = (visibleWidth / 2 - scalef(100)) / 2;
  layout.buttonWidth = fitted <= scalef(250) ? fitted : scalef(250);
  layout.fontSize = scalef(30) * layout.buttonWidth / scalef(250);
  for (int i = 0; i < 3; ++i) {
    // At 1280 wide with 250-unit buttons the centres are 1150, 895 and 640, leaving a 5-unit gap
    // on the right and between buttons.
    layout.buttonX[i] = visibleWidth - (static_cast<float>(i) + 0.5f) * layout.buttonWidth -
                        static_cast<float>(i + 1) * scalef(5);
  }
  layout.buttonY = scalef(45);
  return layout;
}

BottomBar createBottomBar(TouchControl* table, int gameId, int cardType,
                          std::function<void()> onChat, std::function<void(BottomMenu*)> onMenu) {
  BottomBar bar;
  if (!table) return bar;
  const float visibleWidth = engine::Director::getInstance().getVisibleSize().width;

  bar.node = engine::Node::create();
  table->addChild(bar.node, kBarZ);
  bar.background =
      addSprite(bar.node, cardType == 1 ? IMG_GAME_BG_BAN_GAME_TO : IMG_GAME_BG_BAN_4NGUOI,
                engine::Vec2(visibleWidth / 2, 0));
  bar.background->setAnchorPoint(engine::Vec2(0.5f, 0));
  const bool fullWidth = gameId == 4 || gameId == 8 || gameId == 9;
  const float imageWidth = bar.background->getContentSize().width;
  if (imageWidth > 0) {
    // The 8 units leave 4 free on each side, as the picture is centred.
    bar.background->setScaleX((visibleWidth - (fullWidth ? 0 : scalef(8))) / imageWidth);
  }

  const BottomBarLayout layout = bottomBarLayout(visibleWidth);
  bar.node->setContentSize(engine::Size(visibleWidth, layout.height));

  bar.chat = BaseButton::create(IMG_GAME_BT_CHAT, isCachedFrame(IMG_GAME_BT_CHAT));
  bar.chat->setOnClick(std::move(onChat));
  bar.node->addChild(bar.chat, kButtonZ);
  table->addTouch(bar.chat, kChatTouchOrder);

  for (int i = 0; i < 3; ++i) {
    BottomMenu* menu = BottomMenu::create(layout.buttonWidth, layout.height, layout.fontSize);
    menu->setPosition(layout.buttonX[i], layout.buttonY);
    bar.node->addChild(menu, kButtonZ);
    table->addTouch(menu, kMenuTouchOrder);
    if (onMenu) menu->setOnClick([menu, onMenu] { onMenu(menu); });
    bar.menus[i] = menu;
  }
  return bar;
}
