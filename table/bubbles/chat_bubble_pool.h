#pragma once

#include <string>

#include "engine/base/retain_vector.h"
#include "engine/math/geometry.h"
#include "table/bubbles/chat_message.h"

// The table's chat bubbles: reused while hidden, each tagged with the seat it shows on. The
// bubbles are children of the table (z-order 64); the pool holds them too.
class ChatBubblePool {
 public:
  static constexpr int kZOrder = 64;

  // The table is not owned: the pool lives with its table screen.
  explicit ChatBubblePool(engine::Node* table) : table_(table) {}

  // Shows the text in a bubble for the seat at `position` for `seconds`, then hides it. The
  // seat's bubble still showing hides first; the first hidden bubble is reused, else a new one
  // is made. Null without a table.
  ChatMessage* show(int seat, const engine::Vec2& position, const std::string& text, float seconds);
  // Hides the seat's bubbles (stopping their wait).
  void hide(int seat);

  const engine::RetainVector<ChatMessage>& getBubbles() const { return bubbles_; }

 private:
  engine::Node* table_;
  engine::RetainVector<ChatMessage> bubbles_;
};
