// The cached popups, notices, money labels, back button and seat requests of GameScreen.

#include "core/app/screen_registry.h"
#include "core/config/language.h"
#include "core/entry/scale.h"
#include "core/json/obj.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "screens/game/game_screen.h"
#include "screens/game/screen_images.h"
#include "screens/registry/popup_registry.h"
#include "ui/buttons/base_button.h"
#include "ui/label/font_manager.h"
#include "ui/label/money_font.h"
#include "ui/popup/base_popup.h"

engine::Node* GameScreen::findCachedPopup(const std::string& name) const {
  auto found = cached_.find(name);
  return found == cached_.end() ? nullptr : found->second.get();
}

// Builds a popup at most once per name. A failed build returns before anything is stored, so a
// later call for the same name tries the registry again.
engine::Node* GameScreen::cachedPopup(const std::string& name) {
  if (engine::Node* kept = findCachedPopup(name)) return kept;
  engine::Ref<GameScreen> keep(this);
  engine::Node* built = PopupRegistry::getInstance().build(name, *this);
  if (!built) return nullptr;
  // The map holds a reference, so a popup that hides and leaves its parent stays alive for the
  // next show.
  cached_[name] = built;
  // The banner is no popup of the stack: it stays on the screen and takes touches there.
  if (name == popup_name::kDropDown) addTouchAndChild(built, kDropDownZ);
  return built;
}

namespace {

// The cached node as its port, or null (traced) when it does not offer it.
template <typename Port>
Port* portOf(engine::Node* node, const std::string& name) {
  if (!node) return nullptr;
  auto* port = dynamic_cast<Port*>(node);
  if (!port) trace::emit("popup", name + " has no screen port");
  return port;
}

// Does nothing for null or for a node that is not a BasePopup, so callers can pass the result of
// cachedPopup unchecked.
void showPopup(engine::Node* node) {
  if (auto* popup = dynamic_cast<BasePopup*>(node)) popup->show();
}

}  // namespace

void GameScreen::showSetting() {
  if (auto* port = portOf<SettingsPopupPort>(cachedPopup(popup_name::kSettingsPopup),
                                             popup_name::kSettingsPopup)) {
    port->showSetting();
  }
}

void GameScreen::showNotifyCenter() {
  // One centre for every screen, kept by its own folder: reached by name, not cached here.
  engine::Ref<GameScreen> keep(this);
  PopupRegistry::getInstance().call(popup_name::kNotifyCenter, *this, nullptr);
}

void GameScreen::showSendChip() {
  showPopup(cachedPopup(popup_name::kSendChipPopup));
}

void GameScreen::showPhoneUpdate(int mode) {
  engine::Node* node = cachedPopup(popup_name::kPhoneUpdate);
  if (auto* port = portOf<PhonePopupPort>(node, popup_name::kPhoneUpdate)) {
    port->setMode(mode);
    showPopup(node);
  }
}

void GameScreen::onUpdatePhone(const std::string& phone) {
  // An empty argument falls back to the number kept in the request state. When that is empty too,
  // the account record keeps its old number, yet the popup still hides.
  const std::string number = phone.empty() ? requestState().getString("phone", "") : phone;
  if (!number.empty()) manager_->getUserData().add("phone", number);
  // Looks the popup up without building it: there is no point in making one only to hide it.
  if (auto* popup = dynamic_cast<BasePopup*>(findCachedPopup(popup_name::kPhoneUpdate))) {
    popup->hide();
  }
}

void GameScreen::showPasswordBox(PasswordBoxPort::Callback callback, bool forNew) {
  engine::Node* node = cachedPopup(popup_name::kPasswordBox);
  auto* port = portOf<PasswordBoxPort>(node, popup_name::kPasswordBox);
  if (!port) return;
  // The box is shared by all callers on this screen, so callback, title and field are set again on
  // each show. Otherwise the previous caller's callback or typed text would remain.
  port->setCallback(std::move(callback));
  port->setTitleText(entry::getString(forNew ? kTextPasswordNew : kTextPasswordOld));
  port->clearField();
  showPopup(node);
}

void GameScreen::showDropDown(const std::string& text, int type) {
  if (auto* port =
          portOf<DropDownPort>(cachedPopup(popup_name::kDropDown), popup_name::kDropDown)) {
    port->showText(text, type);
  }
}

