/*
 * Builds the help dialog and answers its FAQ button. init prepares the popup, adds a panel and has
 * addChoice place two columns on it, each a button with a caption and a value. Each button carries
 * a code, which the confirm handler uses to tell the FAQ from the rest.
 */
#include "lobby/home/home_help_popup.h"

#include "core/config/language.h"
#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "engine/base/object.h"
#include "engine/scene/nine_slice_sprite.h"
#include "lobby/home/home_images.h"
#include "screens/shared/json_routing.h"
#include "screens/shared/shared_events.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"
#include "ui/buttons/node_button.h"
#include "ui/touch/touch_control.h"

namespace {

namespace img = entry::ImageName;

constexpr const char* kFont = "fonts/RobotoSlab-Regular.ttf";
constexpr float kPanelWidth = 500;
constexpr float kPanelHeight = 380;
constexpr float kChoiceSize = 200;
// Heights grow upwards, so the caption at 85 and the value at 45 come below the button at 225.
// These are design units, scaled where they are used.
constexpr float kChoiceY = 225;
constexpr float kCaptionY = 85;
constexpr float kValueY = 45;
constexpr float kTextSize = 30;
constexpr int kCaptionColour = 0xFFFFCC;
constexpr int kValueColour = 0xFFFC00;

}  // namespace

HomeHelpPopup* HomeHelpPopup::create() {
  return engine::createAutoreleased<HomeHelpPopup>();
}

bool HomeHelpPopup::init() {
  if (!Popup::init()) return false;
  setTitle(entry::getString(kTitleText));
  setClose(true);
  setCanBack(true);
  setCanDismiss(true);
  auto* panel = TouchControl::create();
  panel->setIgnoreAnchorPointForPosition(false);
  panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  panel->setContentSize(engine::Size(entry::scalef(kPanelWidth), entry::scalef(kPanelHeight)));
  // addChoice puts its nodes on panel_, so this must be set before the first choice is added.
  panel_ = panel;
  addContent(panel_, 0);

  GameManager* manager = GameManager::getInstance();
  // The columns at 90 and 410 lie 160 to either side of the middle of the 500-wide panel. The
  // hotline shown is read once, here, and is empty without a manager.
  faq_ = addChoice(90, img::IMG_HOME_ICON_TROGIUP1, kFaqCode, entry::getString(kFaqText), "FAQ");
  hotline_ = addChoice(410, img::IMG_HOME_ICON_TROGIUP2, shared_events::kHotline, "Hotline",
                       manager ? manager->getHotLine() : "");
  // The FAQ is this dialog's own; the hotline goes on to the screen's shared handler.
  setConfirmHandler([](int code, ITouchable*, BasePopup*) {
    if (code != kFaqCode) return false;
    GameManager* game = GameManager::getInstance();
    const std::string link = game ? game->getServerData(kHelpKey) : "";
    // The link is looked up at each tap. Without a manager or a link no page opens, but the tap
    // still counts as handled.
    if (!link.empty()) json_routing::openWebPage(entry::getString(kFaqTitleText, true), link, "");
    return true;
  });
  return true;
}

// x is an unscaled design position shared by the button and both labels, which keeps the column
// aligned.
NodeButton* HomeHelpPopup::addChoice(float x, const std::string& icon, int code,
                                     const std::string& caption, const std::string& value) {
  // The cast holds because init stores a TouchControl in panel_.
  auto* panel = static_cast<TouchControl*>(panel_);
  NodeButton* button = NodeButton::create();
  const engine::Size size(entry::scalef(kChoiceSize), entry::scalef(kChoiceSize));
  button->setContentSize(size);
  button->setPosition(entry::scalef(x), entry::scalef(kChoiceY));
  engine::NineSliceSprite* back = engine::NineSliceSprite::create();
  setScale9Image(back, img::IMG_NAPTIEN_BG1);
  back->setPreferredSize(size);
  // size is already scaled, and the background and icon are placed in the button's own
  // coordinates, so its half is the middle without another scalef.
  back->setPosition(size.width / 2, size.height / 2);
  button->addChild(back);
  addSprite(button, icon, engine::Vec2(size.width / 2, size.height / 2));
  button->setOnClick(this, code);
  panel->addTouchAndChild(button, 0);
  const engine::Vec2 middle(0.5f, 0.5f);
  addLabel(panel, engine::Vec2(entry::scalef(x), entry::scalef(kCaptionY)), middle, caption, kFont,
           kCaptionColour, entry::scalef(kTextSize));
  addLabel(panel, engine::Vec2(entry::scalef(x), entry::scalef(kValueY)), middle, value, kFont,
           kValueColour, entry::scalef(kTextSize));
  return button;
}
