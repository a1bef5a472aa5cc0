#pragma once

#include <string>

#include "ui/buttons/node_button.h"
#include "ui/picture/resource_listener.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine
class Packet;

// A player's picture fitted into a box, optionally inside a frame with a VIP badge and a
// countdown ring; a button (press effect on) so rows and seats can take taps on it. It gets its
// picture from the current screen's image requests and waits for one key at a time: asking again
// forgets the old request, and a reply for any other key than the one asked last never reaches the
// picture (so a recycled row cannot show the previous player).
class Avatar : public NodeButton, public IResource {
 public:
  enum FitMode { kFitWidth = 1, kFitHeight = 2, kFitInside = 3 };

  // Square, with a frame when frameImage is not empty.
  static Avatar* create(float size, const std::string& frameImage, float inset);
  // No frame, no inset. A width below 1 fits to the height, else a height below 1 to the width.
  static Avatar* create(float width, float height);
  ~Avatar() override;

  using NodeButton::init;
  bool init(float width, float height, const std::string& frameImage, float inset);

  // Scales `sprite` to the box less `inset` on every side, by the fit mode.
  void fit(engine::Sprite* sprite, float inset);
  // Shows the file of that name, else the sprite frame of that name, else nothing.
  void setImage(const std::string& image);

  // Keeps the user record and asks for its "reskey" at its "version"; `fallback` is shown
  // while nothing better is known.
  void download(Packet* user, const std::string& fallback);
  void download(const std::string& key, const std::string& fallback);
  void download2(const std::string& key, const std::string& version, const std::string& fallback);
  void onDownloaded(const std::string& key, const std::string& version,
                    const std::string& path) override;

  // Only with a frame. The badge of the level; none for a level outside the table of images.
  void setVip(int level);
  // The record's "viptype2", else its "viptype"; levels above 6 count as 7.
  void setVip(Packet* user);
  // Only with a frame: the countdown ring at `percent`.
  void setPercent(int percent);

  virtual Packet* getPacket() const { return packet_; }
  // Retains the new record, releases the old one.
  virtual void setPacket(Packet* packet);

  const std::string& getKey() const { return key_; }
  FitMode getFitMode() const { return fitMode_; }
  float getInset() const { return inset_; }
  engine::Sprite* getPicture() const { return picture_; }
  engine::Sprite* getFrame() const { return frame_; }
  engine::Sprite* getVipBadge() const { return vipBadge_; }
  engine::Sprite* getRingBackground() const { return ringBackground_; }
  engine::ProgressTimer* getRing() const { return ring_; }

  const char* kindName() const override { return "Avatar"; }

 private:
  void request(const std::string& key, const std::string& version, const std::string& fallback);

  std::string key_;
  bool requested_ = false;             // a request for key_ may still be open
  engine::Sprite* picture_ = nullptr;  // children, owned by the tree
  engine::Sprite* frame_ = nullptr;
  engine::Sprite* vipBadge_ = nullptr;
  engine::Sprite* ringBackground_ = nullptr;
  engine::ProgressTimer* ring_ = nullptr;
  FitMode fitMode_ = kFitInside;
  float inset_ = 0;
  Packet* packet_ = nullptr;
};
