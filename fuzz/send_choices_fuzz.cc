// The send-card choice text of a turn ("name:ids:key-..."). The first byte picks the card key
// (0 lists every entry), the rest is the text. Any bytes give entries taken whole from the text,
// each with at least one card and never more than the entries for every key, and a skipped count.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "table/options/option_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int key = data[0] % 16;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  int skipped = -1;
  const auto choices = option_rules::sendChoices(text, key, skipped);
  if (skipped < 0) std::abort();
  for (const auto& choice : choices) {
    if (choice.cards.empty() || text.find(choice.entry) == std::string::npos) std::abort();
  }
  int everyKey = -1;
  if (option_rules::sendChoices(text, 0, everyKey).size() < choices.size()) std::abort();
  return 0;
}
