#pragma once

#include <string>
#include <vector>

#include "table/cards/rules/condition.h"

class Card;

// The per-turn texts of a hand and the check of a selection against the turn's condition (the
// grammar is in rules/condition.h). The check reads each card's table entry: keys v and v2 of
// its config, 0 and 0 for a card without one.
class CardValidator {
 public:
  virtual ~CardValidator() = default;

  virtual const std::string& getCondition() const { return condition_; }
  // Parses the condition once; what is malformed in it is traced, one line each.
  virtual void setCondition(const std::string& condition);
  virtual int getLen() const { return len_; }
  virtual void setLen(int len) { len_ = len; }
  virtual const std::string& getHelp() const { return help_; }
  virtual void setHelp(const std::string& help) { help_ = help; }
  virtual const std::string& getSort() const { return sort_; }
  virtual void setSort(const std::string& sort) { sort_ = sort; }
  virtual const std::string& getChoice() const { return choice_; }
  virtual void setChoice(const std::string& choice) { choice_ = choice; }

  // The sorted keys that make the play, or an empty list when it is refused (an empty selection
  // always is).
  std::vector<int> checkCondition(const std::vector<Card*>& cards) const;

  // Appends the v keys (useV) or v2 keys of the cards' entries, cards taken from the last to
  // the first, and sorts what it appended. The slice form reads cards [start, start + count)
  // clipped to the list.
  static void getKeys(bool useV, const std::vector<Card*>& cards, std::vector<int>& out);
  static void getKeys(bool useV, const std::vector<Card*>& cards, int start, int count,
                      std::vector<int>& out);
  static void insertionSort(std::vector<int>& keys, int start, int count);
  // True when a card's entry has both keys equal to id.
  static bool findCard(const std::vector<Card*>& cards, int id);

 private:
  std::string condition_;
  rules::Condition parsed_ = rules::parseCondition("");
  int len_ = 0;
  std::string help_;
  std::string sort_;
  std::string choice_;
};
