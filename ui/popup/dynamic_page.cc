/*
 * Sets up a page and turns its needs-data flag into one requestData call per need.
 */
#include "ui/popup/dynamic_page.h"

DynamicPage* DynamicPage::create() {
  return engine::createAutoreleased<DynamicPage>();
}

bool DynamicPage::init() {
  if (!TouchControl::init()) return false;
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return true;
}

bool DynamicPage::requestIfNeeded() {
  if (!needsData_) return false;
  // Cleared before requestData, so a setNeedsData(true) made inside it survives and a nested call
  // asks for nothing.
  needsData_ = false;
  engine::Ref<DynamicPage> keep(this);
  requestData();
  return true;
}
