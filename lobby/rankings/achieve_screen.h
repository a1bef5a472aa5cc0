#pragma once

#include <string>

#include "screens/lists/loadable_screen.h"

class Packet;
class Obj;

// The TOP rankings (type 0: a tab per ranking, each a paged list of players) and the news
// (type 1: the news and the mailbox, one tab in the restricted mode). Rows come 100 at a time;
// the end of a list asks for the next hundred.
class AchieveScreen : public LoadableScreen {
 public:
  enum Type { kRankings = 0, kNews = 1 };
  static constexpr int kPageSize = 100;
  static constexpr float kNewsPageHeight = 590;
  static constexpr float kNewsTabHeight = 81;
  static constexpr float kNewsTabWidth = 330;

  explicit AchieveScreen(Type type = kRankings) : type_(type) {}
  // Autoreleased, init left to the switch; any type but 1 shows the rankings.
  static AchieveScreen* create(int type);
  static AchieveScreen* create(const Packet& args);

  std::string getName() const override { return "AchieveScreen"; }
  Type getType() const { return type_; }

  void createPrivateData() override;
  void onCreated() override;
  engine::Size getSize() override;
  TitleIndicator* createIndicator() override;
  LoadablePage* newPage(int commandId) override;
  void callRequest(LoadablePage* page) override;
  bool onItemClicked(int code, Packet* packet, DynamicItem* item) override;
  bool onPacket(Packet* packet) override;
  bool onJson(int type, Obj* json) override;

  // The title of a ranking tab (achieve::tabName).
  static std::string getTabName(int command, int gameId);
  // Offers the list to each tab in order; the first that takes it is shown. True when one did.
  bool checkOnTab(Packet* packet, int command, int sub);

 private:
  // The mailbox tab (index 1) emptied and asked for again after an item was done with.
  void reloadMailbox();

  Type type_ = kRankings;
};
