/*
 * Creates a digit row; its padding is set after SpecialLabel::init, which would otherwise
 * overwrite it with scalef(5).
 */
#include "ui/label/money_font.h"

#include "core/entry/scale.h"

MoneyFont* MoneyFont::create() {
  return engine::createAutoreleased<MoneyFont>();
}

bool MoneyFont::init() {
  if (!SpecialLabel::init()) return false;
  setPadding(entry::scalef(-2));
  setCascadeOpacityEnabled(true);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return true;
}
