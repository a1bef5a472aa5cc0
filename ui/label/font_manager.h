#pragma once

#include <map>
#include <string>

class MoneyFont;

// Builds digit labels from images named "<style>_<character code>.png" (sprite frames, or files
// for modifyFont) and forgets digit textures loaded from files once they have been idle for a
// minute of game time. Lives for the process; main thread only.
class FontManager {
 public:
  static constexpr double kIdleSeconds = 60;

  static FontManager& getInstance();

  // "+" for a positive amount, "-" for a negative one, nothing for 0, then
  // formatMoney(|amount|, 10) and the suffix; one sprite frame per byte but ".", a gap of
  // scalef(17, 10) for a byte without a frame. The most negative amount shows as its neighbour
  // (the shortened text is the same).
  MoneyFont* createMoney(long long amount, int style, const std::string& suffix);
  // Rebuilds `font` for any text, lower-cased, one image per UTF-16 unit: the cached frame, else
  // the file (its use recorded), else a gap. A text that is not well-formed UTF-8 leaves the
  // font empty. Then lays out and refreshes the texture map.
  void modifyFont(MoneyFont* font, const std::string& text, int style);
  // Drops each recorded digit texture idle for more than kIdleSeconds that nobody but the
  // texture cache holds; a name whose texture is no longer cached is forgotten too.
  void refreshTextureMap();

  // Game time of the last use of a digit file, or a negative value when not recorded.
  double lastUse(const std::string& name) const;
  size_t trackedCount() const { return lastUse_.size(); }

  static std::string imageName(int style, int code);

 private:
  FontManager() = default;

  std::map<std::string, double> lastUse_;
};
