/*
 * Builds the label of a hand's result and, if asked, the plate behind it; the type picks both the
 * colour and the plate picture through the result rules.
 */
#include "table/results/result_text.h"

#include "core/entry/scale.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "table/results/result_rules.h"
#include "ui/builders/node_builders.h"

namespace {

constexpr const char* kResultFont = "fonts/UVNBanhMi.ttf";

// Red takes the highest of the three bytes: (255, 204, 0) becomes 0xFFCC00.
int packed(const engine::Color3& colour) {
  return (colour.r << 16) | (colour.g << 8) | colour.b;
}

}  // namespace

engine::Node* createText(const std::string& text, int type, float size, bool withPlate) {
  engine::Label* label = addLabel(nullptr, engine::Vec2(), engine::Vec2(0.5f, 0.5f), text,
                                  kResultFont, packed(resultColour(type)), entry::scalef(size));
  label->setAlignment(engine::TextHAlignment::kCenter, engine::TextVAlignment::kCenter);
  if (!withPlate) return label;
  engine::Sprite* plate = addSprite(nullptr, resultPlate(type), engine::Vec2());
  const engine::Size area = plate->getContentSize();
  // The label becomes a child of the plate, so its place is in the plate's own coordinates.
  label->setPosition(area.width / 2, area.height / 2);
  plate->addChild(label);
  return plate;
}
