/*
 * Sound requests are recorded here as a list of calls, with no playback in these methods.
 * Alongside the list, small pieces of state track looping effects, preloaded files, the current
 * music and both volumes, so that queries need not replay it. Both are updated together in each
 * request, and reset clears them all.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float clampVolume(float volume) {
  // NaN is handled apart because std::clamp would let it through.
  return std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

Audio& Audio::getInstance() {
  static Audio* audio = new Audio();
  return *audio;
}

unsigned Audio::playEffect(const std::string& file, bool loop) {
  if (file.empty()) return 0;
  unsigned id = nextId_++;
  // 0 means that nothing was played, so when the counter wraps round it skips to 1.
  if (nextId_ == 0) nextId_ = 1;
  // Just looping effects are tracked, as nothing here learns when a one-shot effect ends.
  if (loop) looping_.push_back(id);
  calls_.push_back({Call::Kind::kPlayEffect, file, loop, id, effectsVolume_});
  return id;
}

void Audio::stopEffect(unsigned id) {
  std::erase(looping_, id);
  calls_.push_back({Call::Kind::kStopEffect, {}, false, id, 0});
}

void Audio::stopAllEffects() {
  looping_.clear();
  calls_.push_back({Call::Kind::kStopAllEffects, {}, false, 0, 0});
}

void Audio::preloadEffect(const std::string& file) {
  if (file.empty()) return;
  // A second preload of the same file is recorded as a call but adds no second entry.
  if (!isPreloaded(file)) preloaded_.push_back(file);
  calls_.push_back({Call::Kind::kPreloadEffect, file, false, 0, 0});
}

void Audio::unloadEffect(const std::string& file) {
  std::erase(preloaded_, file);
  calls_.push_back({Call::Kind::kUnloadEffect, file, false, 0, 0});
}

void Audio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  calls_.push_back({Call::Kind::kEffectsVolume, {}, false, 0, effectsVolume_});
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  if (file.empty()) return;
  music_ = file;
  calls_.push_back({Call::Kind::kPlayMusic, file, loop, 0, musicVolume_});
}

void Audio::stopBackgroundMusic() {
  music_.clear();
  calls_.push_back({Call::Kind::kStopMusic, {}, false, 0, 0});
}

void Audio::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  calls_.push_back({Call::Kind::kMusicVolume, {}, false, 0, musicVolume_});
}

// In call order, with repeats, and including effects stopped since.
std::vector<std::string> Audio::playedEffects() const {
  std::vector<std::string> files;
  for (const Call& call : calls_) {
    if (call.kind == Call::Kind::kPlayEffect) files.push_back(call.file);
  }
  return files;
}

std::vector<unsigned> Audio::playingEffects() const {
  return looping_;
}

bool Audio::isPreloaded(const std::string& file) const {
  return std::find(preloaded_.begin(), preloaded_.end(), file) != preloaded_.end();
}

void Audio::reset() {
  calls_.clear();
  looping_.clear();
  preloaded_.clear();
  music_.clear();
  // Ids start over, so one kept from before a reset may come to name a different effect.
  nextId_ = 1;
  effectsVolume_ = 1;
  musicVolume_ = 1;
}

}  // namespace engine
