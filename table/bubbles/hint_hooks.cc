/*
 * Connects the seat code to the hint bubbles through two replaceable functions, so seats handle a
 * bubble only as a plain node. One makes the bubble, the other adds text to it.
 */
#include "table/bubbles/hint_hooks.h"

#include "core/trace/trace.h"
#include "table/bubbles/message_queue.h"
#include "table/seats/seat_hooks.h"

namespace {

constexpr int kHintZOrder = 128;

}  // namespace

void installHintBubbles() {
  SeatHooks& hooks = SeatHooks::get();
  hooks.createHint = [](Player*, engine::Node* table,
                        const engine::Vec2& position) -> engine::Node* {
    if (!table) return nullptr;
    MessageQueue* bubble = MessageQueue::create();
    // Stays hidden until the first non-empty line is appended.
    bubble->setVisible(false);
    bubble->setPosition(position);
    table->addChild(bubble, kHintZOrder);
    return bubble;
  };
  hooks.appendHint = [](engine::Node* bubble, const std::string& text) {
    // The cast also yields null for a null node, so both cases end in the trace.
    if (auto* queue = dynamic_cast<MessageQueue*>(bubble)) {
      queue->append(text);
    } else {
      trace::emit("seat", "hint without a bubble: " + text);
    }
  };
}
