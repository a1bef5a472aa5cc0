// Card-list text from the server, parsed and merged onto a hand: any bytes give at most 52
// cards, each in one list of the hand, and a reset gives every one of them back.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_info.h"
#include "table/cards/card_layer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CardLayer* layer = [] {
    CardLayer* made = CardLayer::create();
    made->retain();
    return made;
  }();
  static CardGroup* hand = [] {
    CardGroup* made = CardGroup::create();
    made->retain();
    made->setCardLayer(layer);
    made->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_CENTER, 0, {640, 100}, 1);
    return made;
  }();

  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<CardInfo> infos = parseCard(text);
  if (infos.size() > CardInfo::kMaxCards) std::abort();
  for (const CardInfo& info : infos) {
    if (info.pos < 0 || info.pos > 4) std::abort();
  }
  hand->setNeedSet(size % 2 == 0);
  hand->setSwap(size % 3 == 0);
  std::vector<Card*> cards;
  hand->makeCard(infos, cards);
  if (cards.size() != infos.size()) std::abort();
  hand->addCard(cards);
  size_t held = 0;
  for (int layerIndex : {0, 1, 4}) held += hand->getCard(layerIndex).size();
  if (held != cards.size()) std::abort();
  for (int i = 0; i < 5; ++i) layer->update(0.02f);
  hand->reset();
  if (!layer->getActiveCards().empty() || layer->getPool().size() > CardInfo::kMaxCards) {
    std::abort();
  }
  engine::AutoreleasePool::current().drain();
  return 0;
}
