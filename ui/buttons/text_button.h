#pragma once

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "ui/buttons/node_button.h"

class Packet;

// A labelled button: a centred TTF label over an optional nine-slice background, with a packet
// payload (an empty packet of command -1 at first, owned) and a string payload.
class TextButton : public NodeButton {
 public:
  static TextButton* create(const std::string& text, const std::string& background, float width,
                            float height, const std::string& font, int colour, float fontSize);
  using NodeButton::init;
  bool init(const std::string& text, const std::string& background, float width, float height,
            const std::string& font, int colour, float fontSize);
  ~TextButton() override;

  virtual Packet* getPacket() const { return packet_.get(); }
  virtual void setPacket(Packet* packet) { packet_ = packet; }
  virtual const std::string& getStringData() const { return stringData_; }
  virtual void setStringData(const std::string& data) { stringData_ = data; }

  engine::Label* getLabel() const { return label_; }
  // Null without a background.
  engine::NineSliceSprite* getBackground() const { return background_; }

  const char* kindName() const override { return "TextButton"; }

 private:
  engine::Label* label_ = nullptr;
  engine::NineSliceSprite* background_ = nullptr;
  engine::Ref<Packet> packet_;
  std::string stringData_;
};
