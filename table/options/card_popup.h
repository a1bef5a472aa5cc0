#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/config/config_type.h"
#include "engine/base/object.h"
#include "screens/registry/popup_ports.h"
#include "table/options/option_rules.h"
#include "ui/dialog/popup.h"

class AndroidTextField;
class Packet;
class ITouchable;
class SelectableButton;

// One dialog of several contents: the settings switches (every screen's settings popup), the
// stake entry and the player-count choice of the table's boss. Each content clears the last
// one, sets its title, content and buttons and shows the dialog.
class CardPopup : public Popup, public SettingsPopupPort {
 public:
  // Switch codes (also their label texts) and the setting each one selects.
  struct Switch {
    int code;
    ConfigType type;
  };
  static const std::vector<Switch>& switches();

  static CardPopup* create();
  bool init() override;

  void showSetting() override;
  // The stake entry holding current; OK hands the text to onStake and hides the dialog.
  void showSetMoney(long long current);
  // Three choices: 2, 3 or 4 players; a click hands the count to onPlayerCount and hides.
  void showSetPlayerCount();
  // One row per player packet ("username" and picture); a click hands the user to onPick.
  void showXet(std::vector<engine::Ref<Packet>> players,
               std::function<void(const std::string& user)> onPick);
  // One button per choice showing its cards (frameOf gives a card id's picture); a click hands
  // the whole entry to onPick.
  void showSendCard(const std::vector<option_rules::SendChoice>& choices,
                    const std::function<std::string(int id)>& frameOf,
                    std::function<void(const std::string& entry)> onPick);
  // One button per own card (key, picture); a click hands the key to onPick.
  void showChoiceCard(const std::vector<std::pair<int, std::string>>& cards,
                      std::function<void(int key)> onPick);
  // A switch tapped (tag 0) flips its setting; otherwise it only shows the setting.
  void onSettingClicked(ITouchable* source);

  void setOnStake(std::function<void(const std::string&)> callback) {
    onStake_ = std::move(callback);
  }
  void setOnPlayerCount(std::function<void(int)> callback) { onCount_ = std::move(callback); }

  const std::vector<SelectableButton*>& getSwitches() const { return switchButtons_; }
  AndroidTextField* getStakeField() const { return stakeField_; }
  const std::vector<ITouchable*>& getCountButtons() const { return countButtons_; }
  // The rows or card buttons of the xet, send-card and choice-card contents, in order.
  const std::vector<ITouchable*>& getPickButtons() const { return pickButtons_; }

  const char* kindName() const override { return "CardPopup"; }

 private:
  void startContent(int titleText);
  void onLogout();
  // A button of a card row: the pictures spaced evenly up to 150 apart.
  ITouchable* addCardButton(engine::Node* panel, const std::vector<std::string>& frames,
                            const engine::Vec2& position, float width);

  std::vector<SelectableButton*> switchButtons_;
  std::vector<ITouchable*> countButtons_;
  std::vector<ITouchable*> pickButtons_;
  std::vector<std::function<void()>> picks_;
  std::vector<engine::Ref<Packet>> players_;
  AndroidTextField* stakeField_ = nullptr;
  std::function<void(const std::string&)> onStake_;
  std::function<void(int)> onCount_;
};
