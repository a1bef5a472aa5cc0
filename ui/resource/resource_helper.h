#pragma once

#include <map>
#include <string>
#include <vector>

// Sprite sheets (plist files) in use, counted across every owner in the program. Each owner keeps
// the names it uses; the first use anywhere loads the sheet into the engine's sprite-frame cache.
// A sheet whose count falls back to 0 stays loaded until the next sweep: a forced one (a screen
// pausing) or one after a drop while more than kSweepThreshold sheets are counted. Main thread
// only.
class ResourceHelper {
 public:
  static constexpr size_t kSweepThreshold = 10;

  ResourceHelper() = default;
  ResourceHelper(const ResourceHelper&) = delete;
  ResourceHelper& operator=(const ResourceHelper&) = delete;
  // Drops every sheet of this owner, as freePlist("").
  ~ResourceHelper();

  // Nothing when this owner uses the sheet already.
  void loadPlist(const std::string& plist);
  // Drops this owner's use of one sheet, or of all of them for an empty name; then a sweep
  // unless few sheets are counted.
  void freePlist(const std::string& plist = "");
  // Unloads every sheet with no user left, when a use was dropped since the last sweep and either
  // `force` is set or more than kSweepThreshold sheets are counted; then drops unused textures.
  static void freePlistIfNeed(bool force);

  const std::vector<std::string>& plists() const { return plists_; }
  bool usesPlist(const std::string& plist) const;

  // Shared state, for tests and traces: the use count of a sheet (0 when not counted), the
  // number of sheets counted, and whether a use was dropped since the last sweep.
  static int useCount(const std::string& plist);
  static size_t countedPlists();
  static bool released();

 private:
  void dropUse(const std::string& plist);

  std::vector<std::string> plists_;
};
