/*
 * Hangs a hidden voice node on a table screen the first time a line is wanted and routes the
 * board's play hook to that node's manager.
 */
#include "table/voice/voice_hooks.h"

#include "table/board/board_hooks.h"
#include "table/board/board_screen.h"

TableVoice* TableVoice::of(engine::Node* screen) {
  if (!screen) return nullptr;
  // Found by name and type, so repeated calls reuse one node and its busy times.
  if (auto* found = dynamic_cast<TableVoice*>(screen->getChildByName(kName))) return found;
  auto* voice = engine::createAutoreleased<TableVoice>();
  voice->setName(kName);
  voice->setVisible(false);
  voice->manager().loadData();
  screen->addChild(voice);
  return voice;
}

void installVoiceHooks() {
  BoardHooks::get().playVoice = [](BoardScreen& screen, Player* seat, int category) {
    if (category < VoiceManager::ActionMayMan || category > VoiceManager::VaoBan) return;
    // Any voice other than 1 or 2 lets the catalogue pick one at random.
    TableVoice::of(&screen)->manager().playVoice(static_cast<VoiceManager::Type>(category), 0,
                                                 seat);
  };
}
