/*
 * Expands placeholders in a single pass over the pattern. Inserted text is never scanned again, so
 * a "%d" inside an argument stays literal.
 */
#include "core/config/format_string.h"

#include "core/config/language.h"

std::string formatTemplate(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(pattern.size());
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The '\0' stands in at the end, so a final lone "%" is copied.
    char kind = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (pattern[i] != '%' || (kind != 's' && kind != 'd' && kind != 'x')) {
      out += pattern[i];
      continue;
    }
    ++i;
    // Taken before its kind is checked: "%d of %s" with "a" and "b" gives "%d of b".
    const FormatArg* arg = next < args.size() ? &args[next++] : nullptr;
    if (kind == 's' && arg && arg->text()) {
      out += *arg->text();
    } else if (kind == 'd' && arg && arg->integer()) {
      out += std::to_string(*arg->integer());
    } else if (kind == 'x' && arg && arg->textId()) {
      out += entry::getString(arg->textId()->id, false);
    } else {
      out += '%';
      out += kind;
    }
  }
  return out;
}

std::string formatText(int textId, std::span<const FormatArg> args) {
  return formatTemplate(entry::getString(textId, false), args);
}
