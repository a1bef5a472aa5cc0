/*
 * Builds the invitation popup, fills it from a packet and turns its taps into a setting change or
 * a join. The nodes are made once in init with empty texts; each show then writes the new
 * invitation into them, keeps its packet and starts a tagged wait that hides the popup. Taps
 * arrive in globalClick, which tells them apart by code. Accepting reads the kept packet and not
 * the labels, so show must have run first. The functions in the invite namespace hold the parts
 * that need no popup: the texts, the join request and the registration.
 */
#include "lobby/invite/invite_popup.h"

#include <string>

#include "core/app/screen_registry.h"
#include "core/config/config_type.h"
#include "core/config/format_string.h"
#include "core/config/language.h"
#include "core/entry/image_name.h"
#include "core/entry/scale.h"
#include "core/manager/game_manager.h"
#include "core/manager/super_manager.h"
#include "core/text/money_format.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "lobby/games/game_ids.h"
#include "lobby/home/home_images.h"
#include "lobby/invite/invite_images.h"
#include "screens/game/game_screen.h"
#include "screens/registry/popup_registry.h"
#include "ui/builders/node_builders.h"
#include "ui/builders/panels.h"
#include "ui/buttons/selectable_button.h"
#include "ui/dialog/dialog_images.h"
#include "ui/label/marquee_label.h"
#include "ui/picture/avatar.h"

namespace {

constexpr const char* kBold = "fonts/RobotoSlab-Bold.ttf";
constexpr const char* kLight = "fonts/RobotoSlab-Light.ttf";
constexpr int kPale = 0xFFFFCC;
constexpr int kGoldColour = 0xFFFC00;
// Distance of each player panel from the centre in design units; the left panel uses the negative
// value.
constexpr float kPanelX = 240;
// Room for a name in design units, just inside the 200-wide panel that addPanel makes.
constexpr float kNameWidth = 195;
constexpr float kMarqueeStep = 1.5f;
constexpr int kStakeDigits = 5;
constexpr int kGoldDigits = 9;

float s(float value) {
  return entry::scalef(value);
}

}  // namespace

InvitePopup* InvitePopup::create() {
  return engine::createAutoreleased<InvitePopup>();
}

bool InvitePopup::init() {
  if (!PopupContainer::init()) return false;
  using namespace entry::ImageName;
  engine::Node* content = getContent();
  setClose(true);
  engine::NineSliceSprite* back =
      createDimPanel(engine::Size(s(750), s(345)), 255, IMG_THONGBAO_BG_CONTENT);
  content->addChild(back);
  // getPreferSize is already scaled, so only the 55 goes through s(): 545 / 2 - 55 puts the title
  // 217.5 design units above the centre.
  title_ = addLabel(content, engine::Vec2(0, getPreferSize().height / 2 - s(55)),
                    engine::Vec2(0.5f, 0.5f), "", kBold, 0xFFF8AC, s(35));

  box_ = SelectableButton::create(IMG_TICK, IMG_TICK_OK, false);
  box_->setPosition(engine::Vec2(s(-160), s(-125)));
  addLabel(box_, engine::Vec2(s(56), s(20)), engine::Vec2(0, 0.5f), entry::getString(kBoxText),
           kLight, kPale, s(28));
  box_->setPadding(0, 0, s(280), 0);
  content->addChild(box_);
  addTouch(box_, 0);
  // The box reports to globalClick with this code, which flips the setting and leaves the popup
  // open.
  box_->setOnClick(this, kBoxCode);

  // Panel 0 on the left is the local player, panel 1 on the right the inviter; fillPanel relies on
  // the same pairing.
  addPanel(0, -kPanelX);
  addPanel(1, kPanelX);
  addSprite(content, IMG_THONGBAO_MOICHOI_ICON, engine::Vec2(0, s(105)));
  addSprite(content, IMG_THONGBAO_BG_TIENCUOC, engine::Vec2(0, s(25)));
  addLabel(content, engine::Vec2(0, s(38)), engine::Vec2(0.5f, 0.5f), entry::getString(kInviteText),
           kLight, kPale, s(22));
  addLabel(content, engine::Vec2(0, s(-30)), engine::Vec2(0.5f, 0.5f), entry::getString(kStakeText),
           kLight, kPale, s(25));
  seats_ = addLabel(content, engine::Vec2(0, s(-65)), engine::Vec2(0.5f, 0.5f), "", kBold,
                    kGoldColour, s(25));
  stake_ = addLabel(content, engine::Vec2(0, s(11)), engine::Vec2(0.5f, 0.5f), "", kBold,
                    kGoldColour, s(28));
  // A child of the stake label, so it moves and hides with it.
  addSprite(stake_, IMG_GOLD, engine::Vec2());

  addButton(IMG_BT1, entry::getString(kRefuseText, true), kCancelCode, 0);
  addButton(IMG_BT3, entry::getString(kAcceptText, true), kAcceptCode, 1);
  setLight(true);
  setDot(true);
  return true;
}

