/*
 * Plays a sound effect once the manager, the setting and the file have been checked.
 */
#include "core/entry/sound.h"

#include "core/manager/game_manager.h"
#include "engine/audio/audio.h"
#include "engine/platform/file_utils.h"

namespace entry {

unsigned playSound(const std::string& name, bool loop) {
  // Null both when there is no manager and when it is not a GameManager.
  auto* manager = dynamic_cast<GameManager*>(SuperManager::getInstance());
  if (!manager || !manager->getConfig(ConfigType::Sound) || name.empty()) return 0;
  std::string file = name + ".ogg";
  if (!engine::FileUtils::getInstance().isFileExist(file)) return 0;
  return engine::Audio::getInstance().playEffect(file, loop);
}

}  // namespace entry
