/*
 * Fits a picture into a box and swaps its image as downloads answer. The download methods all lead
 * to request, which ends the earlier wait, records the new key and asks the current screen; the
 * answer comes back through onDownloaded, which hands a file path to setImage, where the picture
 * is scaled again. init has to run first, since it sets the box, the fit mode and the picture
 * sprite that the rest works on. The badge and the ring hang on the frame, are built on first use
 * and are then reused.
 */
#include "ui/picture/avatar.h"

#include <algorithm>

#include "core/entry/image_name.h"
#include "core/entry/scale.h"
#include "core/message/packet.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "ui/builders/image_lookup.h"
#include "ui/builders/node_builders.h"
#include "ui/picture/image_requester.h"

namespace {

engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  return engine::Vec2(size.width / 2, size.height / 2);
}

}  // namespace

Avatar* Avatar::create(float size, const std::string& frameImage, float inset) {
  return engine::createAutoreleased<Avatar>(size, size, frameImage, inset);
}

Avatar* Avatar::create(float width, float height) {
  return engine::createAutoreleased<Avatar>(width, height, std::string(), 0.0f);
}

Avatar::~Avatar() {
  // Balances the retain in setPacket.
  if (packet_) packet_->release();
}

bool Avatar::init(float width, float height, const std::string& frameImage, float inset) {
  if (!NodeButton::init()) return false;
  setHasEffect(true);
  setCascadeOpacityEnabled(true);
  // The side that is missing takes the value of the other, so the box becomes square: create(0,
  // 80) gives 80 by 80 with only the height setting the scale. When both are below 1 this branch
  // wins.
  if (width < 1) {
    fitMode_ = kFitHeight;
    width = height;
  } else if (height < 1) {
    fitMode_ = kFitWidth;
    height = width;
  } else {
    fitMode_ = kFitInside;
  }
  inset_ = inset;
  setContentSize(engine::Size(width, height));
  picture_ = engine::Sprite::create();
  picture_->setPosition(centreOf(this));
  addChild(picture_);
  if (!frameImage.empty()) {
    frame_ = addSprite(nullptr, frameImage, centreOf(this));
    frame_->setCascadeColorEnabled(true);
    frame_->setCascadeOpacityEnabled(true);
    // The frame fills the whole box; inset_ shrinks only the picture.
    fit(frame_, 0);
    addChild(frame_, 1);
  }
  return true;
}

void Avatar::fit(engine::Sprite* sprite, float inset) {
  if (!sprite) return;
  const engine::Size& box = getContentSize();
  const engine::Size& image = sprite->getContentSize();
  // The inset comes off both sides: a box 100 wide with an inset of 5 leaves 90, so an image 180
  // wide gets a scale of 0.5.
  float w = box.width - 2 * inset;
  float h = box.height - 2 * inset;
  // An empty image has nothing to fit; dividing by its zero side would give an infinite scale.
  float byWidth = image.width > 0 ? w / image.width : 1;
  float byHeight = image.height > 0 ? h / image.height : 1;
  switch (fitMode_) {
    case kFitWidth:
      sprite->setScale(byWidth);
      break;
    case kFitHeight:
      sprite->setScale(byHeight);
      break;
    case kFitInside:
      // The smaller factor keeps both sides within the box: of 0.5 by width and 0.75 by height,
      // 0.5 is used. The two other modes may let the side they ignore overflow.
      sprite->setScale(std::min(byWidth, byHeight));
      break;
  }
}

void Avatar::setImage(const std::string& image) {
  // Nothing rather than the previous picture, which may be another player's.
  if (!showImageFileFirst(picture_, image)) picture_->setTexture(nullptr);
  // The new image may differ in size from the last one, so the old scale cannot be kept.
  fit(picture_, inset_);
}

void Avatar::setPacket(Packet* packet) {
  if (packet == packet_) return;
  // Retained before the old record is released, in case that one holds the last reference to the
  // new one.
  if (packet) packet->retain();
  if (packet_) packet_->release();
  packet_ = packet;
}

