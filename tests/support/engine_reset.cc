/*
 * Clears the engine's process-wide state through each singleton's own calls, so that one test's
 * leftovers do not reach the next.
 */
#include "tests/support/engine_reset.h"

#include "engine/audio/audio.h"
#include "engine/base/director.h"
#include "engine/resources/bitmap_font.h"
#include "engine/resources/image_info.h"
#include "engine/resources/skeleton_library.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/edit_box.h"

namespace test {

void resetEngine() {
  engine::Director::getInstance().reset();
  engine::EditBox::setInputProvider(nullptr);
  engine::EditBox::resetCounts();
  engine::SpriteFrameCache::getInstance().removeAll();
  // The counts are reset after the removal, so anything the removal itself counts is wiped as
  // well.
  engine::SpriteFrameCache::getInstance().resetCounts();
  engine::TextureCache::getInstance().removeAllTextures();
  engine::TextureCache::getInstance().resetCounts();
  engine::ImageRegistry::getInstance().clear();
  engine::BitmapFont::purgeCache();
  engine::SkeletonLibrary::getInstance().clear();
  engine::Audio::getInstance().reset();
  engine::ParticleSystem::setSizeRatio(1);
  // Comes last, so that objects the steps above leave in the pool are released too.
  engine::AutoreleasePool::current().drain();
}

}  // namespace test