// Takes x in design units and scales it here. The index must be 0 or 1, as it picks the slot in
// the avatar, name and gold arrays.
void InvitePopup::addPanel(int index, float x) {
  using namespace entry::ImageName;
  engine::Node* content = getContent();
  engine::NineSliceSprite* panel =
      createDimPanel(engine::Size(s(200), s(215)), 255, IMG_NAPTIEN_BG1);
  panel->setPosition(engine::Vec2(s(x), s(33)));
  content->addChild(panel);
  avatars_[index] = Avatar::create(s(120), IMG_GAME_BG_AVATA_NOMAL_BONGDOI, 0);
  avatars_[index]->setPosition(s(x), s(65));
  content->addChild(avatars_[index]);
  names_[index] = addLabel(content, engine::Vec2(s(x), s(-15)), engine::Vec2(0.5f, 0.5f), "",
                           kLight, kPale, s(28));
  golds_[index] = addLabel(content, engine::Vec2(s(x), s(-50)), engine::Vec2(0.5f, 0.5f), "",
                           kLight, kGoldColour, s(28));
}

void InvitePopup::fillPanel(int index, const std::string& name, const std::string& gold,
                            Packet* picture) {
  avatars_[index]->download(picture, entry::ImageName::IMG_HOME_BG_AVATA_COLOR);
  engine::Label* label = names_[index];
  // Set before the width is measured below, because the choice between centring and scrolling
  // depends on the new text.
  label->setString(name);
  // Has to match the x that init gave addPanel for this index, since the name is positioned afresh
  // on each fill.
  const float x = index == 0 ? -kPanelX : kPanelX;
  // A name wider than the panel starts at its left edge; a shorter one is centred.
  if (label->getContentSize().width < s(kNameWidth)) {
    // The label is reused, so a long name from an earlier invitation may still be scrolling here.
    stopMarquee(label);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(engine::Vec2(s(x), s(-15)));
  } else {
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    // For the right panel this is 240 - 97.5 = 142.5 design units, so the 195-wide window ends at
    // 337.5, centred on the panel.
    label->setPosition(engine::Vec2(s(x) - s(kNameWidth) / 2, s(-15)));
    setupMarquee(label, s(kNameWidth), s(kMarqueeStep), nullptr);
  }
  golds_[index]->setString(gold);
}

engine::Size InvitePopup::getPreferSize() {
  return engine::Size(s(830), s(545));
}

