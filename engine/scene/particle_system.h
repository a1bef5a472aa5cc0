#pragma once

#include <deque>
#include <string>

#include "engine/resources/plist.h"
#include "engine/scene/node.h"

namespace engine {

// A particle effect from a description property list. Headless it keeps the real counts: it
// emits maxParticles / particleLifespan particles a second while active, each living
// particleLifespan seconds, stops emitting once `duration` has passed (-1: never), and removes
// itself when finished if asked to. Sizes read from a description (start and finish sizes and
// their variances) are divided by the size ratio set at start-up; a finish size of -1 ("as the
// start") is kept as it is.
class ParticleSystem : public Node {
 public:
  static constexpr float kSizeEqualToStart = -1;

  static void setSizeRatio(float ratio);
  static float getSizeRatio();

  // Null when the file is missing or not a particle description.
  static ParticleSystem* create(const std::string& file);
  static ParticleSystem* createWithDescription(const PlistValue& description);
  using Node::init;
  bool init(const PlistValue& description);

  float getStartSize() const { return startSize_; }
  float getStartSizeVariance() const { return startSizeVariance_; }
  float getEndSize() const { return endSize_; }
  float getEndSizeVariance() const { return endSizeVariance_; }
  int getTotalParticles() const { return totalParticles_; }
  float getDuration() const { return duration_; }
  float getLife() const { return life_; }
  float getEmissionRate() const { return emissionRate_; }
  const std::string& getTextureName() const { return textureName_; }
  const std::string& getFile() const { return file_; }

  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  // Starts emitting again from nothing.
  void resetSystem();
  // Stops emitting; living particles run out.
  void stopSystem();
  bool isActive() const { return active_; }
  int getParticleCount() const { return static_cast<int>(particles_.size()); }

  void onEnter() override;
  void update(float dt) override;
  const char* kindName() const override { return "ParticleSystem"; }
  void describe(std::string& out) const override;

 private:
  std::string file_;
  std::string textureName_;
  int totalParticles_ = 0;
  float duration_ = -1;
  float life_ = 1;
  float emissionRate_ = 0;
  float startSize_ = 0, startSizeVariance_ = 0;
  float endSize_ = 0, endSizeVariance_ = 0;

  bool active_ = true;
  bool autoRemove_ = false;
  double elapsed_ = 0;
  double emitCredit_ = 0;
  std::deque<double> particles_;  // time each one has left
};

}  // namespace engine
