/*
 * Assembles a fixed-size button from a centred label and, when a name is given, a nine-slice
 * background behind it. The size comes from the arguments and not from the text, so a long label
 * does not widen the button. The packet and the string are only stored; the button itself does not
 * read them.
 */
#include "ui/buttons/text_button.h"

#include "core/message/packet.h"
#include "core/text/tint.h"
#include "ui/builders/image_lookup.h"

TextButton* TextButton::create(const std::string& text, const std::string& background, float width,
                               float height, const std::string& font, int colour, float fontSize) {
  return engine::createAutoreleased<TextButton>(text, background, width, height, font, colour,
                                                fontSize);
}

bool TextButton::init(const std::string& text, const std::string& background, float width,
                      float height, const std::string& font, int colour, float fontSize) {
  if (!NodeButton::init()) return false;
  engine::Vec2 centre(width / 2, height / 2);
  label_ = engine::Label::createWithTTF(text, font, fontSize, engine::Size(),
                                        engine::TextHAlignment::kCenter,
                                        engine::TextVAlignment::kCenter);
  elight(label_, color(colour));
  label_->setPosition(centre);
  addChild(label_);
  if (!background.empty()) {
    background_ = isImageFile(background)
                      ? engine::NineSliceSprite::create(background)
                      : engine::NineSliceSprite::createWithSpriteFrameName(background);
    // Neither lookup may have given a panel; the empty one keeps background_ non-null whenever a
    // background name was passed.
    if (!background_) background_ = engine::NineSliceSprite::create();
    background_->setPreferredSize(engine::Size(width, height));
    background_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background_->setPosition(centre);
    addChild(background_, -1);
  }
  setContentSize(engine::Size(width, height));
  setHasEffect(true);
  packet_ = createPacket(-1);
  return true;
}

// Defined here, not in the header, so that packet_ is destroyed where Packet is a complete type.
TextButton::~TextButton() = default;
