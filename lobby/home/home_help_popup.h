#pragma once

#include <string>

#include "ui/dialog/popup.h"

class NodeButton;

// The home screen's help: the FAQ page and the hotline, each a large button with two lines
// under it. The screen builds it once and shows it again on every tap of its help icon.
class HomeHelpPopup : public Popup {
 public:
  static constexpr int kTitleText = 28;
  static constexpr int kFaqText = 29;
  static constexpr int kFaqTitleText = 287;
  static constexpr int kFaqCode = 1;
  static constexpr const char* kHelpKey = "help";

  static HomeHelpPopup* create();
  bool init() override;

  NodeButton* getFaqButton() const { return faq_; }
  NodeButton* getHotlineButton() const { return hotline_; }
  engine::Node* getPanel() const { return panel_; }

  const char* kindName() const override { return "HomeHelpPopup"; }

 private:
  NodeButton* addChoice(float x, const std::string& icon, int code, const std::string& caption,
                        const std::string& value);

  engine::Node* panel_ = nullptr;  // children, owned by the tree
  NodeButton* faq_ = nullptr;
  NodeButton* hotline_ = nullptr;
};
