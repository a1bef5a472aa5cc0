#pragma once

#include <string>
#include <vector>

#include "engine/base/retain_vector.h"
#include "engine/math/geometry.h"
#include "engine/scene/node.h"
#include "table/cards/card_info.h"
#include "table/cards/card_validator.h"
#include "ui/touch/touchable.h"

class Card;
class CardLayer;
class CardListener;

// The cards of one seat: the hand (layer 0) and what the player has laid out in front of them.
// Cards live in four lists by layer and are owned by the card layer, not by the hand:
//   layer 0 -> hand; 3 -> hand in large mode, else lower; 4 -> lower; 1, 2 -> played.
// The middle list stays empty in a seat's hand (the centre piles use it).
//
// Layout (relayout) places one layer's cards from the anchor (the node position) along the step,
// half a step between groups; while needSet is true cards are placed at once, afterwards they
// glide and turn over 0.2 s, and a deal into the hand is animated.
class CardGroup : public engine::Node, public ITouchable, public CardValidator {
 public:
  enum CardType : int { TYPE_NORMAL = 0, TYPE_SMALL = 1 };
  enum CardAlign : int { ALIGN_CENTER = 0, ALIGN_COLUMN = 1, ALIGN_LEFT = 2, ALIGN_RIGHT = 3 };
  // Touch states.
  enum TouchState : int {
    TOUCH_IDLE = 0,
    TOUCH_PRESSED = 1,
    TOUCH_DRAG = 2,
    TOUCH_GROUP_DRAG = 3,
    TOUCH_SWEEP = 4
  };
  static constexpr int kLayers = 5;

  static CardGroup* create();
  CardGroup();
  ~CardGroup() override;

  virtual float getWidth() const { return width_; }
  virtual void setWidth(float width) { width_ = width; }
  virtual CardListener* getListener() const { return listener_; }
  virtual void setListener(CardListener* listener) { listener_ = listener; }
  virtual bool getDown() const { return down_; }
  virtual void setDown(bool down) { down_ = down; }
  virtual bool getSwap() const { return swap_; }
  virtual void setSwap(bool swap) { swap_ = swap; }
  virtual int getSpace() const { return space_; }
  virtual void setSpace(int space) { space_ = space; }
  virtual bool getNeedSet() const { return needSet_; }
  virtual void setNeedSet(bool needSet) { needSet_ = needSet; }
  virtual bool getCanRandom() const { return canRandom_; }
  virtual void setCanRandom(bool canRandom) { canRandom_ = canRandom; }
  // Every card back to the card layer, the hand back to its home position.
  virtual void reset();
  virtual bool getCanFireMultiCard() const { return canFireMultiCard_; }
  virtual void setCanFireMultiCard(bool can) { canFireMultiCard_ = can; }

  // Touch (card_group_touch.cc).
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  // The top card of the hand under a point of the card layer, or null.
  Card* getCardAt(const engine::Vec2& point) const;
  // The card's hit rectangle (its scaled box's corner, the unscaled size) holds the point.
  bool contain(const Card* card, const engine::Vec2& point) const;
  // Raises or lowers a card: it glides to its slot x, raised by the raise height or not.
  void upCard(Card* card, bool raise);
  // The dragged card alone while one card is dragged, else the raised cards in hand order.
  std::vector<Card*> getUpCards() const;
  // Whether several cards may be selected: never with fewer than two cards in the hand.
  bool canFireMultiCard() const;
  // Lowers every card but the touched one when lower is set, then lays the hand out.
  void resetAllCard(bool lower);

  // Operations driven by the server's card lists (card_group_ops.cc).
  // Re-uses cards of the layer for parsed cards, the last parsed first: exact matches first,
  // then cards out of view or face down, in list order. Used parsed cards leave infos.
  void moveCard(std::vector<CardInfo>& infos, std::vector<Card*>& out, int layer);
  void sendCard(CardGroup* from, const std::string& cards, const std::string& sentId);
  void downallPhom(const std::string& cards);
  void eatCard(const std::string& id, CardGroup* from);
  void showRemainCard(const std::string& cards);
  bool findCard(const CardInfo& info, const std::vector<std::vector<Card*>*>& lists,
                std::vector<Card*>& out);
  using CardValidator::findCard;
  void sortCard();
  void showSuggest(const std::string& ids);
  void showBlindCard(const std::string& ids);
  void addEffectCard(Card* card);
  void clearAllEffect();

  // Moves the node, then lays out layers 0, 4, 3 and 2.
  void setPosition(const engine::Vec2& position) override;
  using engine::Node::setPosition;

