/*
 * Runs the same text through two JSON parsers in benchmark loops of the same form, so that their
 * byte rates can be compared.
 */
#include "bench/support/json_parsers.h"

#include <rapidjson/document.h>

#include <cstdint>

#include "core/json/obj.h"

namespace bench {

void parseIntoObj(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    Obj* value = Obj::parse(text);
    benchmark::DoNotOptimize(value);
    // Released inside the timed loop, just as the RapidJSON document is destroyed in its own, so
    // both figures include giving the result up.
    value->release();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void parseIntoRapidJson(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace bench
