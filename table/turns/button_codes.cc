/*
 * Decides what an action button leads to and returns it as a plan for the caller to carry out;
 * nothing is sent or shown here. planButton switches on the code and leaves the cases that hang on
 * more facts to start, meld, raise and confirmOrSend. In confirmOrSend and meld, fromButton set to
 * false is what turns a question into a send.
 */
#include "table/turns/button_codes.h"

namespace turns {

namespace {

using Step = ButtonPlan::Step;

ButtonPlan send(int id, bool clear, std::string key = "", std::string value = "") {
  ButtonPlan plan;
  plan.step = Step::kSend;
  plan.id = id;
  plan.key = std::move(key);
  plan.value = std::move(value);
  plan.clearMenu = clear;
  return plan;
}

// clearMenu stays false, so the buttons remain up unless the caller of this helper sets it.
ButtonPlan only(Step step, int id = 0) {
  ButtonPlan plan;
  plan.step = step;
  plan.id = id;
  return plan;
}

ButtonPlan toast(int textId) {
  ButtonPlan plan = only(Step::kToast);
  plan.textId = textId;
  return plan;
}

// A button asks first; any other item sends at once (and clears the buttons).
ButtonPlan confirmOrSend(int id, const ButtonFacts& facts) {
  if (facts.fromButton) return only(Step::kConfirm, id);
  return send(id, true);
}

ButtonPlan start(const ButtonFacts& facts) {
  // This must come before the next test: a lone player who is ready also has a ready count of 1
  // and would get the toast instead of the question.
  if (facts.seatedCount == 1) return only(Step::kConfirmStartAlone, action::kStartAlone);
  if (facts.readyOrBossCount == 1) return toast(text::kAlone);
  if (facts.readyOrBossCount != facts.seatedCount) return toast(text::kNotReady);
  if (facts.meSeated && facts.meBoss) return send(action::kStart, true);
  // All are ready but the own player is not the seated boss: the buttons are cleared and nothing
  // is sent.
  ButtonPlan plan;
  plan.clearMenu = true;
  return plan;
}

ButtonPlan meld(const ButtonFacts& facts) {
  // An answered question sends the cards stored when it was asked, not those raised now.
  // storeAction below is what has them saved first.
  if (!facts.fromButton) return send(action::kMeld, true, "cards", facts.storedAction);
  if (facts.raisedCount < 3) return only(Step::kShowSuggestion);
  // Raising exactly the suggested cards counts as agreement and skips the question.
  ButtonPlan plan = facts.raisedText == facts.suggestion
                        ? send(action::kMeld, true, "cards", facts.raisedText)
                        : only(Step::kConfirm, action::kMeld);
  plan.storeAction = true;
  return plan;
}

ButtonPlan raise(const ButtonFacts& facts) {
  if (facts.buttonTag != 0) return only(Step::kBetControl, action::kRaise);
  int value = facts.sliderShown ? facts.sliderValue : facts.firstFastCode;
  // A negative amount gives an empty plan, which leaves the buttons up; 0 is still sent.
  if (value < 0) return ButtonPlan{};
  return send(action::kRaise, true, "money", std::to_string(value));
}

}  // namespace

ButtonPlan planButton(int code, const ButtonFacts& facts) {
  // Toggles are taken out first, so the switch sees only codes from 0 up.
  if (code < 0) return only(Step::kToggle, code);
  switch (code) {
    case action::kStart:
      return start(facts);
    case action::kSort:
      return only(Step::kSortHand);
    case action::kFire:
      return only(Step::kFireRaised, action::kFire);
    case action::kPass:
      // With Confirm on the pass asks first, and the answer sends the pass itself.
      if (facts.confirmSetting) return confirmOrSend(action::kPass, facts);
      return send(action::kPass, true);
    case action::kSignal:
      return confirmOrSend(action::kSignal, facts);
    case action::kShowCards:
    case action::kArrange:
      return send(code, true, "cards", facts.handKeys);
    case action::kFlipAll:
      return only(Step::kFlipAll, action::kFlipAll);
    case action::kEat:
      // Highlighted cards in the hand skip the question, even for a real button press.
      if (facts.handHasEffectCards) return send(action::kEat, true);
      return confirmOrSend(action::kEat, facts);
    case action::kMeld:
      return meld(facts);
    case action::kSendCard:
      return only(Step::kSendCardDialog, action::kSendCard);
    case action::kXet:
      return only(Step::kXetDialog, action::kXet);
    case action::kRaise:
      return raise(facts);
    case action::kReset: {
      ButtonPlan plan = only(Step::kResetAndSend, action::kReset);
      plan.clearMenu = true;
      return plan;
    }
    case 135:
    case 136:
    case 137:
      // Unlike the default, these codes keep the buttons on screen after sending.
      return send(code, false);
    default:
      return send(code, true);
  }
}

}  // namespace turns
