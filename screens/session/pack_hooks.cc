/*
 * Queues each named pack with the downloader, or does nothing while none is set.
 */
#include "screens/session/pack_hooks.h"

#include "core/download/data_downloader.h"

void PackHooks::requestPacks(const std::vector<std::string>& packs) {
  if (!downloader_) return;
  for (const std::string& name : packs) downloader_->requestResource(name, false);
}
