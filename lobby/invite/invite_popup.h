#pragma once

#include <string>

#include "core/message/packet.h"
#include "engine/base/object.h"
#include "ui/popup/popup_container.h"

class Avatar;
class GameScreen;
class SelectableButton;
namespace engine {
class Label;
}

// An invitation to another player's table (command 48): the game, the table's seats and stake,
// both players with their gold, and a box that turns invitations off. Each screen keeps one,
// built through the popup registry. Accepting joins the inviter's table from the kept packet.
//
// The popup closes itself 15 s after the invitation it shows: each show starts that wait anew
// and hiding ends it, so the timer of an earlier invitation never closes a later one.
class InvitePopup : public PopupContainer {
 public:
  static constexpr float kShowSeconds = 15;
  static constexpr int kAcceptCode = 1;
  static constexpr int kBoxCode = 2;
  static constexpr int kCloseTag = 4801;
  static constexpr int kTitleText = 230;
  static constexpr int kBoxText = 229;
  static constexpr int kInviteText = 227;
  static constexpr int kStakeText = 228;
  static constexpr int kRefuseText = 226;
  static constexpr int kAcceptText = 257;

  static InvitePopup* create();
  bool init() override;

  // Fills the popup from the invitation, keeps the packet and shows it; false (traced) for none.
  bool show(Packet* invite);
  using PopupContainer::show;
  engine::Size getPreferSize() override;
  void preHide() override;
  void globalClick(ITouchable* source) override;

  Packet* getInvite() const { return data_.get(); }
  void setInvite(Packet* packet) { data_ = packet; }
  engine::Label* getTitle() const { return title_; }
  engine::Label* getSeats() const { return seats_; }
  engine::Label* getStake() const { return stake_; }
  engine::Label* getName(int panel) const { return names_[panel & 1]; }
  engine::Label* getGold(int panel) const { return golds_[panel & 1]; }
  SelectableButton* getBox() const { return box_; }

  const char* kindName() const override { return "InvitePopup"; }

 private:
  void addPanel(int index, float x);
  void fillPanel(int index, const std::string& name, const std::string& gold, Packet* picture);
  void flipSetting();

  engine::Ref<Packet> data_;
  engine::Label* title_ = nullptr;  // children, owned by the tree
  engine::Label* seats_ = nullptr;
  engine::Label* stake_ = nullptr;
  engine::Label* names_[2] = {nullptr, nullptr};
  engine::Label* golds_[2] = {nullptr, nullptr};
  Avatar* avatars_[2] = {nullptr, nullptr};
  SelectableButton* box_ = nullptr;
};

namespace invite {

// What the popup shows of an invitation: the title with the game's name, "seated/seats", the
// stake (64-bit) and the inviter with their gold.
struct Texts {
  std::string title;
  std::string seats;
  std::string stake;
  std::string inviter;
  std::string inviterGold;
};
Texts inviteTexts(const Packet& invite);

// The accepted invitation's join (command 13) from the invitation packet: the inviter's table,
// seat and password left out (game 11 goes as 6 in column 1), then the waiting layer. On the
// table screen nothing is sent. True when the join went out.
bool acceptInvite(GameScreen& screen, const Packet& invite);

// Registers the popup under popup_name::kInvite: the builder of each screen's own popup and the
// handler the shared packet handler calls (true when it showed).
void registerPopup();

}  // namespace invite
