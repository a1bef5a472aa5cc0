// Wrapping 1 MiB of text that is one unbreakable word (a notice or toast from a hostile server)
// against 1 MiB of ordinary spaced words, at a toast's width, in the same run. Prints the ratio;
// the aim is the word at most 2 times the spaced words, so no text costs more than its length.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/fastest_reporter.h"
#include "engine/scene/text_metrics.h"

namespace {

constexpr size_t kTextBytes = size_t{1} << 20;
constexpr float kFontSize = 28;
constexpr float kWidth = 800;  // about 47 code points a line

const std::string& oneWord() {
  static const std::string text(kTextBytes, 'w');
  return text;
}

const std::string& spacedWords() {
  static const std::string text = [] {
    const char* words[] = {"the",    "table", "opens", "at",    "nine",   "tonight", "with",
                           "double", "chips", "for",   "every", "seated", "player"};
    std::string made;
    for (size_t i = 0; made.size() < kTextBytes; ++i) {
      made += words[i % std::size(words)];
      made += ' ';
    }
    made.resize(kTextBytes);
    return made;
  }();
  return text;
}

void wrap(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    std::vector<std::string> lines = engine::text::wrapLines(text, kFontSize, kWidth);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_WrapOneWord(benchmark::State& state) {
  wrap(state, oneWord());
}
BENCHMARK(BM_WrapOneWord)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_WrapSpacedWords(benchmark::State& state) {
  wrap(state, spacedWords());
}
BENCHMARK(BM_WrapSpacedWords)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  bench::FastestReporter reporter;
  auto inputsWrap = [] {
    // Both texts must fill lines of the same width, or the comparison means nothing.
    size_t word = engine::text::wrapLines(oneWord(), kFontSize, kWidth).size();
    size_t spaced = engine::text::wrapLines(spacedWords(), kFontSize, kWidth).size();
    std::printf("1 MiB as one word: %zu lines; as spaced words: %zu lines\n", word, spaced);
    return word > 1 && spaced > 1;
  };
  if (!bench::runBenchmarks(argc, argv, inputsWrap, &reporter)) return 1;
  bench::printRatio("one 1 MiB word / 1 MiB of spaced words", reporter.get("BM_WrapOneWord"),
                    reporter.get("BM_WrapSpacedWords"), "  (aim: at most 2.00)");
  return 0;
}
