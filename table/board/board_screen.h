#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/geometry.h"
#include "screens/game/game_screen.h"
#include "screens/registry/board_port.h"
#include "table/board/board_hooks.h"
#include "table/board/seat_layouts.h"
#include "table/cards/card_listener.h"
#include "table/clock/clock.h"
#include "table/clock/clock_listener.h"
#include "table/seats/player.h"

class BaseButton;
class BottomMenu;
class Card;
class CardGroup;
class CardLayer;
class CenterCard;
class ITouchable;
class Popup;

namespace engine {
class Label;
class NineSliceSprite;
class Node;
class Sprite;
}  // namespace engine

// The one screen on which every card game and Xoc Dia is played, switching on the game id of
// the joined table (0 TLMN, 1 Phom, 2 Xam, 3 Mau Binh, 4 Xi To, 5 Xi Dach, 6 Bai Cao, 7 TLDL,
// 8 Lieng, 9 Poker, 11 Ba Cay, 12 Xoc Dia). It is entered through a join reply (command 13),
// built once, and laid out again by every later join reply that reaches it.
//
// The work is split by file:
//   board_screen.cc     the screen object, lifecycle, latency icon, clock tick, sound queue
//   board_setup.cc      loadDefault, initBoard, createConfig, createPlayerList
//   board_dispatch.cc   onPacket: preamble, the rows, the tail, the deal, reset, merged cards
//   board_seats.cc      seats filled and emptied: addPlayer, removePlayer, boss, dealer, arrows
//   board_turns.cc      turns and the action menu (showTimer, showMenu, clearMenu, the button
//                       codes, onFireCard, fireCard, card taps, flips, send-card); the bodies
//                       in that one file are replaced as a whole when the turns are built.
// What later parts of the table do (pots, results, chat, gifts, Xoc Dia, invites, the option
// menu) goes through BoardHooks::get(), which traces "... not built yet" until filled.
//
// Only table code uses getInstance; other folders reach the screen by name ("BoardScreen")
// through the screen registry. Main thread only.
class BoardScreen : public GameScreen,
                    public CardListener,
                    public ClockListener,
                    public BoardScreenPort {
 public:
  static constexpr const char* kName = "BoardScreen";
  static constexpr int kXocDia = 12;
  static constexpr int kPoker = 9;
  static constexpr int kMauBinh = 3;
  static constexpr int kPhom = 1;
  static constexpr float kPlayDelay = 0.2f;
  static constexpr float kToastSeconds = 3;
  static constexpr float kCentreLift = 38;
  static constexpr int kTopUpCode = -806;
  static constexpr int kOwnSeat = 0;

  BoardScreen();
  ~BoardScreen() override;
  // Constructed and autoreleased; init is left to the switch that puts it on stage.
  static BoardScreen* create();
  // The live table screen, or null once it is gone (set by the constructor, cleared by the
  // destructor of that same screen).
  static BoardScreen* getInstance();

  // --- screen hooks
  bool init() override;
  bool onPacket(Packet* packet) override;
  void onUpdate(float dt) override;
  void onStart() override;
  void onStop() override;
  void onPause() override;
  void onResume() override;
  bool back() override;
  std::string getName() const override { return kName; }
  std::string getBackground() const override { return ""; }
  void onPingChanged(bool fine) override;
  bool hasSeat(const std::string& user) const override { return names_.count(user) != 0; }
  void globalClick(ITouchable* source) override;

  virtual const std::string& getRequireID() const { return requestId_; }
  virtual void setRequireID(const std::string& id) { requestId_ = id; }

  // --- ClockListener: the tick of an expired clock ("alert_time" for the own turn).
  void onTimeTick(bool shown) override;

  // --- CardListener (own hand); the first two are turns (board_turns.cc).
  bool onFireCard(std::vector<Card*> cards, bool fromButton) override;
  bool onCardClicked(Card* card) override;
  void onCenterCardClicked() override {}

  // --- set-up (board_setup.cc)
  // Lays the table out from a join reply: the first on a new screen and every later one (the
  // lobby's join handling reaches it through BoardScreenPort).
  void initBoard(Packet* join) override;
  // The seat layouts of the current game for that maximum (replaces the list).
  void createConfig(int maxPlayers);
  // Creates the seats, once per screen: nothing while seats exist.
  void createPlayerList(int maxPlayers, Packet* join);
  // The fixed widgets, on the first call only.
  void loadDefault();

  // --- dispatch (board_dispatch.cc)
  // The join reply on this screen (row 13): code 0 lays the table out again; any other code is
  // the shared join handling's (popup registry entry "JoinBoard").
  void onJoinBoard(Packet* join);
  // Every seated player reset, the centre pile and pot emptied, Xoc Dia's state reset.
  void reset();
  // Poker's community cards: the own two cards and the centre cards whose ids the text names
  // drawn white, the others grey.
  void processMergeCard(const std::string& text);
  // Queues a sound for the frame (dropped when onlyMe and user is not the own user).
  void requestSound(const std::string& name, const std::string& user, bool onlyMe);

  // --- seats (board_seats.cc)
  // The seated player of that user, or null.
  Player* getPlayer(const std::string& name) const;
  // The seat of that id, or null.
  Player* getSeat(int seatId) const;
  // The user seated there ("" for a free seat), from the name map.
  std::string userAt(const Player* seat) const;
  void addPlayer(Packet* packet);
  void removePlayer(const std::string& user);
  void changeBoss(Player* boss);
  void setDealer(Player* dealer);
  void changePlayerState(bool seated);
  void updateArrow();
  void hint(const std::string& text, Player* player);
  void onPlusClicked(ITouchable* seat);
  void onInfoClicked(ITouchable* seat);
  // Command 18: me leaving (to the room list or the arena), or another user.
  void onLeave(Packet* packet, Player* player);
  // Leave (18) or stand up (91): asked first while I play a hand.
  void requestLeave(int id);

  // --- turns and the action menu (board_turns.cc)
  // Command 15 for the packet's player (the menu itself is shown by the tail).
  void onTurn(Packet* packet, Player* player);
  void showTimer(Packet* packet, Player* player);
  void showMenu(const std::string& menu, const std::string& autoText, bool toggles);
  void clearMenu();
  BottomMenu* hasMenu(int id) const;
  void onBottomClicked(ITouchable* item);
  void showConfirmAction(BottomMenu* button);
  // Command 7: a play seen by everyone.
  void fireCard(Packet* packet, Player* player);
  bool flipAllCard(CardGroup* hand, int reason);
  void checkForFlipFinish();
  void showSendCard(int cardKey);

  // --- state, for the table's parts and tests
  const std::map<int, engine::Ref<Player>>& getSeats() const { return seats_; }
  const std::map<std::string, Player*>& getNames() const { return names_; }
  int seatedCount() const { return static_cast<int>(names_.size()); }
  const std::vector<SeatLayout>& getLayouts() const { return layouts_; }
  const engine::Vec2& getTableCentre() const { return centre_; }
  // The player's expected command ids ("doneby" of their turn); the list is replaced.
  void setExpected(Player* player, std::vector<int> ids);
  const std::vector<int>& getExpected(Player* player) const;
  bool isBattle() const { return battle_; }
  bool isPlaying() const { return playing_; }
  void setPlaying(bool playing) { playing_ = playing; }
  bool isBetting() const { return betting_; }
  bool isLiengPoker() const { return liengPoker_; }
  bool hasReadyMarks() const { return readyMark_; }
  int getMaxPlayers() const { return maxPlayers_; }
  void setMaxPlayers(int count) { maxPlayers_ = count; }
  int getMoneyType() const { return moneyType_; }
  double getSetupTime() const { return setupTime_; }
  int getPausedAt() const { return pausedAt_; }
  bool getLeaveArena() const { return leaveArena_; }
  int gameId() const;
  bool isSeated() const;
  // The name is the own user's (an empty name never is).
  static bool isMe(const std::string& name);
  Player* ownSeat() const { return getSeat(kOwnSeat); }

  CardLayer* getCardLayer() const { return cardLayer_; }
  CardGroup* getOwnHand() const { return ownHand_; }
  CenterCard* getCenterCard() const { return centerCard_; }
  Clock* getClock() const { return clock_.get(); }
  const std::vector<BottomMenu*>& getMenuButtons() const { return menuButtons_; }
  // The action confirmation, once one was asked.
  Popup* getConfirmPopup() const { return confirmPopup_.get(); }
  BaseButton* getChatButton() const { return chatButton_; }
  BaseButton* getSettingsButton() const { return settingsButton_; }
  BaseButton* getLatencyIcon() const { return latencyIcon_; }
  engine::Sprite* getBossIcon() const { return bossIcon_.get(); }
  engine::Sprite* getDealerToken() const { return dealerToken_; }
  engine::Label* getGameLabel() const { return gameLabel_; }
  engine::Label* getPlaceLabel() const { return placeLabel_; }
  engine::Label* getMoneyLabel() const { return moneyLabel_; }
  engine::Label* getArenaTitle() const { return arenaTitle_; }
  engine::Sprite* getArenaLine() const { return arenaLine_; }
  engine::Label* getArenaCount() const { return arenaCount_; }
  engine::NineSliceSprite* getDealerSpeech() const { return dealerSpeech_; }
  // Mau Binh's result labels (null until the first command 55 that shows them).
  const std::vector<engine::Label*>& getResultLabels() const { return resultLabels_; }

  const char* kindName() const override { return "BoardScreen"; }

 protected:
  // The wall clock of pause and resume (entry::realTime); tests set their own.
  virtual int realTimeNow() const;

 private:
  // The tail of a handled command: the menu for me, Xoc Dia's clean-up, the frame's sounds.
  bool tail(int id, Packet* packet, const std::string& name, const std::string& menu);
  void onDeal(Packet* packet, Player* player);
  void onMauBinhResult(Packet* packet, Player* player);
  void onBetByPlayer(Packet* packet, Player* player);
  void onPlayerCount(Packet* packet);
  void onHandStart();
  void onResetTable(Packet* packet);
  void onArenaEntry(Packet* packet);
  void showArenaLabels();
  void placeOwnHand(bool seated);
  // A button code from an action button (fromButton), a confirmed answer or an "auto" send;
  // only an action button asks before it sends.
  void onButtonCode(int code, BottomMenu* button, bool fromButton);
  // Xoc Dia's dealer (seat 0) says the text in a bubble for 3 s.
  void showDealerSpeech(const std::string& text);
  void delay(float seconds);

  std::string requestId_;
  std::map<int, engine::Ref<Player>> seats_;
  std::map<std::string, Player*> names_;
  std::map<int, std::vector<int>> expected_;
  std::vector<SeatLayout> layouts_;
  engine::Vec2 centre_;
  bool battle_ = false;
  bool playing_ = false;
  bool betting_ = false;
  bool liengPoker_ = false;
  bool readyMark_ = false;
  int maxPlayers_ = 0;
  int moneyType_ = 0;
  double setupTime_ = 0;
  int pausedAt_ = 0;
  bool leaveArena_ = false;
  bool loadedDefault_ = false;
  // The seat the user asked for with a plus button (Xoc Dia seats a joining me there).
  int askedSeat_ = -1;

  // Children of the screen (or of the card layer), kept while the screen lives.
  engine::Sprite* tableLeft_ = nullptr;
  engine::Sprite* tableRight_ = nullptr;
  engine::Sprite* logo_ = nullptr;
  BaseButton* settingsButton_ = nullptr;
  BaseButton* latencyIcon_ = nullptr;
  BaseButton* topUpButton_ = nullptr;
  engine::Ref<engine::Sprite> bossIcon_;
  CardLayer* cardLayer_ = nullptr;
  engine::Ref<Clock> clock_;
  CenterCard* centerCard_ = nullptr;
  CardGroup* ownHand_ = nullptr;
  engine::Label* gameLabel_ = nullptr;
  engine::Label* placeLabel_ = nullptr;
  engine::Sprite* moneyIcon_ = nullptr;
  engine::Label* moneyLabel_ = nullptr;
  engine::Sprite* dealerToken_ = nullptr;
  engine::Node* bottomBar_ = nullptr;
  BaseButton* chatButton_ = nullptr;
  std::vector<BottomMenu*> menuButtons_;
  engine::Ref<Popup> confirmPopup_;  // built on the first confirmation, kept
  engine::Label* arenaTitle_ = nullptr;
  engine::Sprite* arenaLine_ = nullptr;
  engine::Label* arenaCount_ = nullptr;
  std::vector<engine::Label*> resultLabels_;
  engine::NineSliceSprite* dealerSpeech_ = nullptr;
  engine::Label* dealerSpeechText_ = nullptr;
};
