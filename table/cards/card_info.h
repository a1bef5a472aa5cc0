#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "table/cards/card_config.h"

class Card;
class CardLayer;

// Card-list text, as the server describes the cards of a seat, a play or the centre (single
// bytes, ASCII digits):
//
//   list       pieces separated by '-'
//   piece      [layer digit][2 ignored chars][groups separated by '#']
//   group      [group digit][1 ignored char][tokens separated by ',']
//   token      [decimal id][any][V][any][F][any][T]
//
// V is '1' when the card is visible, F '1' when it shows its face, T the overlay type digit;
// the id is the token without its last six characters, read as atoi reads it (empty: 0, the
// back). Splitting keeps a stream's get-line rule: text after the last separator is an item,
// a separator at the very end adds none, two in a row make an empty item.
//
// Bounds: a piece under 3 characters, a group under 2 and a token under 6 give no card; a layer
// digit outside 0 to 4 counts as 0; a list holds at most kMaxCards cards (the rest is cut).
// Each of these is traced.
struct CardInfo {
  static constexpr size_t kMaxCards = 52;

  CardInfo() = default;
  // Reads one token of at least six characters.
  CardInfo(std::string_view token, int pos, int group);

  int8_t pos = 0;
  int8_t group = 0;
  int8_t type = 0;
  bool visible = false;
  bool faceUp = false;
  int id = 0;
  // The card table's entry for id when parsed (null when the table has none); informational:
  // mergeInfo looks the entry up again once the card exists.
  engine::Ref<CardConfig> config;
};

// Every card token of the text, in text order (pieces, then groups, then tokens).
std::vector<CardInfo> parseCard(std::string_view text);

// Splits at a separator by the get-line rule above.
std::vector<std::string_view> splitCardText(std::string_view text, char separator);

// Applies a parsed card to a sprite: shows its face (or the back), sets the overlay unless the
// type is 0, its layer, group, view and flip flags, visibility, keys from the entry of info.id
// (0 when the table lacks it), and stops it where it stands.
void mergeInfo(CardLayer* layer, Card* card, const CardInfo& info);
