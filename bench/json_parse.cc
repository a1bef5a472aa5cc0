// Parsing a 64 KB JSON reply into Obj against plain RapidJSON into its DOM, in the same run.
// Prints the ratio of the two times; the aim is Obj at most 1.3 times the RapidJSON parse.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/json/obj.h"

namespace {

// A list reply as the server sends them: rows of names, texts and numbers, about 64 KB.
std::string makeReply(size_t size) {
  static const char* const kNames[] = {"minh_anh", "tuan.pro",     "hoa_hong99", "vuaBaiCao",
                                       "linh",     "ThanBai_2024", "quoc-viet",  "an"};
  static const char* const kStatus[] = {
      "Đang chơi", "Chờ ván mới", "Online", "", "Chúc mọi người may mắn! \\u2665", "Vắng mặt"};
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  std::string json = R"({"type":130,"code":0,"page":1,"message":"Danh sách bàn","rows":[)";
  for (int row = 0; json.size() < size - 300; ++row) {
    if (row > 0) json += ',';
    char text[512];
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

const std::string& reply() {
  static const std::string text = makeReply(64 * 1024);
  return text;
}

void BM_ObjParse(benchmark::State& state) {
  const std::string& text = reply();
  for (auto _ : state) {
    Obj* value = Obj::parse(text);
    benchmark::DoNotOptimize(value);
    value->release();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ObjParse)->Repetitions(5);

void BM_RapidJsonDom(benchmark::State& state) {
  const std::string& text = reply();
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonDom)->Repetitions(5);

// Keeps each benchmark's fastest repetition for the ratio: on a busy machine the minimum is the
// steadiest figure.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      double time = run.GetAdjustedRealTime();
      auto [it, added] = times.emplace(run.run_name.function_name, time);
      if (!added && time < it->second) it->second = time;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Otherwise glibc gives freed memory back to the system between iterations or not, depending on
  // where the blocks of the benchmark before happen to lie, and either parser may spend a fifth of
  // its time on fresh pages: both are measured without that.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    // Both parsers must accept the reply, or the comparison means nothing.
    Obj* check = Obj::parse(reply());
    rapidjson::Document document;
    document.Parse(reply().data(), reply().size());
    bool ok = check->getType() == Obj::ObjType::Map && !document.HasParseError();
    std::printf("reply: %zu bytes, %d rows\n", reply().size(),
                check->at("rows") ? check->at("rows")->size() : 0);
    check->release();
    if (!ok) return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto obj = reporter.times.find("BM_ObjParse");
  auto dom = reporter.times.find("BM_RapidJsonDom");
  if (obj != reporter.times.end() && dom != reporter.times.end() && dom->second > 0) {
    std::printf("fastest: Obj %.0f ns, RapidJSON DOM %.0f ns\n", obj->second, dom->second);
    std::printf("ratio Obj / RapidJSON DOM: %.2f (aim: at most 1.30)\n", obj->second / dom->second);
  }
  return 0;
}
