#pragma once

#include <string>
#include <string_view>

#include "engine/base/object.h"

class Obj;

// The language file in memory: the names in "order", one array of texts per language (position
// = text id), the default index "version", and the letter tables for case conversion.
class LanguageTable {
 public:
  LanguageTable();
  ~LanguageTable();
  LanguageTable(const LanguageTable&) = delete;
  LanguageTable& operator=(const LanguageTable&) = delete;

  // Keeps the loaded file (a map; anything else leaves the table empty). The current language
  // stays unselected until select().
  void setFile(Obj* file);
  bool loaded() const { return static_cast<bool>(file_); }

  // The file's "version" member, 0 when absent.
  int defaultIndex() const;
  // Names in "order".
  int languageCount() const;

  // Takes index modulo the number of names (a negative index counts from the end) and keeps it
  // with its name; when apply is true and the file has a text array of that name, it becomes
  // the current text table. With no names nothing changes and it returns false.
  bool select(int index, bool apply);
  int index() const { return index_; }
  const std::string& name() const { return name_; }

  // Texts of the current language; "" for an id outside the table.
  int textCount() const;
  std::string text(int id) const;

  // The lower- and upper-case letters beyond ASCII, at matching positions (UTF-8 in).
  void setLetters(std::string_view lower, std::string_view upper);
  const std::u16string& lower() const { return lower_; }
  const std::u16string& upper() const { return upper_; }

 private:
  engine::Ref<Obj> file_;
  engine::Ref<Obj> texts_;
  int index_ = 0;
  std::string name_;
  std::u16string lower_;
  std::u16string upper_;
};
