// Parsing a 64 KB JSON reply into Obj against plain RapidJSON into its DOM, in the same run.
// Prints the ratio of the two times; the aim is Obj at most 1.3 times the RapidJSON parse.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <string>

#include "bench/support/bench_main.h"
#include "bench/support/fastest_reporter.h"
#include "bench/support/json_parsers.h"
#include "bench/support/json_reply.h"
#include "core/json/obj.h"

namespace {

const std::string& reply() {
  return bench::listReply();
}

void BM_ObjParse(benchmark::State& state) {
  bench::parseIntoObj(state, reply());
}
BENCHMARK(BM_ObjParse)->Repetitions(5);

void BM_RapidJsonDom(benchmark::State& state) {
  bench::parseIntoRapidJson(state, reply());
}
BENCHMARK(BM_RapidJsonDom)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Otherwise glibc gives freed memory back to the system between iterations or not, depending on
  // where the blocks of the benchmark before happen to lie, and either parser may spend a fifth of
  // its time on fresh pages: both are measured without that.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
  bench::FastestReporter reporter;
  auto inputsRead = [] {
    // Both parsers must accept the reply, or the comparison means nothing.
    Obj* check = Obj::parse(reply());
    rapidjson::Document document;
    document.Parse(reply().data(), reply().size());
    bool ok = check->getType() == Obj::ObjType::Map && !document.HasParseError();
    std::printf("reply: %zu bytes, %d rows\n", reply().size(),
                check->at("rows") ? check->at("rows")->size() : 0);
    check->release();
    return ok;
  };
  if (!bench::runBenchmarks(argc, argv, inputsRead, &reporter)) return 1;
  const double obj = reporter.get("BM_ObjParse");
  const double dom = reporter.get("BM_RapidJsonDom");
  if (obj > 0 && dom > 0) {
    std::printf("fastest: Obj %.0f ns, RapidJSON DOM %.0f ns\n", obj, dom);
    std::printf("ratio Obj / RapidJSON DOM: %.2f (aim: at most 1.30)\n", obj / dom);
  }
  return 0;
}
