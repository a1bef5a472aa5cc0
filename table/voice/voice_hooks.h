#pragma once

#include "engine/scene/node.h"
#include "table/voice/voice_manager.h"

// The voice lines of one table screen: a hidden child of the screen (named kName) that owns the
// table's VoiceManager, so its busy time and the seats' last lines go with the screen. The
// catalogue is read when the child is made.
class TableVoice : public engine::Node {
 public:
  static constexpr const char* kName = "TableVoice";

  // The screen's voice lines, made and added on first need; null without a screen.
  static TableVoice* of(engine::Node* screen);

  VoiceManager& manager() { return manager_; }
  const char* kindName() const override { return "TableVoice"; }

 private:
  VoiceManager manager_;
};

// Fills the table's voice hook (BoardHooks::playVoice): the seat says a line of the category in
// a voice picked at random (seats carry no voice of their own).
void installVoiceHooks();
