#pragma once

#include <string>

namespace turns {

// Command ids the button codes name.
namespace action {
constexpr int kReady = 1;
constexpr int kStart = 4;
constexpr int kSort = 5;
constexpr int kFire = 7;
constexpr int kPass = 8;
constexpr int kSignal = 20;
constexpr int kShowCards = 22;
constexpr int kFlipAll = 23;
constexpr int kEat = 25;
constexpr int kMeld = 26;
constexpr int kSendCard = 28;
constexpr int kFlipDone = 32;
constexpr int kXet = 52;
constexpr int kArrange = 55;
constexpr int kRaise = 59;
constexpr int kReset = 66;
constexpr int kPreMenu = 95;
constexpr int kChoice = 103;
constexpr int kStartAlone = 116;
}  // namespace action

// Text ids of the turn's toasts and confirmations.
namespace text {
constexpr int kNotReady = 197;
constexpr int kConfirmAction = 256;
constexpr int kOk = 257;
constexpr int kNoCards = 258;
constexpr int kBadCards = 259;
constexpr int kStartAlone = 261;
constexpr int kAlone = 262;
}  // namespace text

// What the table knows when a button code arrives.
struct ButtonFacts {
  // The item is an action button. A confirmed popup answer and a pre-ticked action sent by an
  // "auto" list are not: they never ask again.
  bool fromButton = true;
  int seatedCount = 0;
  int readyOrBossCount = 0;  // seated players that are the boss or ready (state 1)
  bool meSeated = false;
  bool meBoss = false;
  bool confirmSetting = false;      // the Confirm setting
  bool handHasEffectCards = false;  // the own hand holds highlighted cards
  int raisedCount = 0;
  std::string raisedText;    // the raised cards' keys, sorted, as a card-id text
  std::string suggestion;    // the own hand's last suggestion text
  std::string storedAction;  // "action" of the request record
  std::string handKeys;      // the keys of every own card joined by ','
  int buttonTag = 0;         // the raise button's tag: not 0 opens the bet control
  bool sliderShown = false;
  int sliderValue = 0;
  int firstFastCode = 0;
};

// What a button code makes the table do.
struct ButtonPlan {
  enum class Step {
    kNothing,
    kToggle,             // flip the ticks of the code's buttons
    kSend,               // gameAction(id, request id, key, value)
    kToast,              // the text of textId
    kConfirm,            // showConfirmAction(the button)
    kConfirmStartAlone,  // text 261; on OK while seated gameAction(116, "", "", "")
    kSortHand,
    kFireRaised,      // onFireCard(raised cards, true)
    kFlipAll,         // flipAllCard(own hand, 23), then checkForFlipFinish when any flipped
    kShowSuggestion,  // re-show the hand's last suggestion
    kSendCardDialog,  // showSendCard(0)
    kXetDialog,
    kBetControl,    // showBetControl(the button)
    kResetAndSend,  // the table's reset, then send id
  };
  Step step = Step::kNothing;
  int id = 0;
  std::string key;
  std::string value;
  int textId = 0;
  bool clearMenu = false;    // clear the buttons afterwards
  bool storeAction = false;  // store raisedText as the request record's "action" first
};

// The plan for a button code (the table of codes: toggles, start, sort, fire, pass, signal, show
// and arrange, flips, eat, meld, send card, xet, raise, reset, the plain sends).
ButtonPlan planButton(int code, const ButtonFacts& facts);

}  // namespace turns
