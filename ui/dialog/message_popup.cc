/*
 * Wraps a message at a fixed width and derives the frame's size from the label that results, so a
 * longer text makes a taller frame.
 */
#include "ui/dialog/message_popup.h"

#include "core/entry/scale.h"
#include "engine/scene/label.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"
#include "ui/dialog/dialog_images.h"

MessagePopup* MessagePopup::create() {
  return engine::createAutoreleased<MessagePopup>();
}

bool MessagePopup::init() {
  if (!PopupContainer::init()) return false;
  message_ = addLabel(getContent(), engine::Vec2(), engine::Vec2(0.5f, 0.5f), "", kFont, kColour,
                      entry::scalef(30));
  // Height 0 sets no limit, so the label grows with its lines.
  message_->setDimensions(engine::Size(entry::scalef(600), 0));
  message_->setAlignment(engine::TextHAlignment::kCenter, engine::TextVAlignment::kCenter);
  setClose(true);
  setScale9Image(getFrame(), entry::ImageName::IMG_DROPDOWN);
  return true;
}

void MessagePopup::setMessage(const std::string& text) {
  message_->setString(text);
  // The label's size may have changed, so the frame must be measured again.
  markLayoutDirty();
}

engine::Size MessagePopup::getPreferSize() {
  const engine::Size& text = message_->getContentSize();
  return engine::Size(text.width + entry::scalef(60), text.height + entry::scalef(60));
}
