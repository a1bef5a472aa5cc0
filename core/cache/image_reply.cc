/*
 * Saves a downloaded picture in the storage and wraps the result in a packet, giving null when the
 * response holds no usable picture.
 */
#include "core/cache/image_reply.h"

#include <limits>

#include "core/cache/storage.h"
#include "core/message/packet.h"
#include "engine/network/http_client.h"

namespace {
constexpr int kResourceCommand = 56;
constexpr signed char kResourceFrame = 1;
constexpr long kStatusOk = 200;
constexpr const char* kImageVersion = "0";
}  // namespace

Packet* storeImageReply(Storage& storage, const std::string& url,
                        const engine::HttpResponse& response) {
  // A completed transfer can still be an error page: only a 200 carries the picture.
  if (!response.succeeded || response.status != kStatusOk) return nullptr;
  const std::string& body = response.body;
  // A body of exactly kMinImageBytes is refused too; the upper bound keeps the cast to int for
  // saveFile from overflowing.
  if (body.size() <= kMinImageBytes ||
      body.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return nullptr;
  }
  std::string path = storage.saveFile(Storage::cacheId(url), body.data(),
                                      static_cast<int>(body.size()), kImageVersion);
  // Allocated here and not released, so the caller takes it over.
  auto* packet = new Packet(kResourceCommand);
  packet->setType(kResourceFrame);
  packet->add("reskey", url);
  packet->add("version", kImageVersion);
  // Here "url" is the path of the saved file; the web address travels as "reskey".
  packet->add("url", path);
  return packet;
}
