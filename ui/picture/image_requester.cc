/*
 * Looks the requester up on every call and stores nothing, so a change of screen takes effect at
 * once.
 */
#include "ui/picture/image_requester.h"

#include "core/manager/abstract_screen.h"
#include "core/manager/super_manager.h"

ImageRequester* currentImageRequester() {
  SuperManager* manager = SuperManager::getInstance();
  return manager ? manager->getScreen<ImageRequester*>() : nullptr;
}
