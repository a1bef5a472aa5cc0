/*
 * Generates a JSON list reply from a fixed seed, adding rows until the wanted size is nearly
 * reached, and keeps one 64 KiB copy for the benchmarks.
 */
#include "bench/support/json_reply.h"

#include <cstdint>
#include <cstdio>

namespace bench {

std::string makeListReply(size_t size) {
  static const char* const kNames[] = {"minh_anh", "tuan.pro",     "hoa_hong99", "vuaBaiCao",
                                       "linh",     "ThanBai_2024", "quoc-viet",  "an"};
  static const char* const kStatus[] = {
      "Đang chơi", "Chờ ván mới", "Online", "", "Chúc mọi người may mắn! \\u2665", "Vắng mặt"};
  // Local to the call, so each call starts the sequence afresh.
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    // The low bits of this kind of generator repeat quickly (the lowest just alternates), so they
    // are dropped.
    return seed >> 8;
  };
  std::string json = R"({"type":130,"code":0,"page":1,"message":"Danh sách bàn","rows":[)";
  // Keeps 300 bytes back for one more row and the ending; a size of 300 or less gives no rows.
  for (int row = 0; json.size() + 300 < size; ++row) {
    if (row > 0) json += ',';
    char text[512];
    // Money joins two draws as digits: 12 and 345 give 1200345, and the largest values pass 32
    // bits. The rate 7 and 5 gives 7.05.
    std::snprintf(text, sizeof text,
                  R"({"id":%d,"username":"%s%u","status":"%s","money":%u%05u,"level":%u,)"
                  R"("online":%u,"rate":%u.%02u,"seats":[%u,%u,%u,%u],"room":"Phòng %u",)"
                  R"("avatar":"http://img.example.vn/a/%u.png","vip":%s})",
                  1000 + row, kNames[next() % 8], next() % 1000, kStatus[next() % 6],
                  next() % 90000 + 1, next() % 100000, next() % 50, next() % 2, next() % 10,
                  next() % 100, next() % 2, next() % 2, next() % 2, next() % 2, next() % 30,
                  next() % 5000, next() % 3 ? "false" : "true");
    json += text;
  }
  json += R"(],"total":1873})";
  return json;
}

const std::string& listReply() {
  static const std::string text = makeListReply(64 * 1024);
  return text;
}

}  // namespace bench
