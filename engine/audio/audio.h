#pragma once

#include <string>
#include <vector>

namespace engine {

// Sound effects and background music. Headless nothing is heard: every call is recorded, so
// tests can check which sounds a screen asked for. Effects are played by file name and get an
// id from 1 up; a looping effect counts as
// playing until it is stopped, a single shot is over at once. Volumes are clamped to 0..1.
class Audio {
 public:
  struct Call {
    enum class Kind {
      kPlayEffect,
      kStopEffect,
      kStopAllEffects,
      kPreloadEffect,
      kUnloadEffect,
      kEffectsVolume,
      kPlayMusic,
      kStopMusic,
      kMusicVolume,
    };
    Kind kind;
    std::string file;  // as given
    bool loop = false;
    unsigned id = 0;
    float volume = 0;
  };

  static Audio& getInstance();

  // 0 (and nothing recorded) for an empty name.
  unsigned playEffect(const std::string& file, bool loop = false);
  void stopEffect(unsigned id);
  void stopAllEffects();
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }

  void playBackgroundMusic(const std::string& file, bool loop = true);
  void stopBackgroundMusic();
  bool isBackgroundMusicPlaying() const { return !music_.empty(); }
  const std::string& getBackgroundMusic() const { return music_; }
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return musicVolume_; }

  const std::vector<Call>& calls() const { return calls_; }
  // The files of every effect played since the last clear, in order.
  std::vector<std::string> playedEffects() const;
  // Ids of looping effects not stopped yet.
  std::vector<unsigned> playingEffects() const;
  bool isPreloaded(const std::string& file) const;
  void clearCalls() { calls_.clear(); }
  // Everything back to the start: calls, playing sounds, preloads, volumes 1, ids from 1.
  void reset();

 private:
  Audio() = default;

  std::vector<Call> calls_;
  std::vector<unsigned> looping_;
  std::vector<std::string> preloaded_;
  std::string music_;
  unsigned nextId_ = 1;
  float effectsVolume_ = 1;
  float musicVolume_ = 1;
};

}  // namespace engine