  void setup(CardType type, CardAlign align, int side, const engine::Vec2& position, int direction);
  void switchMode(bool large);
  void relayout(int layer);
  // Layers 0, 3, 2, 4.
  void relayoutAllCard();
  // The list of a layer (the hand for any layer outside 0 to 4).
  std::vector<Card*>& getCard(int layer);
  // 0 for layer 0; 1 for layers 1, 3, 4; 2 for layer 2; plus 0.2 in large mode.
  float getLayerIndex(int layer) const;
  // Orders the layer's list by group (and key, except in game 3); returns the number of groups.
  int getGroupCount(int layer);
  // Adds cards to their layers and lays them out; returns the deal length in seconds.
  float addCard(const std::vector<Card*>& cards);
  // Makes the parsed cards on the card layer, appends them to out, places them at this hand.
  void makeCard(const std::vector<CardInfo>& infos, std::vector<Card*>& out);
  // The pending cards go back to the end of the hand list.
  void clearPendingCard();
  // The flip of a face-down card to its face, 0.45 s; a negative scale means the hand's.
  void flipCard(Card* card, float scale = -1);

  static std::string toString(const std::vector<int>& ids);
  static std::vector<int> toIntArray(std::string_view text);

  // --- settings and state
  CardLayer* getCardLayer() const { return cardLayer_; }
  void setCardLayer(CardLayer* layer) { cardLayer_ = layer; }
  CardType getType() const { return type_; }
  CardAlign getAlign() const { return align_; }
  int getSide() const { return side_; }
  float getScale() const { return scale_; }
  void setScale(float scale) { scale_ = scale; }
  float getScale2() const { return scale2_; }
  void setScale2(float scale) { scale2_ = scale; }
  const engine::Vec2& getStep() const { return step_; }
  const engine::Vec2& getLargeStep() const { return largeStep_; }
  const engine::Vec2& getLayerOffset() const { return layerOffset_; }
  const engine::Size& getCardSize() const { return cardSize_; }
  int getZStep() const { return zStep_; }
  int getZBase() const { return zBase_; }
  int getZDirection() const { return zDirection_; }
  bool isLargeMode() const { return largeMode_; }
  const engine::Vec2& getHomePosition() const { return homePosition_; }
  float getRaiseHeight() const { return raiseHeight_; }
  bool getTouchBeforeDeal() const { return touchBeforeDeal_; }
  void setTouchEnabled(bool enabled) { enabled_ = enabled; }
  std::vector<Card*>& getPendingCards() { return pending_; }
  const engine::RetainVector<Card>& getEffectCards() const { return effectCards_; }
  Card* getTouchedCard() const { return touchedCard_; }
  int getTouchState() const { return touchState_; }
  const std::string& getLastSuggestion() const { return lastSuggestion_; }

  const char* kindName() const override { return "CardGroup"; }
  // The dump's fields: each non-empty list as card ids in list order (0 is a face-down card).
  void describe(std::string& out) const override;

 protected:
  // Appends " key=id,id,..." when the list holds cards.
  static void describeCards(std::string& out, const char* key, const std::vector<Card*>& cards);
  // The current game id.
  static int game();
  // Drops the pulsing highlight of every effect card and empties the effect list.
  void dropEffects();
  // Forgets the touch (touched card, drop target, state) without laying anything out.
  void cancelTouch();
  // The sweep step and the reorder by x while a card is dragged (card_group_touch.cc).
  void upCurrentCard(const engine::Vec2& location);
  void resortCardIfNeeded();

  std::vector<Card*> pending_;
  float width_ = 0;
  CardListener* listener_ = nullptr;
  bool down_ = false;
  bool swap_ = false;
  int space_ = 0;
  bool needSet_ = true;
  bool touchBeforeDeal_ = false;
  bool canRandom_ = true;
  engine::Vec2 homePosition_;
  engine::RetainVector<Card> effectCards_;
  CardLayer* cardLayer_ = nullptr;
  CardAlign align_ = ALIGN_CENTER;
  CardType type_ = TYPE_NORMAL;
  int zDirection_ = -1;
  int zBase_ = 50;
  engine::Vec2 layerOffset_;
  std::vector<Card*> hand_;
  std::vector<Card*> lower_;
  std::vector<Card*> middle_;
  std::vector<Card*> played_;
  engine::Vec2 step_;
  float scale_ = 0.65f;
  float scale2_ = 0.65f;
  int zStep_ = 1;
  int side_ = 0;
  engine::Size cardSize_;
  bool largeMode_ = false;

  // Touch state: the card under the finger at touch-down, where the finger went down (moved
  // along during a sweep), where the card stood then, the state, the value taps and sweeps give
  // to raised, where a group drag's lead started, and the card a drop would exchange with (the
  // last card swept during a sweep). All of it is cleared with the touch.
  Card* touchedCard_ = nullptr;
  engine::Vec2 touchStart_;
  engine::Vec2 touchedStartPosition_;
  int touchState_ = TOUCH_IDLE;
  bool raiseToggle_ = false;
  engine::Vec2 dragOrigin_;
  Card* dropTarget_ = nullptr;

  engine::Vec2 largeStep_;
  float raiseHeight_ = 0;
  bool canFireMultiCard_ = false;
  std::string lastSuggestion_;
};
