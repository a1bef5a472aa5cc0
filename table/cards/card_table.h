#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/object.h"
#include "engine/xml/sax_parser.h"
#include "table/cards/card_config.h"

// A game's card table: card ids to entries.
//
// File "%d.io" (one per game id):
//   offset 0   16 bytes  cipher key, four native 32-bit words
//   offset 16   4 bytes  big-endian plain length L
//   offset 20  rest      the XML text, enciphered in whole 8-byte blocks
// A file under 20 bytes counts as missing. L is clamped to the bytes actually deciphered
// (whole blocks after the header), so a short or lying header never reads past the file. The
// key goes into a cipher object of the table's own, never into the session's.
//
// XML: start tags named "card" with "name", "v" and "v2" (others ignored, a missing one empty).
// Each becomes an entry with name + ".png", v = atoi(v), v2 = atoi(v2) or v when v2 is empty;
// stored under v, and again under v2 when the "v" text differs from the "v2" text. A later
// entry with the same id replaces the earlier one.
class CardTable : public engine::SaxHandler {
 public:
  static constexpr int kBackId = 0;
  static constexpr int kPokerBackId = 1000;
  static constexpr size_t kHeaderSize = 20;

  // The plain text of a "%d.io" file; nullopt when it is missing or shorter than a header.
  static std::optional<std::string> decipher(std::string_view file);

  // Replaces the entries with those of the plain text; false when it is not well-formed XML
  // (the table is left empty then).
  bool parse(std::string_view xml);
  // The back entries 0 ("bc.png") and 1000 ("pk_bc.png"), keys 0.
  void addBuiltIns();
  void clear() { entries_.clear(); }

  // Null when the table has no entry of that id.
  CardConfig* find(int id) const;
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  const std::map<int, engine::Ref<CardConfig>>& entries() const { return entries_; }

  void startElement(const std::string& name, const engine::XmlAttributes& attributes) override;

 private:
  std::map<int, engine::Ref<CardConfig>> entries_;
};
