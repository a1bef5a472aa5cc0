/*
 * Builds a card-table entry and returns it autoreleased, so whoever keeps it must hold a
 * reference.
 */
#include "table/cards/card_config.h"

#include <utility>

CardConfig* CardConfig::create(std::string name, int v, int v2) {
  auto* config = new CardConfig();
  config->name = std::move(name);
  config->v = v;
  config->v2 = v2;
  config->autorelease();
  return config;
}
