/*
 * Turns an enciphered card table into a map from card id to shared config entries. decipher yields
 * the plain text, and parse runs a SAX parser over it whose start-tag callback, startElement,
 * fills the map that find reads. parse empties the map first, so the built-in back entries have to
 * be added after it.
 */
#include "table/cards/card_table.h"

#include <algorithm>
#include <string>

#include "core/data/leading_integer.h"
#include "core/protocol/tea.h"
#include "table/cards/card_images.h"

namespace {

constexpr size_t kKeyBytes = TEA::kKeySize;
// A card table is a few kilobytes; anything far beyond is not one.
constexpr size_t kMaxFileBytes = 1u << 20;

std::string_view attribute(const engine::XmlAttributes& attributes, std::string_view name) {
  for (const auto& [key, value] : attributes) {
    if (key == name) return value;
  }
  return {};
}

}  // namespace

std::optional<std::string> CardTable::decipher(std::string_view file) {
  if (file.size() < kHeaderSize || file.size() > kMaxFileBytes) return std::nullopt;
  TEA cipher;  // the table's own: the session key is never touched
  cipher.setKey(file.data());
  std::string body(file.substr(kKeyBytes));
  int length = cipher.decrypt(body.data(), static_cast<int>(body.size()));
  if (length < 0) return std::nullopt;
  // Counts only whole blocks after the length word: a 45-byte file leaves a 29-byte body, so (29 -
  // 4) / 8 * 8 = 24 bytes are usable even if the header claims 100.
  const size_t deciphered = (body.size() - 4) / 8 * 8;
  return body.substr(4, std::min(static_cast<size_t>(length), deciphered));
}

bool CardTable::parse(std::string_view xml) {
  entries_.clear();
  if (engine::SaxParser::parse(xml, *this)) return true;
  // Tags read before the error are already stored, so the partial table has to be dropped.
  entries_.clear();
  return false;
}

void CardTable::startElement(const std::string& name, const engine::XmlAttributes& attributes) {
  if (name != "card") return;
  std::string_view vText = attribute(attributes, "v");
  std::string_view v2Text = attribute(attributes, "v2");
  int v = entry::leadingInteger<int>(vText);
  int v2 = v2Text.empty() ? v : entry::leadingInteger<int>(v2Text);
  engine::Ref<CardConfig> config(
      CardConfig::create(std::string(attribute(attributes, "name")) + ".png", v, v2));
  entries_[v] = config;
  // Both ids share one config object, so a change made through one shows under the other.
  if (vText != v2Text) entries_[v2] = config;
}

void CardTable::addBuiltIns() {
  entries_[kBackId] = CardConfig::create(entry::ImageName::IMG_BC, 0, 0);
  entries_[kPokerBackId] = CardConfig::create(entry::ImageName::IMG_PK_BC, 0, 0);
}

CardConfig* CardTable::find(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.get();
}