void Avatar::download(Packet* user, const std::string& fallback) {
  // Set before the request, because a reply may come from inside it and onDownloaded writes the
  // version to this record. A null user still makes a request, with an empty key, so the wait for
  // the former key ends.
  setPacket(user);
  std::string key = user ? user->getString("reskey") : std::string();
  std::string version = user ? user->getString("version") : std::string();
  request(key, version, fallback);
}

void Avatar::download(const std::string& key, const std::string& fallback) {
  request(key, "0", fallback);
}

void Avatar::download2(const std::string& key, const std::string& version,
                       const std::string& fallback) {
  request(key, version, fallback);
}

void Avatar::request(const std::string& key, const std::string& version,
                     const std::string& fallback) {
  ImageRequester* requester = currentImageRequester();
  // The old wait ends here: a recycled avatar must not be kept, nor called, for its old key.
  if (requested_ && requester) requester->cancelImage(this, key_);
  // Both fields are set before requestImage, which may reply at once: onDownloaded would drop that
  // reply if key_ still held the old key.
  key_ = key;
  requested_ = requester != nullptr;
  if (requester) requester->requestImage(this, key, version, fallback);
}

void Avatar::onDownloaded(const std::string& key, const std::string& version,
                          const std::string& path) {
  // Exact match, an empty key included: an avatar asked for nothing takes no stray reply.
  if (key != key_) return;
  // The record gets the version even when path is empty; in that case the picture on view stays.
  if (packet_) packet_->add("version", version);
  if (!path.empty()) setImage(path);
}

void Avatar::setVip(int level) {
  if (!frame_) return;
  std::string icon = entry::vipIconName(level);
  if (icon.empty()) {
    // Hidden, not removed, so a later level can reuse the sprite.
    if (vipBadge_) vipBadge_->setVisible(false);
    return;
  }
  if (!vipBadge_) {
    vipBadge_ = engine::Sprite::create();
    vipBadge_->setAnchorPoint(engine::Vec2(0.5f, 0));
    // In the frame's own coordinates, so the badge is scaled together with the frame.
    vipBadge_->setPosition(frame_->getContentSize().width / 2, entry::scalef(-1));
    vipBadge_->setScale(0.75f);
    frame_->addChild(vipBadge_);
  }
  // If no image is found for the icon, the badge is hidden and does not go on showing the previous
  // level.
  vipBadge_->setVisible(showImageFileFirst(vipBadge_, icon));
}

void Avatar::setVip(Packet* user) {
  int level = user ? user->getInt("viptype2", user->getInt("viptype", 0)) : 0;
  setVip(level > 6 ? entry::kVipLevels : level);
}

void Avatar::setPercent(int percent) {
  if (!frame_) return;
  // Built once; later calls only show both pieces and set the percentage. One image serves twice:
  // tinted black at reduced opacity as the background, and tinted yellow as the part the timer
  // reveals.
  if (!ring_) {
    const char* image = entry::ImageName::IMG_GAME_BG_AVATA_TIME_TRANG;
    ringBackground_ = addSprite(nullptr, image, centreOf(frame_));
    ringBackground_->setColor(engine::Color3(0, 0, 0));
    ringBackground_->setOpacity(100);
    frame_->addChild(ringBackground_, -1);
    engine::Sprite* tinted = addSprite(nullptr, image, engine::Vec2());
    tinted->setColor(engine::Color3(255, 255, 0));
    ring_ = engine::ProgressTimer::create(tinted);
    ring_->setType(engine::ProgressTimer::Type::kRadial);
    ring_->setReverseDirection(true);
    ring_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ring_->setPosition(centreOf(frame_));
    frame_->addChild(ring_);
  }
  ringBackground_->setVisible(true);
  ring_->setVisible(true);
  ring_->setPercentage(static_cast<float>(percent));
}
