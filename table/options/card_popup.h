#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/config/config_type.h"
#include "screens/registry/popup_ports.h"
#include "ui/dialog/popup.h"

class AndroidTextField;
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
  // A switch tapped (tag 0) flips its setting; otherwise it only shows the setting.
  void onSettingClicked(ITouchable* source);

  void setOnStake(std::function<void(const std::string&)> callback) {
    onStake_ = std::move(callback);
  }
  void setOnPlayerCount(std::function<void(int)> callback) { onCount_ = std::move(callback); }

  const std::vector<SelectableButton*>& getSwitches() const { return switchButtons_; }
  AndroidTextField* getStakeField() const { return stakeField_; }
  const std::vector<ITouchable*>& getCountButtons() const { return countButtons_; }

  const char* kindName() const override { return "CardPopup"; }

 private:
  void startContent(int titleText);
  void onLogout();

  std::vector<SelectableButton*> switchButtons_;
  std::vector<ITouchable*> countButtons_;
  AndroidTextField* stakeField_ = nullptr;
  std::function<void(const std::string&)> onStake_;
  std::function<void(int)> onCount_;
};
