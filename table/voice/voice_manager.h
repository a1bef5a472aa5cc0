#pragma once

#include <map>
#include <string>

#include "engine/base/retain_vector.h"
#include "engine/math/geometry.h"
#include "table/voice/voice_catalogue.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class Player;

// Spoken lines at a card table (a base of the table screen): picks a recording by category and
// voice from "voiceinfo.txt", plays it on the music channel, keeps lines from overlapping and
// one seat from speaking more than once in 10 s, and pulses rings from the speaking seat.
class VoiceManager {
 public:
  // Categories; their names are the catalogue's keys (categoryName).
  enum Type : int {
    ActionMayMan = 0,
    AnPhat = 1,
    BiCaLangPhat = 2,
    BiPhat2Nguoi = 3,
    Thang = 4,
    ThangDacBiet = 5,
    Thua = 6,
    ThuaDacBiet = 7,
    ThucGiuc = 8,
    VaoBan = 9,
  };
  // Voices; any other value picks one of the two at random.
  static constexpr int kMale = 1;    // "Nam"
  static constexpr int kFemale = 2;  // "Nu"
  static constexpr const char* kCatalogueFile = "voiceinfo.txt";

  // The catalogue key of a category; "" outside 0..9.
  static const char* categoryName(int type);

  VoiceManager() = default;
  VoiceManager(const VoiceManager&) = delete;
  VoiceManager& operator=(const VoiceManager&) = delete;
  // Takes its rings off the table: their actions call back into this object.
  ~VoiceManager();

  // Reads "voiceinfo.txt" through the search paths. A missing or unreadable file leaves the
  // catalogue as it was (empty at first), with a trace line.
  void loadData();
  // The table's seat says a line of the category: nothing when the Voice setting is off, a line
  // still plays (busy), the seat started one 10 s ago or less, or no recording of the category
  // in that voice exists with its sound file on the search paths. Otherwise the file plays on
  // the music channel once, the table is busy for its length + 4 s, rings pulse from the seat
  // on its parent and the seat's time (kept by seat id) is the game clock.
  void playVoice(Type type, int voice, Player* seat);
  // The recording the clock picks in that voice's category; null when there is none. A voice
  // other than 1 or 2 is picked at random, and when it lacks the category the other voice is
  // not tried.
  const VoiceInfo* getRandomItem(Type type, int voice);
  // Rings for a line of `duration` ms at `position` on `parent` (z-order 512): ring i waits
  // i × 0.375 s, shows, doubles its size over 0.75 s while fading over the second half, and
  // goes. Nothing without a parent.
  void runFocus(const engine::Vec2& position, int duration, engine::Node* parent);

  double getBusyUntil() const { return busyUntil_; }
  void setBusyUntil(double seconds) { busyUntil_ = seconds; }
  const engine::RetainVector<engine::Sprite>& getFocusRings() const { return focus_; }
  const VoiceCatalogue& getCatalogue() const { return catalogue_; }

 private:
  double busyUntil_ = 0;  // game clock, seconds
  engine::RetainVector<engine::Sprite> focus_;
  VoiceCatalogue catalogue_;
  // By seat id, not by node: a seat node can go and another take its address.
  std::map<int, double> lastLine_;
};
