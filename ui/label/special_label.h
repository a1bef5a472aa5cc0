#pragma once

#include <string>
#include <vector>

#include "engine/base/retain_vector.h"
#include "engine/scene/node.h"

// A row of text and image parts laid out left to right: each visible part follows the one
// before it at `padding` (also after a hidden first part), centred on half the tallest part's
// height. The layout runs when the size is asked for or before drawing, after any change.
class SpecialLabel : public engine::Node {
 public:
  static SpecialLabel* create();
  bool init() override;

  // A TTF label of the text in the font and size, tinted with 0xRRGGBB.
  void addString(const std::string& text, const std::string& font, int colour, float size);
  // A sprite of the cached sprite frame of that name, else of the file, scaled; nothing when
  // neither exists.
  void addSprite(const std::string& image, float scale);
  // An empty part of (width, scalef(10)).
  void addSpace(float width);
  // Part `index`'s text and, unless colour is 1, its colour; nothing when that part is not text.
  void setString(const std::string& text, int index, int colour);
  // Shows or hides a part, laying out again.
  void setPartVisible(int index, bool visible);

  virtual float getPadding() const { return padding_; }
  // Does not lay out again by itself.
  virtual void setPadding(float padding) { padding_ = padding; }

  const std::vector<engine::Node*>& getParts() const { return parts_.raw(); }
  engine::Node* getPart(int index) const;
  void removeAllParts();
  // Appends any node as a part.
  void addPart(engine::Node* part);
  void setLayoutDirty() { layoutDirty_ = true; }

  const engine::Size& getContentSize() const override;
  void visit(engine::RenderContext& context, const engine::AffineTransform& parentToWorld) override;
  const char* kindName() const override { return "SpecialLabel"; }

 private:
  void layout() const;

  // Children as well; held here too, so a part taken out of the tree stays valid.
  engine::RetainVector<engine::Node> parts_;
  float padding_ = 0;
  mutable bool layoutDirty_ = true;
  mutable engine::Size measured_;
};
