/*
 * Models a particle effect as a queue of remaining lifetimes, with no positions. Creation reads
 * rates and sizes from the description; entering the scene schedules update, which ages the queue,
 * emits, ends emission and can finally remove the node.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/dump.h"

namespace engine {
namespace {

// Shared by all systems but read only in init, so a later change leaves existing systems as they
// are.
float size_ratio = 1;

constexpr int kMaxParticles = 100000;

float number(const PlistValue& description, const char* key, float fallback) {
  double value = description[key].asNumber(fallback);
  return std::isfinite(value) ? static_cast<float>(value) : fallback;
}

}  // namespace

void ParticleSystem::setSizeRatio(float ratio) {
  if (ratio > 0 && std::isfinite(ratio)) size_ratio = ratio;
}

float ParticleSystem::getSizeRatio() {
  return size_ratio;
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
  std::optional<PlistValue> description = loadPlistFile(file);
  if (!description) return nullptr;
  ParticleSystem* system = createWithDescription(*description);
  if (system) system->file_ = file;
  return system;
}

ParticleSystem* ParticleSystem::createWithDescription(const PlistValue& description) {
  return createAutoreleased<ParticleSystem>(description);
}

bool ParticleSystem::init(const PlistValue& description) {
  if (!description.isDict() || description["maxParticles"].isNone()) return false;
  totalParticles_ = std::clamp(description["maxParticles"].asInt(0), 0, kMaxParticles);
  duration_ = number(description, "duration", -1);
  life_ = std::max(number(description, "particleLifespan", 1), 0.0f);
  // 200 particles living 4 seconds give 50 a second; a zero lifespan gives rate 0, so nothing is
  // emitted.
  emissionRate_ = life_ > 0 ? static_cast<float>(totalParticles_) / life_ : 0;
  textureName_ = description["textureFileName"].asString();
  startSize_ = number(description, "startParticleSize", 0) / size_ratio;
  startSizeVariance_ = number(description, "startParticleSizeVariance", 0) / size_ratio;
  float finish = number(description, "finishParticleSize", 0);
  // Compared before scaling: with a ratio of 2 the marker -1 would turn into -0.5.
  endSize_ = finish == kSizeEqualToStart ? finish : finish / size_ratio;
  endSizeVariance_ = number(description, "finishParticleSizeVariance", 0) / size_ratio;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCredit_ = 0;
  particles_.clear();
}

void ParticleSystem::stopSystem() {
  active_ = false;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::update(float dt) {
  if (!(dt > 0)) return;
  // Entries start with the same lifespan and join at the back, so the front one expires first and
  // only the front needs checking.
  for (double& left : particles_) left -= dt;
  while (!particles_.empty() && particles_.front() <= 0) particles_.pop_front();
  if (active_) {
    elapsed_ += dt;
    emitCredit_ += emissionRate_ * dt;
    // Fractions carry over: at 50 a second, 0.03 s adds 1.5, which emits one and keeps 0.5.
    while (emitCredit_ >= 1 && static_cast<int>(particles_.size()) < totalParticles_) {
      particles_.push_back(life_);
      emitCredit_ -= 1;
    }
    // Credit is dropped at the cap, otherwise it would build up and burst out as places free.
    if (static_cast<int>(particles_.size()) >= totalParticles_) emitCredit_ = 0;
    if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
  }
  if (!active_ && particles_.empty() && autoRemove_) {
    // The parent may hold the last reference, so this one keeps the object alive until update
    // returns.
    Ref<ParticleSystem> keep(this);
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
  }
}

void ParticleSystem::describe(std::string& out) const {
  if (!file_.empty()) appendDumpField(out, "file", quoteDumpText(file_));
  appendDumpField(out, "particles", std::to_string(getParticleCount()));
  if (!active_) out += " stopped";
}

}  // namespace engine
