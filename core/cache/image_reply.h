#pragma once

#include <string>

class Packet;
class Storage;

namespace engine {
struct HttpResponse;
}

// Bodies of this many bytes or fewer are not pictures (error pages, empty replies).
inline constexpr size_t kMinImageBytes = 100;

// A picture fetched over HTTP, as the screens receive it. A reply that completed with status
// 200 and a body longer than kMinImageBytes is stored under the URL's cache id with version "0"
// and announced as a resource: Packet(56) of frame type 1 with "reskey" = url, "version" = "0"
// and "url" = the stored file's path ("" when the write failed, as for a resource frame). The
// packet is new (one reference, for pushPacket). Any other reply is dropped: null.
Packet* storeImageReply(Storage& storage, const std::string& url,
                        const engine::HttpResponse& response);
