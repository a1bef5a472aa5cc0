/*
 * Turns a hand's result into what the table shows and plays: its type, its colour and plate, its
 * sound and voice, and its text. The functions keep no state of their own; decideResultCue
 * advances the random source its caller passes in.
 */
#include "table/results/result_rules.h"

#include "core/entry/image_name.h"

namespace {

constexpr int kWinVoice = 4;
constexpr int kSpecialVoice = 5;
constexpr int kLoseVoices[2] = {6, 7};

}  // namespace

WinType winTypeFromBest(int best) {
  if (best == 1 || best == 2) return kWinTypeWin;
  if (best == 3) return kWinTypeLose;
  return kWinTypeSpecial;
}

engine::Color3 resultColour(int type) {
  switch (type) {
    case kWinTypeWin:
      return engine::Color3(255, 204, 0);
    case kWinTypeLose:
      return engine::Color3(211, 191, 191);
    default:
      return engine::Color3(107, 54, 15);
  }
}

const char* resultPlate(int type) {
  switch (type) {
    case kWinTypeWin:
      return entry::ImageName::IMG_GAME_BG_THANG;
    case kWinTypeLose:
      return entry::ImageName::IMG_GAME_BG_THUA;
    default:
      return entry::ImageName::IMG_GAME_BG_HOA;
  }
}

ResultCue decideResultCue(int best, int seated, bool isMe, std::mt19937& random) {
  const int chance = seated > 3 ? seated / 2 : 1;
  // A chance of 1 makes the roll 0 whatever number is drawn; with 7 seated, 7 / 2 gives 3, so
  // about one result in three gets a cue.
  const int roll = static_cast<int>(random() % static_cast<unsigned>(chance));
  ResultCue cue;
  if (roll != 0 || best == 0) return cue;
  if (best == 1) {
    cue.sound = "win";
    cue.voice = kWinVoice;
  } else if (best == 3) {
    cue.sound = "lose";
    cue.voice = kLoseVoices[random() % 2];
  } else {
    cue.sound = "win_spec";
    cue.voice = kSpecialVoice;
  }
  // Another player's result loses the sound but keeps its voice.
  if (!isMe) cue.sound.clear();
  return cue;
}

std::string resultText(const std::string& windes) {
  const size_t first = windes.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  std::string text = windes.substr(first);
  for (char& c : text) {
    if (c == ' ') c = '\n';
  }
  return text;
}
