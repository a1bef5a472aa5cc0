/*
 * Holds a parsed language file and the text array currently in use. setFile comes first, then
 * select with apply set; until then look-ups give empty text.
 */
#include "core/config/language_table.h"

#include "core/json/obj.h"
#include "engine/text/utf.h"

LanguageTable::LanguageTable() = default;
LanguageTable::~LanguageTable() = default;

void LanguageTable::setFile(Obj* file) {
  file_ = file && file->getType() == Obj::ObjType::Map ? file : nullptr;
  // The old file's texts are dropped with it, while the letter tables stay as they are.
  texts_.reset();
  index_ = 0;
  name_.clear();
}

int LanguageTable::defaultIndex() const {
  return file_ ? file_->getInt("version", 0) : 0;
}

int LanguageTable::languageCount() const {
  Obj* order = file_ ? file_->at("order") : nullptr;
  return order && order->getType() == Obj::ObjType::Array ? order->size() : 0;
}

bool LanguageTable::select(int index, bool apply) {
  int count = languageCount();
  if (count == 0) return false;
  index %= count;
  // The remainder keeps the sign of index: with 3 names, -1 stays -1 and becomes 2, the last one.
  if (index < 0) index += count;
  index_ = index;
  name_ = file_->at("order")->getString(index);
  if (apply) {
    Obj* texts = file_->at(name_);
    // Without a matching array the previous texts stay in use, although index_ and name_ have
    // already moved on.
    if (texts && texts->getType() == Obj::ObjType::Array) texts_ = texts;
  }
  return true;
}

int LanguageTable::textCount() const {
  return texts_ ? texts_->size() : 0;
}

std::string LanguageTable::text(int id) const {
  Obj* entry = texts_ ? texts_->at(id) : nullptr;
  return entry && entry->getType() == Obj::ObjType::String ? entry->getString() : std::string();
}

void LanguageTable::setLetters(std::string_view lower, std::string_view upper) {
  lower_ = text::utf8ToUtf16(lower);
  upper_ = text::utf8ToUtf16(upper);
}