void GameScreen::showNotice(NotifyItem* item) {
  if (!item) return;
  // Holds the notice to the end of the call, since onAds is overridable and may drop the last
  // other reference.
  engine::Ref<NotifyItem> keep(item);
  switch (item->display) {
    case NotifyItem::kToast:
      popToast(item->text, kNoticeSeconds);
      break;
    case NotifyItem::kAds:
      onAds(item);
      break;
    case NotifyItem::kBanner:
    case NotifyItem::kBannerToo:
      showDropDown(item->text, item->type);
      break;
    default:
      break;
  }
}

void GameScreen::onScreenNotifyClicked(NotifyItem* item) {
  if (!item) return;
  // This packet only carries the id to the registry call; it is not sent to the server.
  engine::Ref<Packet> request(createPacket(0));
  request->add("id", item->id);
  PopupRegistry::getInstance().call(popup_name::kNotifyRemove, *this, request.get());
}

void GameScreen::onBossAction(int action, const std::string& user) {
  // These two actions need the board screen with both the own user and the target seated,
  // otherwise they are dropped silently. Other actions skip the checks.
  if (action == '$' || action == 'Q') {
    if (getName() != screen_name::kBoard) return;
    if (!hasSeat(manager_->getUsername()) || !hasSeat(user)) return;
  }
  gameAction(action, "", "des", user);
}

void GameScreen::showMoneyAt(long long amount, const engine::Vec2& offset, engine::Node* node) {
  if (amount == 0) return;
  MoneyFont* label = FontManager::getInstance().createMoney(
      amount, amount > 0 ? kMoneyGainStyle : kMoneyLossStyle, "");
  if (!label) return;
  engine::Vec2 at = offset;
  if (node) {
    const engine::Size& size = node->getContentSize();
    // The node's centre in world space: for a node of 80 by 40 it is the local point (40, 20),
    // converted, then shifted by the offset.
    at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)) + offset;
  }
  // The position is in world coordinates here, also when there is no node and it is the bare
  // offset. The label becomes a child of this screen, so it needs the screen's own space.
  label->setPosition(convertToNodeSpace(at));
  addChild(label, kMoneyZ);
  money_.emplace_back(label);
  label->runAction(engine::Sequence::create(
      engine::Ease::sineOut(
          engine::MoveBy::create(kMoneyRiseSeconds, engine::Vec2(0, entry::scalef(kMoneyRise)))),
      engine::FadeOut::create(kMoneyFadeSeconds), engine::CallFunc::create([this, label] {
        // Removing the label from its parent and erasing it from money_ drop two references. This
        // one keeps it valid until the comparison in the erase is done. The callback runs after 1
        // s of rising and 0.25 s of fading.
        engine::Ref<MoneyFont> hold(label);
        label->removeFromParent();
        std::erase_if(money_,
                      [label](const engine::Ref<MoneyFont>& kept) { return kept.get() == label; });
      })));
}

void GameScreen::clearMoney() {
  std::vector<engine::Ref<MoneyFont>> labels;
  // Empties money_ first, while the local vector keeps the labels alive through the loop. Stopping
  // their actions cancels the pending callback that would otherwise remove each label itself.
  labels.swap(money_);
  for (const auto& label : labels) {
    label->stopAllActions();
    label->removeFromParent();
  }
}

void GameScreen::addBackButton(float x, float y) {
  if (y == -1) y = x;
  if (!backButton_) {
    BaseButton* button = BaseButton::create(entry::ImageName::IMG_BACK, false);
    if (!button) return;
    // The anchor is the top-left corner, so the position set below places that corner and not the
    // centre.
    button->setAnchorPoint(engine::Vec2(0, 1));
    button->setPadding(entry::scalef(kBackButtonPadding));
    button->setOnClick(this, kBackButtonCode);
    addTouchAndChild(button, kBackButtonZ);
    backButton_ = button;
  }
  const float height = engine::Director::getInstance().getVisibleSize().height;
  // Runs on every call, so a second call moves the existing button. The y axis points up: with a
  // visible height of 1280 and y of 20, the corner lands at 1260.
  backButton_->setPosition(engine::Vec2(x, height - y));
}
