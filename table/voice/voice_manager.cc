/*
 * Turns a request for a spoken line into sound and pulsing rings. The request must pass the
 * setting, the table's busy time and the seat's own pause before a recording is picked and its
 * file looked up. The busy time and the seat's time are written only once playback has been
 * started, so a refused request changes neither.
 */
#include "table/voice/voice_manager.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/entry/game_time.h"
#include "core/manager/game_manager.h"
#include "core/trace/trace.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/sprite.h"
#include "table/common/table_random.h"
#include "table/seats/player.h"
#include "table/voice/voice_images.h"
#include "table/voice/voice_rules.h"

namespace {

// Indexed by Type, so the order must follow the enum: 4 gives "Thang", 9 gives "Vao_ban".
constexpr const char* kCategoryNames[] = {
    "Action_may_man", "An_phat", "Bi_ca_lang_phat", "Bi_phat_2nguoi", "Thang",
    "Thang_dac_biet", "Thua",    "Thua_dac_biet",   "Thuc_giuc",      "Vao_ban",
};
constexpr int kRingZOrder = 512;
constexpr uint8_t kRingOpacity = 150;

bool voiceSwitchOn() {
  // No manager, or one of another type, counts as the setting being off.
  auto* manager = dynamic_cast<GameManager*>(SuperManager::getInstance());
  return manager && manager->getConfig(ConfigType::Voice);
}

}  // namespace

const char* VoiceManager::categoryName(int type) {
  constexpr int count = static_cast<int>(std::size(kCategoryNames));
  return type >= 0 && type < count ? kCategoryNames[type] : "";
}

VoiceManager::~VoiceManager() {
  for (engine::Sprite* ring : focus_) {
    // Stopping the actions first keeps the ring's callback, which captures this object, from
    // changing focus_ during the loop or running after the object is gone.
    ring->stopAllActions();
    ring->removeFromParent();
  }
}

void VoiceManager::loadData() {
  std::optional<std::string> text =
      engine::FileUtils::getInstance().getStringFromFile(kCatalogueFile);
  if (!text || text->empty()) {
    trace::emit("voice", std::string("no catalogue ") + kCatalogueFile);
    return;
  }
  catalogue_.load(*text);
}

const VoiceInfo* VoiceManager::getRandomItem(Type type, int voice) {
  if (voice != kMale && voice != kFemale) voice = tableRandom(2) % 2 == 1 ? kMale : kFemale;
  const std::vector<VoiceInfo>* lines =
      catalogue_.find(voice == kMale ? "Nam" : "Nu", categoryName(type));
  if (!lines || lines->empty()) return nullptr;
  // At clock 12.5 s with 3 lines, 12500 % 3 = 2 picks the third. The pointer leads into the
  // catalogue's own list, so don't keep it across a reload.
  return &(*lines)[voice::pickIndex(entry::currentTime(), lines->size())];
}

void VoiceManager::playVoice(Type type, int voice, Player* seat) {
  if (!seat || !voiceSwitchOn()) return;
  const double now = entry::currentTime();
  if (busyUntil_ > now) return;
  auto last = lastLine_.find(seat->getSeatId());
  // A seat that spoke at 20 s is refused up to and including 30 s.
  if (last != lastLine_.end() && !(last->second + voice::kSeatPause < now)) return;
  const VoiceInfo* item = getRandomItem(type, voice);
  if (!item || !engine::FileUtils::getInstance().isFileExist(item->path)) return;
  engine::Audio::getInstance().playBackgroundMusic(item->path, false);
  // A 2500 ms line started at 20 s keeps the table busy until 26.5 s.
  busyUntil_ = now + voice::busySeconds(item->duration);
  runFocus(seat->getPosition(), item->duration, seat->getParent());
  lastLine_[seat->getSeatId()] = now;
}

void VoiceManager::runFocus(const engine::Vec2& position, int duration, engine::Node* parent) {
  if (!parent) return;
  // A 2500 ms line gets 2.5 / 0.75 = 3.33, so 4 rings, starting at 0, 0.375, 0.75 and 1.125 s.
  const int rings = voice::ringCount(duration);
  for (int i = 0; i < rings; ++i) {
    engine::Sprite* ring = engine::Sprite::create(entry::ImageName::IMG_BG_AVATA2);
    if (!ring) ring = engine::Sprite::create();  // an unknown image still pulses, unseen
    parent->addChild(ring, kRingZOrder);
    ring->setScale(1.0f);
    ring->setVisible(false);
    ring->setOpacity(kRingOpacity);
    ring->setPosition(position);
    const float start = i * voice::kRingStep;
    ring->runAction(engine::Sequence::create(
        engine::DelayTime::create(start), engine::Show::create(),
        engine::Ease::sineOut(engine::ScaleTo::create(2 * voice::kRingStep, 2.0f)),
        engine::Hide::create(), engine::CallFunc::create([this, ring] {
          // A finished ring leaves the list too, so the destructor handles just those still
          // waiting or pulsing.
          ring->removeFromParent();
          focus_.erase(ring);
        })));
    // Runs beside the sequence above: ring 0 starts to fade at 0.375 s and is gone at 0.75 s, just
    // as it hides.
    ring->runAction(
        engine::Sequence::create(engine::DelayTime::create(start + voice::kRingStep),
                                 engine::Ease::sineOut(engine::FadeOut::create(voice::kRingStep))));
    focus_.push_back(ring);
  }
}
