/*
 * Collects a title, a column of nodes, buttons and an optional check box, and places them all in
 * one pass. The setters only store values and mark the layout dirty; getPreferSize then fills a
 * ColumnSpec, has layoutColumn do the arithmetic and moves the nodes to the result. The set-up
 * methods are built from the same public setters, so their choices can be changed afterwards.
 */
#include "ui/dialog/popup.h"

#include <algorithm>

#include "core/config/language.h"
#include "core/entry/scale.h"
#include "engine/base/director.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"
#include "ui/builders/visible_area.h"
#include "ui/buttons/selectable_button.h"
#include "ui/dialog/column_layout.h"

namespace {

namespace img = entry::ImageName;

// The y that puts the node's vertical centre on `centre`.
float centredY(const engine::Node* node, float centre) {
  float height = node->getBoundingBox().size.height;
  // A node 40 high with its anchor at the bottom goes to centre - 20, and one anchored in the
  // middle goes to the centre itself.
  return centre + (node->getAnchorPoint().y - 0.5f) * height;
}

}  // namespace

Popup* Popup::create() {
  return engine::createAutoreleased<Popup>();
}

bool Popup::init() {
  if (!PopupContainer::init()) return false;
  topPadding_ = itemGap_ = bottomPadding_ = entry::scalef(15);
  width_ = entry::scalef(680);
  textWidth_ = width_ - entry::scalef(100);
  // The qualified call matters: the plain name would reach this class's override and return the
  // member being set.
  ownButtonWidth_ = PopupContainer::getButtonWidth();
  title_ = addLabel(getContent(), engine::Vec2(), engine::Vec2(0.5f, 0.5f), "", kTitleFont,
                    kTextColour, entry::scalef(35));
  setLight(true);
  setDot(true);
  setContentBackground(img::IMG_THONGBAO_BG_CONTENT);
  return true;
}

void Popup::setTitle(const std::string& title) {
  title_->setString(title);
  markLayoutDirty();
}

void Popup::setContentBackground(const std::string& image) {
  if (image.empty()) {
    // The pointer is cleared along with the node because getPreferSize tests it before use.
    if (contentBackground_) contentBackground_->removeFromParent();
    contentBackground_ = nullptr;
  } else {
    if (!contentBackground_) {
      contentBackground_ = engine::NineSliceSprite::create();
      getContent()->addChild(contentBackground_, -2);
    }
    setScale9Image(contentBackground_, image);
  }
  markLayoutDirty();
}

void Popup::addContent(engine::Node* node, float x) {
  if (!node) return;
  // The list takes its reference before anything else touches the node. A node added twice gets
  // two slots and ends up in the later one.
  items_.emplace_back(node);
  addTouch(node, 0);
  // A node that already has a parent stays there, so its x and its later y count in that parent's
  // space.
  if (!node->getParent()) getContent()->addChild(node);
  node->setPositionX(x);
  markLayoutDirty();
}

void Popup::setText(const std::string& text) {
  if (!message_) {
    // Created without a parent so that addContent attaches it to the content. At the starting
    // width and scale 1 it wraps at 680 - 100 - 30 = 550.
    message_ = addLabel(nullptr, engine::Vec2(), engine::Vec2(0.5f, 0.5f), text, kTextFont,
                        kTextColour, entry::scalef(30));
    message_->setDimensions(engine::Size(textWidth_ - entry::scalef(30), 0));
    message_->setAlignment(engine::TextHAlignment::kCenter, engine::TextVAlignment::kCenter);
    addContent(message_, 0);
  } else {
    message_->setString(text);
  }
  markLayoutDirty();
}

void Popup::clearContent() {
  std::vector<engine::Ref<engine::Node>> old;
  // The swap empties the column at once, while the local list keeps the nodes alive until they are
  // detached.
  old.swap(items_);
  for (const auto& item : old) {
    removeTouch(item.get());
    item->removeFromParent();
  }
  // The label may be gone now; a null pointer makes the next setText create a new one.
  message_ = nullptr;
  markLayoutDirty();
}

void Popup::setPaddings(float top, float gap, float bottom) {
  topPadding_ = top;
  itemGap_ = gap;
  bottomPadding_ = bottom;
  markLayoutDirty();
}

void Popup::setWidth(float width) {
  width_ = width;
  textWidth_ = width_ - entry::scalef(100);
  // The message has to wrap again at the new width, which can change its height and so the
  // frame's.
  if (message_) message_->setDimensions(engine::Size(textWidth_ - entry::scalef(30), 0));
  markLayoutDirty();
}

void Popup::setExtraSpace(float top, float bottom) {
  extraTop_ = top;
  extraBottom_ = bottom;
  markLayoutDirty();
}

