/*
 * Builds a form's text box by creating an on-screen field and giving it the forms' fixed font,
 * colours and return key along with the caller's limits and modes.
 */
#include "ui/field/create_edit_box.h"

#include "engine/resources/sprite_frame_cache.h"
#include "ui/field/android_text_field.h"

AndroidTextField* createEditBox(float width, float height, const std::string& image,
                                float paddingLeft, float paddingRight, float fontSize,
                                int maxLength, engine::EditBoxInputFlag inputFlag,
                                engine::EditBoxInputMode inputMode,
                                const std::string& placeholder) {
  bool isFrame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(image) != nullptr;
  AndroidTextField* field = TextField::createOnScreenTextField(engine::Size(width, height), image,
                                                               isFrame, paddingLeft, paddingRight);
  // The field is autoreleased by its setup, so the caller has to add it to a parent or retain it.
  if (!field) return nullptr;
  field->setFont("fonts/RobotoSlab-Regular.ttf", fontSize);
  field->setMaxLength(maxLength);
  field->setInputFlag(inputFlag);
  field->setInputMode(inputMode);
  field->setPlaceHolder(placeholder);
  field->setFontColor(engine::Color3::fromRgb(0xFFF8AC));
  field->setPlaceholderFontColor(engine::Color3::fromRgb(0x8C9475));
  // A later setNext or setOnDone on the field replaces this return type.
  field->setReturnType(engine::KeyboardReturnType::kDone);
  return field;
}
