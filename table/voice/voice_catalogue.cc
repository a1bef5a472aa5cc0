/*
 * Reads a JSON catalogue of recordings into a map from voice to category to lines, and looks lines
 * up in it. load walks the three levels and hands each array item to readRecording; a bad voice,
 * category or item is traced and left out while its neighbours are still read. Only a text that is
 * not a JSON object makes load return false, and voices_ is unchanged then.
 */
#include "table/voice/voice_catalogue.h"

#include <cmath>

#include "core/json/obj.h"
#include "core/json/obj_builder.h"
#include "core/trace/trace.h"
#include "engine/base/object.h"

namespace {

void skip(const std::string& where, const char* why) {
  trace::emit("voice", "skipped " + where + ": " + why);
}

// A recording, or false when the member is not one.
bool readRecording(const Obj* item, const std::string& where, VoiceInfo& out) {
  if (!item || item->getType() != Obj::ObjType::Map) {
    skip(where, "not an object");
    return false;
  }
  const Obj* path = item->at("path");
  if (!path || path->getType() != Obj::ObjType::String || path->text().empty()) {
    skip(where, "no path");
    return false;
  }
  const Obj* duration = item->at("duration");
  // A missing or non-numeric duration becomes -1, so the range test below rejects it too.
  const double ms = duration && duration->isNumber() ? duration->getDouble() : -1;
  // Written as a negated range so that NaN fails as well. Fractions are refused: 1500 can pass,
  // 1500.5 cannot.
  if (!(ms >= 0 && ms <= VoiceCatalogue::kMaxDuration) || ms != std::floor(ms)) {
    skip(where, "no duration");
    return false;
  }
  // The name is optional. out is written only after every check, so a rejected item leaves it
  // untouched.
  out.name = item->getString("name", "");
  out.path = path->text();
  out.duration = static_cast<int>(ms);
  return true;
}

}  // namespace

bool VoiceCatalogue::load(std::string_view text) {
  engine::Ref<Obj> root = engine::Ref<Obj>::adopt(parseJson(text));
  if (!root || root->getType() != Obj::ObjType::Map) {
    trace::emit("voice", "catalogue is not a JSON object");
    return false;
  }
  for (const Obj::Member& voice : root->getMap()) {
    if (!voice.value || voice.value->getType() != Obj::ObjType::Map) {
      skip(voice.key, "not an object");
      continue;
    }
    std::map<std::string, std::vector<VoiceInfo>> categories;
    for (const Obj::Member& category : voice.value->getMap()) {
      const std::string where = voice.key + "/" + category.key;
      if (!category.value || category.value->getType() != Obj::ObjType::Array) {
        skip(where, "not an array");
        continue;
      }
      std::vector<VoiceInfo> lines;
      const std::vector<Obj*>& items = category.value->getArray();
      for (size_t i = 0; i < items.size(); ++i) {
        VoiceInfo info;
        // The traced index is the place in the JSON array, counting skipped items.
        if (readRecording(items[i], where + "/" + std::to_string(i), info)) {
          lines.push_back(std::move(info));
        }
      }
      // A category whose items were all rejected is still stored, so find returns an empty list
      // for it, not null.
      categories[category.key] = std::move(lines);
    }
    // A voice loaded again is replaced whole, while voices the new text does not name stay.
    voices_[voice.key] = std::move(categories);
  }
  return true;
}

const std::vector<VoiceInfo>* VoiceCatalogue::find(const std::string& voice,
                                                   const std::string& category) const {
  auto byVoice = voices_.find(voice);
  if (byVoice == voices_.end()) return nullptr;
  auto byCategory = byVoice->second.find(category);
  // The pointer leads into voices_, so it must not be kept across a load that replaces this voice.
  return byCategory == byVoice->second.end() ? nullptr : &byCategory->second;
}
