/*
 * Finds a screen's TablePots by name or adds one, and grows the sprite list on demand up to the
 * chip id asked for.
 */
#include "table/pots/table_pots.h"

#include "core/manager/game_manager.h"
#include "ui/builders/node_builders.h"

TablePots* TablePots::of(engine::Node* screen) {
  if (!screen) return nullptr;
  if (auto* found = dynamic_cast<TablePots*>(screen->getChildByName(kName))) return found;
  auto* pots = engine::createAutoreleased<TablePots>();
  pots->setName(kName);
  // Hides only this node; the chip sprites are children of the screen and keep their own
  // visibility.
  pots->setVisible(false);
  screen->addChild(pots);
  return pots;
}

engine::Sprite* TablePots::chip(int id) {
  if (id < 0 || id >= ledger_.made()) return nullptr;
  // Sprites are made in id order so that an id is its index: with five present, asking for 7 makes
  // 5, 6 and 7.
  while (chips_.size() <= static_cast<size_t>(id)) {
    engine::Node* screen = getParent();
    engine::Sprite* sprite =
        addSprite(screen, GameManager::getInstance()->getMoneyIcon(), engine::Vec2());
    sprite->setVisible(false);
    chips_.push_back(sprite);
  }
  return chips_[static_cast<size_t>(id)];
}
