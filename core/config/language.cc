/*
 * Forwards text look-ups and case conversion to the current SuperManager, and still gives a
 * defined result when there is none: empty text, or ASCII-only conversion.
 */
#include "core/config/language.h"

#include "core/config/case_convert.h"
#include "core/manager/super_manager.h"

namespace entry {

std::string getString(int id, bool upper) {
  SuperManager* manager = SuperManager::getInstance();
  return manager ? manager->getLocalString(id, upper) : std::string();
}

std::string convertToUpper(std::string_view text) {
  SuperManager* manager = SuperManager::getInstance();
  return manager ? convertCase(text, manager->getLangLower(), manager->getLangUpper(),
                               LetterCase::Upper)
                 : convertCase(text, {}, {}, LetterCase::Upper);
}

std::string convertToLower(std::string_view text) {
  SuperManager* manager = SuperManager::getInstance();
  // The same two tables as in convertToUpper, passed the other way round, since the first is
  // searched and the second supplies the replacement.
  return manager ? convertCase(text, manager->getLangUpper(), manager->getLangLower(),
                               LetterCase::Lower)
                 : convertCase(text, {}, {}, LetterCase::Lower);
}

}  // namespace entry
