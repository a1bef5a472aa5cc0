/*
 * Adds a selected state to the sprite button, independent of the pressed and enabled states, which
 * touch handling does not change.
 */
#pragma once

#include <string>

#include "ui/buttons/base_button.h"

// A sprite button with a normal and a selected image (a toggle or a tab).
class SelectableButton : public BaseButton {
 public:
  static SelectableButton* create(const std::string& normal, const std::string& selected,
                                  bool isFrameName);
  using BaseButton::init;
  bool init(const std::string& normal, const std::string& selected, bool isFrameName);

  virtual engine::Object* getNormalFrame() const { return normal_.get(); }
  // Only stores the image; the sprite shows it at the next setSelected(false).
  virtual void setNormalFrame(engine::Object* image) { normal_ = image; }
  virtual engine::Object* getSelectedFrame() const { return selectedImage_.get(); }
  virtual void setSelectedFrame(engine::Object* image) { selectedImage_ = image; }

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

 private:
  // Retained, so the image not on display stays alive for the next switch.
  engine::Ref<engine::Object> normal_, selectedImage_;
  bool selected_ = false;
};
