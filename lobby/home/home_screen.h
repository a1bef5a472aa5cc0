#pragma once

#include <array>
#include <string>
#include <vector>

#include "lobby/home/home_list.h"
#include "screens/game/game_screen.h"

class Obj;

namespace engine {
class Label;
class Node;
}  // namespace engine

// The lobby's main screen: the game grid, the top icons with their badges, the bottom bar with
// the player's name and gold, and the lobby data (JSON 130) that keeps the badges current. The
// screens a tap opens belong to other folders and are opened through the screen registry by
// name. Main thread only.
class HomeScreen : public GameScreen {
 public:
  static constexpr int kLobbyJson = 130;
  static constexpr int kUserInfoCommand = 113;
  static constexpr int kTopIconCount = 6;
  static constexpr int kAgeIconCode = 6;
  static constexpr int kLogoutText = 231;
  static constexpr int kAgeText = 4;
  static constexpr int kDisabledText = 112;
  static constexpr int kCancelCode = -802;
  static constexpr float kDisabledToastSeconds = 3;
  static constexpr float kLogoutWaitingSeconds = 3;
  static constexpr float kBarSlide = 200;
  static constexpr float kBarSeconds = 0.5f;

  HomeScreen() = default;
  static HomeScreen* create();

  bool init() override;
  std::string getName() const override;
  bool onPacket(Packet* packet) override;
  void onResume() override;
  bool back() override;
  // The handler of a JSON reply; only type 130 is taken.
  bool prepareJson(int type, int errorCode, const std::string& message, const Obj* data,
                   const Obj* reply);

  void updateView();
  void updateNotify();
  void onTopIconClicked(int code);
  // A tap on the grid cell of kept index i.
  void onGameClicked(size_t index);

  // --- what the tests read
  const std::vector<home::HomeEntry>& gameEntries() const { return entries_; }
  const std::vector<engine::Node*>& gameButtons() const { return buttons_; }
  int topIconCode(int position) const { return topCodes_.at(position); }
  int topBadge(int code) const { return topBadges_.at(code); }
  int gridBadge(int gameId) const;
  engine::Label* nameLabel() const { return name_; }

 private:
  void createTop();
  void createBottom();
  void createGrid();
  void sendLobbyRequests();
  void setTopBadge(int code, int value);

  std::vector<home::HomeEntry> entries_;
  std::vector<engine::Node*> buttons_;  // children of the grid
  std::array<int, kTopIconCount> topCodes_{};
  std::array<int, kTopIconCount> topBadges_{};
  std::array<engine::Label*, kTopIconCount> topBadgeLabels_{};
  int badge13_ = 0;
  int badge14_ = 0;
  engine::Node* top_ = nullptr;     // child
  engine::Node* bottom_ = nullptr;  // child
  engine::Node* grid_ = nullptr;    // child
  engine::Label* name_ = nullptr;   // in the bottom bar
  engine::Label* gold_ = nullptr;   // in the bottom bar
};