// More than a query: it also moves the title, background, items and check box to match the size it
// returns.
engine::Size Popup::getPreferSize() {
  ColumnSpec spec;
  spec.width = width_;
  spec.topPadding = topPadding_;
  spec.itemGap = itemGap_;
  spec.bottomPadding = bottomPadding_;
  spec.extraTop = extraTop_;
  spec.extraBottom = extraBottom_;
  spec.hasTitle = !title_->getString().empty();
  spec.hasButtons = !getButtons().empty();
  spec.buttonsLow = getButtonsLow();
  std::vector<engine::Node*> visible;
  for (const auto& item : items_) {
    // Hidden items take neither height nor gap. Skipping them in both lists keeps visible[i]
    // matched to itemCentres[i] below.
    if (!item->isVisible()) continue;
    visible.push_back(item.get());
    spec.itemHeights.push_back(item->getBoundingBox().size.height);
  }
  ColumnLayout layout = layoutColumn(spec);

  contentHeight_ = layout.contentHeight;
  contentCentreY_ = layout.contentCentreY;
  title_->setPositionY(layout.titleY);
  if (contentBackground_) {
    contentBackground_->setPreferredSize(
        engine::Size(textWidth_, contentHeight_ + entry::scalef(4)));
    contentBackground_->setPosition(0, contentCentreY_);
  }
  for (size_t i = 0; i < visible.size(); ++i) {
    visible[i]->setPositionY(centredY(visible[i], layout.itemCentres[i]));
  }
  if (checkBox_) {
    // Longer labels push the box further left to keep the pair centred: a label 160 wide gives
    // -(20 + 160) / 2 = -90.
    checkBox_->setPosition(-(entry::scalef(20) + checkLabel_->getContentSize().width) / 2,
                           layout.checkBoxY);
  }
  return layout.frame;
}

void Popup::showAt(const engine::Vec2& point) {
  setAnimateContent(false);
  setContentSize(engine::Size());
  show();
  // A refused show leaves the position and content as they were.
  if (!isShowing()) return;
  setPosition(point);
  // Lays the dialog out now, because the frame size is read just below.
  updateContent();
  engine::Director& director = engine::Director::getInstance();
  engine::Vec2 origin = director.getVisibleOrigin();
  engine::Size visible = director.getVisibleSize();
  // The backdrop was placed for the old position; it covers the visible area from the new one.
  getDimmer()->setPosition(visibleCentre() - point);
  const engine::Size& frame = getFrameSize();
  float rightEdge = origin.x + visible.width;
  // For a right edge of 1000, a frame 680 wide and a point at 900, x is 1000 - 340 - 15 - 900 =
  // -255, which ends the frame at 985. Further left the result is positive and min keeps 0,
  // centring the frame on the point. The y puts the frame's bottom 8 scaled units below the point.
  getContent()->setPosition(
      std::min(0.0f, rightEdge - frame.width / 2 - entry::scalef(15) - point.x),
      frame.height / 2 - entry::scalef(8));
}

void Popup::setupConfirm(const std::string& text, ConfirmHandler handler, const std::string& okText,
                         const std::string& title, const std::string& cancelText, int okCode,
                         int cancelCode, bool closable, const std::string& okImage,
                         const std::string& cancelImage) {
  setPaddings(entry::scalef(30), 0, entry::scalef(30));
  addButton(cancelImage, cancelText.empty() ? entry::getString(dialog::kCancelText) : cancelText,
            cancelCode, -1);
  addButton(okImage, okText, okCode, -1);
  setTitle(title);
  setCanBack(closable);
  setCanDismiss(closable);
  setText(text);
  setConfirmHandler(std::move(handler));
  // In layoutColumn a title takes 90 + 85 = 175 scaled units with the low row, and no title takes
  // 45 + 140 = 185 with the high one.
  setButtonsLow(!title.empty());
}

void Popup::setupChecked(const std::string& text, ConfirmHandler handler,
                         const std::string& checkText, const std::string& settingKey,
                         bool defaultValue) {
  setPaddings(entry::scalef(40), 0, entry::scalef(40));
  // Makes room under the column for the check box, which layoutColumn centres 35 scaled units
  // below the content.
  if (!checkText.empty()) setExtraSpace(0, entry::scalef(50));
  // Read before the handler is moved away further down, after which its state could no longer be
  // relied on.
  bool asks = static_cast<bool>(handler);
  if (asks) {
    addButton(img::IMG_BT1, entry::getString(dialog::kCancelText), dialog::kCancelCode, -1);
    addButton(img::IMG_BT3, entry::getString(dialog::kOkText), dialog::kOkCode, -1);
  }
  setTitle(entry::getString(asks ? dialog::kConfirmTitle : dialog::kNoticeTitle));
  setCanBack(true);
  setCanDismiss(true);
  setText(text);
  setConfirmHandler(std::move(handler));
  if (checkText.empty()) return;
  SelectableButton* box = addCheckBox(checkText);
  // The key is kept in a member because the click handler below runs long after the argument is
  // gone.
  settingKey_ = settingKey;
  box->setSelected(engine::SettingsStore::getInstance().getBool(settingKey_, defaultValue));
  // The setting is written on each tap, whichever button closes the dialog later.
  box->setOnClick([this, box] {
    box->setSelected(!box->isSelected());
    engine::SettingsStore::getInstance().setBool(settingKey_, box->isSelected());
  });
}

SelectableButton* Popup::addCheckBox(const std::string& text) {
  // A second call only changes the text, so a dialog has at most one check box. Box and label are
  // created together, which is why testing the box is enough elsewhere.
  if (checkBox_) {
    checkLabel_->setString(text);
  } else {
    checkBox_ = SelectableButton::create(img::IMG_TICK, img::IMG_TICK_OK, false);
    checkLabel_ = addLabel(checkBox_, engine::Vec2(entry::scalef(56), entry::scalef(20)),
                           engine::Vec2(0, 0.5f), text, kCheckFont, kTextColour, entry::scalef(30));
    // It joins the content but not the column's items, so clearContent leaves it in place and its
    // height is not counted.
    getContent()->addChild(checkBox_, 0);
    addTouch(checkBox_, 0);
  }
  // Padding on the right by the label's width stretches the box over its text, and has to follow
  // each change of text.
  checkBox_->setPadding(0, 0, checkLabel_->getContentSize().width, 0);
  markLayoutDirty();
  return checkBox_;
}
