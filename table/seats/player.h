#pragma once

#include <array>
#include <string>

#include "engine/base/object.h"
#include "engine/base/retain_vector.h"
#include "engine/math/geometry.h"
#include "ui/buttons/node_button.h"
#include "ui/label/money_font.h"

namespace engine {
class Label;
class NineSliceSprite;
class Sprite;
}  // namespace engine
class Avatar;
class BaseButton;
class BetPot;
class CardGroup;
class EffectNode;
class GameScreen;
class Packet;
struct SeatConfig;

// One place at the table: the avatar, name and money of whoever sits there, the seat's marks
// (ready, boss, dealer, stars, signal), its flying money labels and, while free, the plus
// button to take it. The seat owns none of the table's objects it points at (hand, pot); the
// parts it adds to the table (plus button, effect node, dealer marks, labels in flight) stay
// children of the table.
class Player : public NodeButton {
 public:
  // An empty node; init(record, ...) builds the seat.
  static Player* create();
  // A built seat (init below); null when it cannot be built.
  static Player* create(SeatConfig& record, engine::Node* table, bool readyMarks,
                        const engine::Vec2& tableCentre);
  ~Player() override;

  virtual CardGroup* getCard() const { return hand_; }
  virtual void setCard(CardGroup* hand) { hand_ = hand; }
  virtual BetPot* getPot() const { return pot_; }
  virtual void setPot(BetPot* pot) { pot_ = pot; }
  virtual int getSlot() const { return seatId_; }
  // Resets the hand, removes the effect, clears the signal and shows the display name again.
  // Takes the place of the button's reset (the seat's look is its state's, not a press's).
  void reset() override;

  // Moves the seat and its effect node.
  void setPosition(const engine::Vec2& position) override;
  using engine::Node::setPosition;

  using NodeButton::init;
  bool init(SeatConfig& record, engine::Node* table, bool readyMarks,
            const engine::Vec2& tableCentre);

  // Fills the seat from a player record ("username", "fullname", "money", "isboss", "state",
  // "cardset", "signal", "selfbet", "level", "viptype2"/"viptype", "isdealer"). Null empties it.
  void show(Packet* record);
  // Empties the seat: free, plus button shown (unless it is the dealer's seat).
  void hide();
  // A player leaving: the seat fades out over 0.5 s and then empties itself; filling it again
  // meanwhile ends the fade.
  void prepareQuit();

  void setState(int state);
  int getState() const { return state_; }
  void setName(const std::string& text);
  // Shows the display name again.
  void clearTip();
  void setMoney(long long money);
  long long getMoney() const { return money_; }
  // Adds delta to the money (update) and flies a label of it after `delay` s (animate); nothing
  // for a free seat or a delta of 0.
  void modifyMoney(long long delta, float delay, bool update, bool animate);
  // Sends a money label up from the seat; the seat keeps it until it has flown.
  void onAddMoney(MoneyFont* label);
  void setSignal(int signal);
  int getSignal() const { return signal_; }
  void setStar(int level);
  int getStarLevel() const { return starLevel_; }
  // Shows a node as the seat's effect (the previous one goes); null only removes it.
  void addEffect(engine::Node* node);
  void hint(const std::string& text);
  // The hint bubble, made on first need; null while the table has no bubbles.
  engine::Node* getHint();
  // Someone sits here (or it is the dealer's seat).
  bool isLive() const;
  // A record of the seated player (id -1) for moving them to another seat.
  Packet* copy() const;
  void changeMode(bool arena);
  void changeZeroMode(bool on);
  void changeArrow(bool free, bool canSit);
  void setupAlign(const engine::Vec2& position, const engine::Vec2& anchor);
  // Xoc Dia: the dealer's marks and the button to become the dealer (action 142).
  void createDealer(GameScreen* screen);
  void modifyDealer(bool on);

  const std::string& getUserName() const { return userName_; }
  const std::string& getDisplayName() const { return displayName_; }
  bool isBoss() const { return isBoss_; }
  void setBoss(bool boss) { isBoss_ = boss; }
  bool isDealer() const { return isDealer_; }
  bool isArenaMode() const { return arenaMode_; }
  bool isTop() const { return top_; }
  int getSeatId() const { return seatId_; }

  Avatar* getAvatar() const { return avatar_; }
  engine::Label* getNameLabel() const { return nameLabel_; }
  engine::Label* getMoneyLabel() const { return moneyLabel_; }
  engine::Sprite* getReadyMark() const { return readyMark_; }
  engine::Sprite* getArrow() const { return arrow_; }
  engine::Sprite* getAvatarFrame() const { return avatarFrame_; }
  engine::Sprite* getStar(int i) const { return i >= 0 && i < 5 ? stars_[i] : nullptr; }
  engine::Node* getEffect() const { return effect_.get(); }
  EffectNode* getEffectNode() const { return effectNode_.get(); }
  BaseButton* getPlusButton() const { return plusButton_.get(); }
  engine::Sprite* getDealerSprite() const { return dealerSprite_.get(); }
  BaseButton* getDealerButton() const { return dealerButton_.get(); }
  engine::Sprite* getDealerText() const { return dealerText_.get(); }
  engine::NineSliceSprite* getShortNameBackground() const { return shortNameBg_; }
  const engine::RetainVector<MoneyFont>& getFlyingLabels() const { return flying_; }

  const char* kindName() const override { return "Player"; }
  // The dump's fields: the seat id, and the seated user's name and money.
  void describe(std::string& out) const override;

 private:
  bool isMine() const;
  bool usesReadyMarks() const { return readyMarks_; }
  void placeLabelsBelow();
  void removeEffect();
  void landLabel(MoneyFont* label);

  std::array<engine::Sprite*, 5> stars_{};  // children of the seat
  int signal_ = -1;
  engine::Sprite* readyMark_ = nullptr;
  bool readyMarks_ = false;
  engine::Label* nameLabel_ = nullptr;
  engine::Label* moneyLabel_ = nullptr;
  long long money_ = 0;
  std::string userName_;
  std::string displayName_;
  Avatar* avatar_ = nullptr;
  engine::Sprite* arrow_ = nullptr;
  int state_ = 0;
  engine::Ref<engine::Node> hint_;  // on the table
  engine::RetainVector<MoneyFont> flying_;
  engine::Ref<engine::Node> effect_;  // on the table
  engine::Sprite* avatarFrame_ = nullptr;
  engine::Ref<engine::Sprite> dealerSprite_;  // on the table
  engine::Ref<BaseButton> dealerButton_;      // on the table
  engine::Ref<engine::Sprite> dealerText_;    // on the table
  bool isDealer_ = false;
  engine::NineSliceSprite* shortNameBg_ = nullptr;
  engine::Ref<EffectNode> effectNode_;  // on the table
  bool arenaMode_ = false;
  bool top_ = false;
  int starLevel_ = 0;
  CardGroup* hand_ = nullptr;
  BetPot* pot_ = nullptr;
  bool isBoss_ = false;
  engine::Ref<BaseButton> plusButton_;  // on the table
  int seatId_ = 0;
  engine::Node* table_ = nullptr;  // not owned: the table owns the seat
  float fontSize_ = 0;
};
