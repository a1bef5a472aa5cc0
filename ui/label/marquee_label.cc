/*
 * Attaches a scrolling motion to a label as a child node and feeds it from the label's own draw.
 * Each visit of the driver checks for a changed text, advances the Marquee one frame and hands the
 * resulting slice to the label as its text window. The driver is found again by its name, so
 * setup, stop and lookup share no other state.
 */
#include "ui/label/marquee_label.h"

#include <limits>
#include <string>

#include "engine/base/object.h"

namespace {

constexpr const char* kDriverName = "marquee";

class MarqueeDriver : public engine::Node {
 public:
  using engine::Node::init;
  bool init(float window, float step, MarqueeListener* listener, const std::string& text) {
    marquee_ = Marquee(window, step, listener != nullptr);
    listener_ = listener;
    // With the current text stored, the first visit sees no change and the motion starts at offset
    // 0 instead of reset's entry position.
    text_ = text;
    return true;
  }

  const Marquee& marquee() const { return marquee_; }

  void visit(engine::RenderContext& context,
             const engine::AffineTransform& parentToWorld) override {
    if (auto* label = dynamic_cast<engine::Label*>(getParent())) run(label);
    Node::visit(context, parentToWorld);
  }

  const char* kindName() const override { return "Marquee"; }

 private:
  void restartOnNewText(engine::Label* label) {
    if (label->getString() == text_) return;
    text_ = label->getString();
    marquee_.reset();
  }

  void run(engine::Label* label) {
    restartOnNewText(label);
    if (text_.empty()) {
      label->clearTextWindow();
      return;
    }
    if (marquee_.advance(label->getTextWidth()) && listener_) {
      // The listener may set a new text, stop the marquee or drop the label.
      engine::Ref<engine::Label> keepLabel(label);
      engine::Ref<engine::Node> keepSelf(this);
      listener_->onFinish();
      // A listener that stopped the marquee or set it up again has detached this driver, so the
      // window is no longer its to set.
      if (getParent() != label) return;
      restartOnNewText(label);
    }
    Marquee::Slice slice = marquee_.slice(label->getTextWidth());
    label->setTextWindow(slice.sourceX, slice.width, slice.drawX);
  }

  Marquee marquee_{0, 0, false};
  MarqueeListener* listener_ = nullptr;
  std::string text_;
};

MarqueeDriver* driverOf(const engine::Label* label) {
  if (!label) return nullptr;
  return dynamic_cast<MarqueeDriver*>(label->getChildByName(kDriverName));
}

}  // namespace

void setupMarquee(engine::Label* label, float window, float step, MarqueeListener* listener) {
  if (!label) return;
  // A second setup replaces the first driver, so that the name finds one driver at most.
  stopMarquee(label);
  auto* driver =
      engine::createAutoreleased<MarqueeDriver>(window, step, listener, label->getString());
  label->addChild(driver, std::numeric_limits<int>::min(), kDriverName);
}

void stopMarquee(engine::Label* label) {
  if (MarqueeDriver* driver = driverOf(label)) {
    driver->removeFromParent();
    label->clearTextWindow();
  }
}

const Marquee* getMarquee(const engine::Label* label) {
  MarqueeDriver* driver = driverOf(label);
  return driver ? &driver->marquee() : nullptr;
}
