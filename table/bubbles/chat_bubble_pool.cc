/*
 * Lends chat bubbles to seats, using visibility as the only sign that one is free. A timed hide on
 * the bubble itself returns it to the pool.
 */
#include "table/bubbles/chat_bubble_pool.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"

ChatMessage* ChatBubblePool::show(int seat, const engine::Vec2& position, const std::string& text,
                                  float seconds) {
  if (!table_) return nullptr;
  // Runs before the search, so the seat's own bubble can be the spare that is found.
  hide(seat);
  ChatMessage* bubble = nullptr;
  for (ChatMessage* spare : bubbles_) {
    if (!spare->isVisible()) {
      bubble = spare;
      break;
    }
  }
  if (!bubble) {
    bubble = ChatMessage::create();
    table_->addChild(bubble, kZOrder);
    bubbles_.push_back(bubble);
  }
  bubble->setTag(seat);
  bubble->setVisible(true);
  bubble->show(text, seat, position);
  // Clears only the node's own actions; the pop runs on the inner background and survives.
  bubble->stopAllActions();
  bubble->runAction(
      engine::Sequence::create(engine::DelayTime::create(seconds), engine::Hide::create()));
  return bubble;
}

void ChatBubblePool::hide(int seat) {
  for (ChatMessage* bubble : bubbles_) {
    if (bubble->getTag() != seat || !bubble->isVisible()) continue;
    bubble->stopAllActions();
    bubble->setVisible(false);
  }
}
