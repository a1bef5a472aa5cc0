/*
 * Builds a button from three children and lays them out in changeData, which init calls only when
 * given a text; without one, the images passed to init are not applied and the width stays 0.
 * changeData reads the height back from the content size, so init has to set that first. Later
 * calls can change the images, text, colour and width, but not the height or the font size.
 */
#include "ui/buttons/notify_button.h"

#include <algorithm>

#include "core/entry/scale.h"
#include "core/text/tint.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/panels.h"

NotifyButton* NotifyButton::create(const std::string& text, int colour,
                                   const std::string& background, const std::string& icon,
                                   float width, float height, float fontSize) {
  return engine::createAutoreleased<NotifyButton>(text, colour, background, icon, width, height,
                                                  fontSize);
}

bool NotifyButton::init(const std::string& text, int colour, const std::string& background,
                        const std::string& icon, float width, float height, float fontSize) {
  if (!NodeButton::init()) return false;
  setHasEffect(true);
  setContentSize(engine::Size(0, height));
  background_ = engine::NineSliceSprite::create();
  background_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The negative z-order draws the background behind the icon and the label.
  addChild(background_, -1);
  icon_ = engine::Sprite::create();
  addChild(icon_);
  label_ = engine::Label::createWithTTF("", kFont, fontSize);
  addChild(label_);
  if (!text.empty()) changeData(text, colour, background, icon, width);
  setCascadeOpacityEnabled(true);
  return true;
}

void NotifyButton::changeData(const std::string& text, int colour, const std::string& background,
                              const std::string& icon, float width) {
  setScale9Image(background_, background);
  label_->setString(text);
  elight(label_, color(colour));
  showImageFileFirst(icon_, icon);
  // Measured after setString, or the width would come from the old text. If scalef left values
  // unchanged, a label 40 wide would give 90, raised to 105 below, and one 80 wide would give 130.
  if (width == -1) width = label_->getContentSize().width + entry::scalef(50);
  width = std::max(width, entry::scalef(105));
  float height = getContentSize().height;
  setContentSize(engine::Size(width, height));
  engine::Vec2 centre(width / 2, height / 2);
  // Replaces whatever size setScale9Image left on the background, which knows nothing of the new
  // width.
  background_->setPreferredSize(engine::Size(width, height));
  background_->setPosition(centre);
  label_->setPosition(centre);
  icon_->setPosition(centre);
}
