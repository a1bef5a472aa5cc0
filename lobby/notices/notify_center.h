#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "lobby/notices/notice_list.h"
#include "ui/dialog/popup.h"
#include "ui/scroll/scroll_adapters.h"

class Obj;
class NotifyButton;
class ScrollGrid;
namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

// The notification centre: the notices of the account (newest first), the level-up reward and
// registration-gift rows, the server's shortcuts, and the count the home and room badges show.
// One for the process, moving to whichever screen opens it. Main thread only.
class NotifyCenter : public Popup, public ScrollerGridAdapter {
 public:
  using Action = notices::Action;
  // Wall-clock seconds (injected by tests).
  using Clock = std::function<long long()>;

  static constexpr int kEmptyText = 126;
  static constexpr float kEmptySeconds = 4;
  static constexpr int kNoticeClick = 1;
  static constexpr int kLevelClick = 2;
  static constexpr int kGiftClick = 3;
  static constexpr int kShortcutClick = 4;
  static constexpr int kLevelCommand = 144;
  static constexpr int kGiftCommand = 145;

  static NotifyCenter* getInstance();
  // Drops the centre and its notices (start-up, tests); the next getInstance builds a new one.
  static void destroyInstance();

  bool init() override;
  void setClock(Clock clock) { clock_ = std::move(clock); }
  long long now() const;

  // Lists the notice (not one of type 3) and tells the screen; its id, "" when not listed.
  std::string addNotify(notices::Notice notice);
  void removeItem(const std::string& id);
  void removeForAction(int action);
  int getNumNotify() const;
  void sendUpdateToScreen();
  void updateList();
  // The shortcuts of the lobby data's "miniEvent" array; anything else is traced and ignored.
  void updateSpecial(const Obj* miniEvent);
  // Drops the expired notices, then opens, or toasts text 126 when nothing is waiting.
  void show() override;

  // The reward rows; an amount of 0 hides the row.
  void setLevelReward(long long money, const std::string& level);
  void setRegistrationGift(long long money);
  // The account now logged in: another account's notices go.
  void setAccount(const std::string& user);

  long long getMoney() const { return money_; }
  void setMoney(long long money) { money_ = money; }
  int getLevel() const { return level_; }
  void setLevel(int level) { level_ = level; }
  long long getRegGift() const { return regGift_; }
  void setRegGift(long long gift) { regGift_ = gift; }

  const notices::NoticeList& list() const { return list_; }
  engine::Node* getLevelRow() const { return levelRow_; }
  engine::Node* getGiftRow() const { return giftRow_; }
  engine::Node* getShortcutRow() const { return shortcutRow_; }
  const std::vector<NotifyButton*>& getShortcuts() const { return shortcuts_; }
  engine::Label* getEmptyLabel() const { return emptyLabel_; }
  ScrollGrid* getGrid() const { return grid_; }

  void globalClick(ITouchable* source) override;

  // --- ScrollerGridAdapter
  engine::Node* getItem(int index, engine::Node* reuse) override;
  int getItemCount() override { return static_cast<int>(list_.size()); }
  float getItemWidth() override;
  float getItemHeight() override;
  float getItemHeight(int row) override;

  const char* kindName() const override { return "NotifyCenter"; }

 private:
  engine::Node* addRewardRow(int titleText, int code, engine::Label** amount,
                             engine::Label** detail);
  void addShortcutRow();
  void reload();

  notices::NoticeList list_;
  std::string account_;
  long long money_ = 0;
  int level_ = 0;
  long long regGift_ = 0;
  Clock clock_;
  std::map<std::string, float> heights_;   // by notice id
  std::vector<engine::Ref<Obj>> entries_;  // the shortcuts' entries, by shortcut

  engine::Node* levelRow_ = nullptr;  // children
  engine::Node* giftRow_ = nullptr;
  engine::Label* levelAmount_ = nullptr;
  engine::Label* levelDetail_ = nullptr;
  engine::Label* giftAmount_ = nullptr;
  engine::Node* shortcutRow_ = nullptr;
  std::vector<NotifyButton*> shortcuts_;
  ScrollGrid* grid_ = nullptr;
  engine::NineSliceSprite* gridBackground_ = nullptr;
  engine::Label* emptyLabel_ = nullptr;
};
