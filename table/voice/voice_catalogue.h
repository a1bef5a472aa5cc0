#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One recorded line: the sound file (search paths apply) and its length.
struct VoiceInfo {
  std::string name;  // kept from the catalogue, not used
  std::string path;
  int duration = 0;  // milliseconds
};

// The catalogue of recorded lines, "voiceinfo.txt": a JSON object of voice keys ("Nam", "Nu"),
// each an object of category names, each an array of recordings {"name", "path", "duration"}.
// Members of the wrong kind are skipped with a trace line: a voice that is not an object, a
// category that is not an array, a recording that is not an object, has no non-empty string
// "path" or no whole "duration" from 0 to kMaxDuration ms. A later voice or category of the
// same key replaces the earlier one.
class VoiceCatalogue {
 public:
  // A longer line is taken for a broken record: it would block the table's voices and grow
  // rings for minutes.
  static constexpr int kMaxDuration = 60000;

  // Reads the catalogue text; false, with a trace line and the catalogue left as it was, when
  // it does not parse or its root is not an object.
  bool load(std::string_view text);
  // The recordings of a category in a voice; null when the catalogue has no such voice or
  // category (an empty list is returned as it is).
  const std::vector<VoiceInfo>* find(const std::string& voice, const std::string& category) const;
  bool empty() const { return voices_.empty(); }

 private:
  std::map<std::string, std::map<std::string, std::vector<VoiceInfo>>> voices_;
};
