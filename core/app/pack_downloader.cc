/*
 * Puts a finished pack on the search path, then traces it as ready.
 */
#include "core/app/pack_downloader.h"

#include "core/trace/trace.h"

void PackDownloader::onDataDownloaded(const std::string& name) {
  addToSearchPath(name);
  trace::emit("app", "pack " + name + " ready");
}
