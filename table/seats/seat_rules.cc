/*
 * Turns the values of a player record into what a seat draws. The functions keep no state between
 * calls and touch no scene objects; stackLabels edits the list it is given, the others return
 * their result.
 */
#include "table/seats/seat_rules.h"

#include <limits>

#include "core/data/base64.h"
#include "core/message/packet.h"
#include "engine/text/utf.h"
#include "table/seats/seat_images.h"

namespace seat {

int starLevel(int level) {
  if (level < 10) return 0;
  if (level < 20) return 1;
  if (level < 40) return 2;
  if (level < 60) return 3;
  if (level < 80) return 4;
  return 5;
}

engine::Vec2 starPosition(int i, int level, const engine::Size& seatSize, float columnX,
                          float step) {
  // y0 is the lowest star. With height 100, step 20 and level 3 it is 50 - 20 = 30, so the stars
  // stand at 30, 50 and 70, centred on 50.
  const float y0 = seatSize.height * 0.5f + (0.5f - 0.5f * static_cast<float>(level)) * step;
  return engine::Vec2(columnX, y0 + static_cast<float>(i - 1) * step);
}

int vipLevel(const Packet& record) {
  // Presence decides, not value: a "viptype2" of 0 still hides a higher "viptype".
  const int vip = record.contain("viptype2") ? record.getInt("viptype2") : record.getInt("viptype");
  if (vip < 1) return 0;
  if (vip > 6) return 7;
  return vip;
}

unsigned char seatOpacity(int state, bool isBoss, bool hasDealer) {
  return state != kStateWaiting || isBoss || hasDealer ? 255 : kDimmedOpacity;
}

std::optional<std::string> decodeFullname(const std::string& encoded) {
  const std::string bytes = entry::decodeBase64(encoded);
  if (bytes.empty()) return std::nullopt;
  // The round trip through UTF-16 is what repairs malformed bytes.
  return text::utf16ToUtf8(text::utf8ToUtf16(bytes));
}

std::string displayName(const Packet& record) {
  if (auto name = decodeFullname(record.getString("fullname"))) return *name;
  return record.getString("username");
}

const char* signalImage(int signal) {
  using namespace entry::ImageName;
  if (signal == 0) return IMG_NOTIFY_XAM;
  if (signal == 1) return IMG_NOTIFY_1;
  return IMG_NOTIFY_DONE;
}

engine::Vec2 signalOffset(int seatId) {
  switch (seatId) {
    case 0:
      return engine::Vec2(0, 100);
    case 1:
      return engine::Vec2(0, -100);
    case 2:
      return engine::Vec2(-100, 0);
    case 3:
      return engine::Vec2(100, 0);
    default:
      return engine::Vec2(0, 0);
  }
}

void stackLabels(std::vector<float>& ys, float gap) {
  if (ys.size() < 2) return;
  // The index starts at the next-to-last label and stops after 0 without wrapping. With gap 10,
  // {12, 5, 0} becomes {20, 10, 0}: the raised middle label pushes the first one up in turn.
  for (size_t i = ys.size() - 1; i-- > 0;) {
    const float lowest = ys[i + 1] + gap;
    if (ys[i] >= lowest) return;
    ys[i] = lowest;
  }
}

float readyMarkX(float nameX, float nameWidth, float anchorX, int seatId, float gap) {
  // At a high anchor the text runs left from nameX, so the mark goes past its left end; a low
  // anchor mirrors this. In between, the text spreads both ways and odd seats get the mark on the
  // left.
  if (anchorX > 0.75f) return nameX - nameWidth - gap;
  if (anchorX < 0.25f) return nameX + nameWidth + gap;
  const float half = nameWidth * 0.5f + gap;
  return seatId % 2 != 0 ? nameX - half : nameX + half;
}

long long addMoney(long long money, long long delta) {
  long long sum = 0;
  if (!__builtin_add_overflow(money, delta, &sum)) return sum;
  // A sum can overflow only when both numbers have the same sign, so the sign of delta tells which
  // end was passed.
  return delta > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

}  // namespace seat
