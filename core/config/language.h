#pragma once

#include <string>
#include <string_view>

// Text lookup and case conversion through the manager's current language.
namespace entry {

// The text of id in the current language; "" for an id outside the table or with no manager.
std::string getString(int id, bool upper = false);

// Case conversion with the language file's letter tables (ASCII only when none are loaded).
std::string convertToUpper(std::string_view text);
std::string convertToLower(std::string_view text);

}  // namespace entry
