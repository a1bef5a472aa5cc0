#pragma once

#include "ui/label/special_label.h"

// A row of digit images (built by FontManager): the digits overlap slightly (padding
// scalef(-2)), the opacity cascades to them and the anchor is the centre.
class MoneyFont : public SpecialLabel {
 public:
  static MoneyFont* create();
  bool init() override;
  const char* kindName() const override { return "MoneyFont"; }
};
