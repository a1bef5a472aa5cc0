/*
 * Keeps a list of text and code pairs and turns it into buttons only when the menu is next shown,
 * so items can be changed freely beforehand. Showing with an anchor first opens the popup, then
 * asks placeMenu for a position, as that needs the background's finished size. A click travels
 * from the button to globalClick, which hides the menu before it offers the code to the callback
 * and then to the screen.
 */
#include "ui/dialog/floating_popup.h"

#include "core/config/language.h"
#include "core/entry/scale.h"
#include "core/manager/abstract_screen.h"
#include "core/manager/super_manager.h"
#include "core/message/packet.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"
#include "ui/buttons/node_button.h"
#include "ui/buttons/selectable_button.h"
#include "ui/dialog/dialog_images.h"
#include "ui/dialog/menu_placement.h"

namespace img = entry::ImageName;

FloatingPopup* FloatingPopup::create() {
  return engine::createAutoreleased<FloatingPopup>();
}

bool FloatingPopup::init() {
  if (!BasePopup::init()) return false;
  itemWidth_ = entry::scalef(300);
  itemHeight_ = entry::scalef(75);
  padding_ = entry::scalef(10);
  fontSize_ = entry::scalef(27);
  arrowGap_ = entry::scalef(8);
  setContentSize(engine::Size());
  setCascadeOpacityEnabled(true);
  arrow_ = addSprite(this, img::IMG_QUICK_ACTION_ARROW_DOWN, engine::Vec2());
  // The arrow's bottom middle sits on the popup's origin, which is the point placeMenu returns as
  // the position.
  arrow_->setAnchorPoint(engine::Vec2(0.5f, 0));
  background_ = engine::NineSliceSprite::create();
  setScale9Image(background_, img::IMG_MENU_BG_2);
  background_->setCascadeOpacityEnabled(true);
  addChild(background_, -1);
  return true;
}

void FloatingPopup::addItem(int textId, int code) {
  items_.emplace_back(textId, code);
  // Only the list changes here; a menu that is already open keeps its present buttons until
  // preShow runs again.
  itemsDirty_ = true;
}

void FloatingPopup::clearItems() {
  items_.clear();
  itemsDirty_ = true;
}

void FloatingPopup::buildItems() {
  // Touch registration goes first, while the button surely exists, since leaving the parent may
  // free it. The list holds plain pointers, so it has to be emptied afterwards.
  for (NodeButton* button : buttons_) {
    removeTouch(button);
    button->removeFromParent();
  }
  buttons_.clear();
  size_t count = items_.size();
  // Three items at scale 1 give 2 * 10 + 3 * 75 = 245.
  background_->setPreferredSize(
      engine::Size(itemWidth_, 2 * padding_ + static_cast<float>(count) * itemHeight_));
  for (size_t i = 0; i < count; ++i) {
    NodeButton* button = NodeButton::create();
    button->setContentSize(engine::Size(itemWidth_, itemHeight_));
    button->setHasEffect(true);
    button->setCascadeOpacityEnabled(true);
    addLabel(button, engine::Vec2(entry::scalef(40), itemHeight_ / 2), engine::Vec2(0, 0.5f),
             entry::getString(items_[i].first), kFont, kColour, fontSize_);
    // Each item but the last carries a separator on its lower edge.
    if (i + 1 < count) {
      engine::Sprite* line = addLine(engine::Vec2(entry::scalef(5), 0),
                                     itemWidth_ - entry::scalef(10), button, true, img::IMG_LINE);
      line->setOpacity(150);
    }
    background_->addChild(button, 10);
    // y grows upwards from the background's bottom, so the first item gets the highest slot: of
    // three, the first is centred at 2.5 * 75 + 10 = 197.5 and the last at 47.5.
    button->setPosition(itemWidth_ / 2,
                        (static_cast<float>(count - i) - 0.5f) * itemHeight_ + padding_);
    addTouch(button, 0);
    button->setOnClick(this, items_[i].second);
    buttons_.push_back(button);
  }
  itemsDirty_ = false;
}

void FloatingPopup::preShow() {
  if (itemsDirty_) buildItems();
  // The opening animation plays only with a visible arrow; otherwise the scale is set outright, as
  // an earlier show may have left another value.
  if (arrow_->isVisible()) {
    setScale(0.5f);
    runAction(engine::Ease::backOut(engine::ScaleTo::create(0.15f, 1.0f)));
  } else {
    setScale(1.0f);
  }
  // Undoes the fade to 0 from preHide, without which a reused menu would stay invisible.
  setOpacity(255);
  if (auto* selectable = dynamic_cast<SelectableButton*>(anchor_.get())) {
    selectable->setSelected(true);
  }
}

void FloatingPopup::preHide() {
  // The fade lasts exactly as long as the hide delay.
  runAction(engine::FadeTo::create(getHideDelay(), 0));
  if (auto* selectable = dynamic_cast<SelectableButton*>(anchor_.get())) {
    selectable->setSelected(false);
  }
}

void FloatingPopup::show(engine::Node* anchor, Align align) {
  // Stored before the base show because preShow reads it to select the anchor.
  anchor_ = anchor;
  BasePopup::show();
  if (!isShowing() || !anchor) return;
  engine::Rect box = anchor->getBoundingBox();
  engine::Node* parent = anchor->getParent();
  engine::Vec2 centre(box.midX(), box.midY());
  // The bounding box is in the parent's space, while placeMenu works in world space.
  if (parent) centre = parent->convertToWorldSpace(centre);
  engine::Size visible = engine::Director::getInstance().getVisibleSize();
  MenuPlacement placement = placeMenu(centre, box.size, background_->getContentSize(), visible,
                                      static_cast<int>(align), arrowGap_);
  // The enum's values are placeMenu's side numbers, and kAuto has been resolved to one of the four
  // by now. With any other value the arrow and background keep their earlier placement.
  if (placement.side >= kLeft && placement.side <= kBelow) {
    arrow_->setRotation(placement.arrowRotation);
    background_->setPosition(placement.background);
  }
  // The menu is a child of the screen, whose space is the world's.
  engine::Node* host = getParent();
  setPosition(host ? host->convertToNodeSpace(placement.position) : placement.position);
}

bool FloatingPopup::contain(engine::Touch* touch) {
  if (!touch) return false;
  // The background's box is in this popup's space, so the touch is converted to it first.
  return background_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool FloatingPopup::onTouchBegan(engine::Touch* touch) {
  if (isEnabled() && touch && !contain(touch)) {
    hide();
    return false;
  }
  return BasePopup::onTouchBegan(touch);
}

void FloatingPopup::globalClick(ITouchable* source) {
  if (!source) return;
  // Hiding may drop the screen's reference, the last one.
  engine::Ref<FloatingPopup> keep(this);
  hide();
  if (onItemClicked_) {
    ItemCallback callback = onItemClicked_;  // it may replace itself
    // A true result means the click was dealt with and ends its path here.
    if (callback(source->getCode())) return;
  }
  SuperManager* manager = SuperManager::getInstance();
  auto* screen = manager ? manager->getScreen<TouchControl*>() : nullptr;
  // The comparison with this keeps the click from coming straight back into this method.
  if (screen && screen != this) screen->globalClick(source);
}
