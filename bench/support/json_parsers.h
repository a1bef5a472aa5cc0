#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// One parse of `text` an iteration, into the program's Obj or into RapidJSON's DOM, with the
// bytes read as the rate.
void parseIntoObj(benchmark::State& state, const std::string& text);
void parseIntoRapidJson(benchmark::State& state, const std::string& text);

}  // namespace bench