bool InvitePopup::show(Packet* invite) {
  // Checked before anything is changed, so a missing packet leaves the texts, the kept invitation
  // and a running wait as they were.
  if (!invite) {
    trace::emit("invite", "no invitation to show");
    return false;
  }
  GameManager* manager = GameManager::getInstance();
  const invite::Texts texts = invite::inviteTexts(*invite);
  title_->setString(texts.title);
  seats_->setString(texts.seats);
  stake_->setString(texts.stake);
  fillPanel(0, manager->getUsername(), formatMoney(manager->getGold(), kGoldDigits),
            &manager->getUserData());
  fillPanel(1, texts.inviter, texts.inviterGold, invite);
  // The box means "no invitations", the opposite of the setting: with the setting on it is
  // unticked.
  box_->setSelected(!manager->getConfig(ConfigType::Invite));
  // The reference keeps the packet alive after this call returns, for a tap on accept that may
  // come seconds later.
  setInvite(invite);
  PopupContainer::show();
  // This invitation's own wait: an earlier one's is dropped first.
  stopActionByTag(kCloseTag);
  engine::Action* close = engine::Sequence::create(
      engine::DelayTime::create(kShowSeconds), engine::CallFunc::create([this] {
        trace::emit("invite",
                    "closed after " + std::to_string(static_cast<int>(kShowSeconds)) + " s");
        hide();
      }));
  // Both the next show and preHide find the wait by this tag; without it they could not stop it.
  close->setTag(kCloseTag);
  runAction(close);
  return true;
}

void InvitePopup::preHide() {
  stopActionByTag(kCloseTag);
  PopupContainer::preHide();
}

// Turns the setting over and redraws the box from the result. With invitations on, on becomes
// false, the setting is stored as off and the box is ticked.
void InvitePopup::flipSetting() {
  GameManager* manager = GameManager::getInstance();
  const bool on = !manager->getConfig(ConfigType::Invite);
  manager->changeConfig(ConfigType::Invite, on);
  box_->setSelected(!on);
}

void InvitePopup::globalClick(ITouchable* source) {
  if (!source) return;
  // Holds the popup until this method returns, so that hide() cannot release the last reference
  // while members are still in use.
  engine::Ref<InvitePopup> keep(this);
  const int code = source->getCode();
  if (code == kBoxCode) {
    flipSetting();
    return;
  }
  // Codes this popup does not know go to the base class, without the hide and join below.
  if (code != kAcceptCode && code != kCancelCode) {
    PopupContainer::globalClick(source);
    return;
  }
  // Taken before hide(), so the packet stays valid here whatever hiding does to the popup.
  engine::Ref<Packet> invite = data_;
  hide();
  // A refusal ends here: the popup is closed and this method sends nothing.
  if (code != kAcceptCode || !invite) return;
  SuperManager* manager = SuperManager::getInstance();
  auto* screen = manager ? manager->getScreen<GameScreen*>() : nullptr;
  if (screen) invite::acceptInvite(*screen, *invite);
}

namespace invite {

Texts inviteTexts(const Packet& invite) {
  Texts texts;
  texts.title =
      formatString(InvitePopup::kTitleText, games::gameNameText(invite.getInt("gid"), true));
  // Three seated at a table for four gives "3/4".
  texts.seats = std::to_string(invite.getInt("bnumplayer")) + "/" +
                std::to_string(invite.getInt("bmaxplayer"));
  // "bmoney" is the table's stake, while "money" below is the inviter's own gold; both are read as
  // 64-bit values.
  texts.stake = formatMoney(invite.getInt64("bmoney"), kStakeDigits);
  texts.inviter = invite.getString("username");
  texts.inviterGold = formatMoney(invite.getInt64("money"), kGoldDigits);
  return texts;
}

bool acceptInvite(GameScreen& screen, const Packet& invite) {
  if (screen.getName() == screen_name::kBoard) return false;
  // The -1 and the empty text stand for no seat and no password. If the table wants a password,
  // the reply says so and join::onJoinBoard asks for it.
  screen.join(invite.getInt("gid"), invite.getInt("rid"), invite.getInt("rlevel"),
              invite.getInt("bid"), invite.getInt("rcolumn"), -1, "");
  screen.showWaiting();
  return true;
}

void registerPopup() {
  PopupRegistry& registry = PopupRegistry::getInstance();
  registry.addBuilder(popup_name::kInvite,
                      [](GameScreen&) -> engine::Node* { return InvitePopup::create(); });
  registry.add(popup_name::kInvite, [](GameScreen& screen, Packet* packet) {
    // The cast gives null when the screen has no such popup or holds another type, and the handler
    // then returns false.
    auto* popup = dynamic_cast<InvitePopup*>(screen.cachedPopup(popup_name::kInvite));
    return popup && popup->show(packet);
  });
}

}  // namespace invite
