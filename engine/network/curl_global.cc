#include "engine/network/curl_global.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

void initCurlOnce() {
  static std::once_flag once;
  // Never cleaned up: handles may still be released while static objects are destroyed.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace engine
