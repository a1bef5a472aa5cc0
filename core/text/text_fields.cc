/*
 * Splits delimited text into fields and checks the form of user names, byte by byte and without
 * shared state.
 */
#include "core/text/text_fields.h"

std::vector<std::string> splitString(std::string_view text, char delimiter) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(delimiter, start);
    if (end == std::string_view::npos) end = text.size();
    fields.emplace_back(text.substr(start, end - start));
    // After a final delimiter start equals text.size(), so the loop ends with no empty field: "a,"
    // stops at 2.
    start = end + 1;
  }
  return fields;
}

bool validUsername(std::string_view name, bool allowMail) {
  if (name.size() < 5 || name.size() > 32) return false;
  for (char c : name) {
    bool plain =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool mail = allowMail && (c == '.' || c == '@');
    if (!plain && !mail) return false;
  }
  return true;
}
