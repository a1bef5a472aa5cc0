#pragma once

#include <cstdint>

#include "core/json/obj.h"
#include "engine/base/object.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/sprite.h"
#include "table/cards/card_config.h"

namespace engine {
class Action;
}
class ActionSet;

// The sprite of one playing card: the entry it shows, its identity (id and rank keys), the flags
// a card list sets, a tinted overlay, and its own motion. A card glides toward its target with
// an exponential ease and runs its animations from its own ActionSet; both are stepped by
// Card::update, which the card layer calls once a frame with a capped time step.
class Card : public engine::Sprite {
 public:
  // Action tags (bit masks) of the card's set.
  static constexpr int kTagRotate = 2;    // the turn to the layout angle
  static constexpr int kTagScale = 4;     // scale steps
  static constexpr int kTagFlip = 8;      // flip, z-order restore, face reveal after a deal
  static constexpr int kTagHide = 32;     // deferred hide, delayed fly-in
  static constexpr int kTagOpacity = 64;  // opacity steps of the pulse
  static constexpr int kTagPulse = 128;   // the repeating highlight pulse
  static constexpr int kTagAll = -1;

  // Overlay colours, 0xRRGGBB.
  static constexpr uint32_t COLOR_EAT = 0x8DC63F;
  static constexpr uint32_t COLOR_SENT = 0xDA2C0A;
  static constexpr uint32_t COLOR_NORMAL = 0xFFFFFF;
  static constexpr uint32_t COLOR_SUGGEST = 0xF41313;

  static Card* create();
  bool init() override;
  // A random tilt in whole degrees from -8 to 7.
  static int randomTilt();
  ~Card() override;

  // Back to a neutral state: no actions, delay or pending show, no rotation or tilt, not
  // moving, no cache, no overlay, lowered, white, opaque, keys 0. Id, config, group, pos, view,
  // flip and targetX stay.
  void reset();

  // Overlay type: 0 none (hidden), 1 eaten, 2 sent, 3 plain mark, 4 suggested, others plain.
  void setType(int type);
  int getType() const { return type_; }
  static engine::Color3 getColorFor(int type);
  engine::Sprite* getOverlay() const { return overlay_; }

  // Glides to target in later steps, or places the card there at once when it is within 1 unit.
  void startMove(const engine::Vec2& target);
  // Stops every action and the glide where the card stands.
  void stand();
  // Removes the actions sharing a bit with tag, appends action, starts it on this card and tags
  // it. Returns the action.
  engine::Action* addAction(engine::Action* action, int tag);
  ActionSet* getActionSet() const { return actions_; }

  void update(float dt) override;
  // Placing the card ends its glide there: it stands at the new position.
  void setPosition(const engine::Vec2& position) override;
  using engine::Sprite::setPosition;

  // --- motion state
  bool isRaised() const { return raised_; }
  void setRaised(bool raised) { raised_ = raised; }
  const engine::Vec2& getMovePosition() const { return movePosition_; }
  const engine::Vec2& getTarget() const { return target_; }
  void setTarget(const engine::Vec2& target) { target_ = target; }
  bool isActive() const { return active_; }
  void setActive(bool active) { active_ = active; }
  bool isMoving() const { return moving_; }
  void setMoving(bool moving) { moving_ = moving; }
  float getDelay() const { return delay_; }
  void setDelay(float delay) {
    delay_ = delay;
    if (delay > 0) active_ = true;
  }
  bool isShowPending() const { return showPending_; }
  void setShowPending(bool pending) {
    showPending_ = pending;
    if (pending) active_ = true;
  }

  // --- properties
  virtual float getBaseAngle() const { return baseAngle_; }
  virtual void setBaseAngle(float angle) { baseAngle_ = angle; }
  virtual CardConfig* getConfig() const { return config_.get(); }
  virtual void setConfig(CardConfig* config) { config_ = config; }
  virtual int getID() const { return id_; }
  virtual void setID(int id) { id_ = id; }
  virtual int getKey() const { return key_; }
  virtual void setKey(int key) { key_ = key; }
  virtual int getKey2() const { return key2_; }
  virtual void setKey2(int key) { key2_ = key; }
  virtual char getGroup() const { return group_; }
  virtual void setGroup(char group) { group_ = group; }
  virtual char getPos() const { return pos_; }
  virtual void setPos(char pos) { pos_ = pos; }
  virtual bool getView() const { return view_; }
  virtual void setView(bool view) { view_ = view; }
  virtual bool getFlip() const { return flip_; }
  virtual void setFlip(bool flip) { flip_ = flip; }
  virtual bool getOld() const { return old_; }
  virtual void setOld(bool old) { old_ = old; }
  virtual bool getEffect() const { return effect_; }
  virtual void setEffect(bool effect) { effect_ = effect; }
  virtual float getTargetX() const { return targetX_; }
  virtual void setTargetX(float x) { targetX_ = x; }
  virtual Obj* getCache() const;
  virtual void setCache(Obj* cache);

  const char* kindName() const override { return "Card"; }

  // The card layer's stepping pass that last stepped this card.
  uint64_t stepPass = 0;

 private:
  ActionSet* actions_ = nullptr;       // one reference
  engine::Sprite* overlay_ = nullptr;  // a child
  bool raised_ = false;
  int type_ = 0;
  engine::Vec2 movePosition_;
  engine::Vec2 target_;
  bool active_ = false;
  bool moving_ = false;
  float delay_ = 0;
  bool showPending_ = false;

  float baseAngle_ = 0;
  engine::Ref<CardConfig> config_;  // held, so a reload never leaves it on a freed entry
  int id_ = 0;
  int key_ = 0;
  int key2_ = 0;
  char group_ = 0;
  char pos_ = 0;
  bool view_ = true;
  bool flip_ = false;
  bool old_ = false;
  bool effect_ = false;
  float targetX_ = 0;
  engine::Ref<Obj> cache_;
};
