/*
 * Reads the server's card-list text into CardInfo records and applies such a record to a card
 * sprite. parseCard splits the text three times, into pieces, groups and tokens, and drops what is
 * too short at each level, so the CardInfo constructor gets only tokens whose fixed tail is
 * complete. mergeInfo later carries the record over to a card that the layer has made or re-used.
 */
#include "table/cards/card_info.h"

#include <string>

#include "core/data/leading_integer.h"
#include "core/trace/trace.h"
#include "table/cards/card.h"
#include "table/cards/card_layer.h"

namespace {

constexpr size_t kMinPiece = 3;
constexpr size_t kMinGroup = 2;
constexpr size_t kMinToken = 6;
constexpr int kMaxLayer = 4;

// Does not check its input: a character that is no digit gives a value outside 0 to 9, which
// parseCard catches for the layer.
int8_t digit(char c) {
  return static_cast<int8_t>(c - '0');
}

void traceBad(std::string_view what, std::string_view text) {
  trace::emit("cards", std::string(what) + " \"" + std::string(text.substr(0, 40)) + "\"");
}

}  // namespace

CardInfo::CardInfo(std::string_view token, int pos, int group)
    : pos(static_cast<int8_t>(pos)), group(static_cast<int8_t>(group)) {
  // Flags are counted from the end because the id varies in length. "12x1x0x2" gives type 2, face
  // down, visible and id 12.
  const size_t n = token.size();
  if (n < kMinToken) return;
  type = digit(token[n - 1]);
  faceUp = token[n - 3] == '1';
  visible = token[n - 5] == '1';
  id = entry::leadingInteger<int>(token.substr(0, n - kMinToken));
  if (CardLayer* layer = CardLayer::getInstance()) config = layer->findConfig(id);
}

// The items are views into text, which must outlive them. "a--b-" gives "a", an empty item and
// "b".
std::vector<std::string_view> splitCardText(std::string_view text, char separator) {
  std::vector<std::string_view> items;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      items.push_back(text.substr(start));
      break;
    }
    items.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::vector<CardInfo> parseCard(std::string_view text) {
  std::vector<CardInfo> cards;
  for (std::string_view piece : splitCardText(text, '-')) {
    if (piece.size() < kMinPiece) {
      traceBad("short piece", piece);
      continue;
    }
    int pos = digit(piece[0]);
    if (pos < 0 || pos > kMaxLayer) {
      traceBad("layer taken as 0 in", piece);
      pos = 0;
    }
    for (std::string_view group : splitCardText(piece.substr(kMinPiece), '#')) {
      if (group.size() < kMinGroup) {
        traceBad("short group", group);
        continue;
      }
      for (std::string_view token : splitCardText(group.substr(kMinGroup), ',')) {
        if (token.size() < kMinToken) {
          traceBad("short card", token);
          continue;
        }
        if (cards.size() == CardInfo::kMaxCards) {
          traceBad("card list cut at 52 cards:", text);
          return cards;
        }
        cards.emplace_back(token, pos, digit(group[0]));
      }
    }
  }
  return cards;
}

void mergeInfo(CardLayer* layer, Card* card, const CardInfo& info) {
  if (layer == nullptr || card == nullptr) return;
  // A face-down card is shown with id 0, for which setImage leaves the old keys in place; the keys
  // set further down therefore come from info.id.
  layer->setImage(card, info.faceUp ? info.id : 0);
  if (info.type != 0) card->setType(info.type);
  card->setPos(info.pos);
  card->setGroup(info.group);
  card->setView(info.visible);
  card->setFlip(info.faceUp);
  card->setVisible(info.visible);
  // Looked up now, not at parse time: making the card may have loaded another table.
  CardConfig* entry = layer->findConfig(info.id);
  card->setKey(entry != nullptr ? entry->v : 0);
  card->setKey2(entry != nullptr ? entry->v2 : 0);
  card->stand();
}
