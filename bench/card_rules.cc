// The play-rule check and the suggestion on a 13-card hand, as a turn runs them: checking the
// selection against the turn's condition (a free lead, a list of every combination, an
// "include"), and raising a suggestion (the hand lowered and laid out again first). The summary
// gives each one's share of the 16.6 ms frame (the aim: below 0.5 percent).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/busy_tree.h"
#include "core/manager/game_manager.h"
#include "engine/base/director.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_layer.h"
#include "table/cards/card_validator.h"

namespace {

constexpr int kCards = 13;
// Every combination name; a 13-card straight passes only SANH, the sixth item tried.
const char* const kEveryItem = "BO:0:999,TU:0:999,3DT:0:999,4DT:0:999,BO2:0:999,SANH:0:999";

double checkSeconds = 0;
double suggestSeconds = 0;

class BenchManager : public GameManager {};

// A hand of 13 cards keyed 31, 41, ..., 151 (a straight of one suit), with entries of their
// own (no card table is read).
struct Hand {
  Hand() {
    engine::Director::getInstance().reset();
    layer = CardLayer::create();
    layer->retain();
    group = CardGroup::create();
    group->retain();
    group->setCardLayer(layer);
    group->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_CENTER, 0, {640, 140}, 1);
    group->switchMode(true);
    group->setWidth(900);
    std::vector<Card*> dealt;
    for (int i = 0; i < kCards; ++i) {
      int key = (i + 3) * 10 + 1;
      Card* card = layer->createCard(0);
      auto* entry = CardConfig::create("c" + std::to_string(key), key, key);
      card->setConfig(entry);
      card->setKey(key);
      card->setKey2(key);
      card->setFlip(true);
      dealt.push_back(card);
    }
    group->addCard(dealt);
    group->setNeedSet(false);
  }
  ~Hand() {
    group->release();
    layer->release();
    engine::Director::getInstance().reset();
  }

  BenchManager manager;
  CardLayer* layer = nullptr;
  CardGroup* group = nullptr;
};

template <typename Body>
double timePerIteration(benchmark::State& state, Body body) {
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<double>(state.iterations());
}

void BM_CheckCondition(benchmark::State& state) {
  Hand hand;
  const char* conditions[] = {"", kEveryItem, "include:31:999"};
  CardValidator validator;
  validator.setCondition(conditions[state.range(0)]);
  const std::vector<Card*>& cards = hand.group->getCard(0);
  double seconds = timePerIteration(state, [&] {
    std::vector<int> keys = validator.checkCondition(cards);
    benchmark::DoNotOptimize(keys);
  });
  if (state.range(0) == 1) checkSeconds = seconds;  // the slowest: every item is read
}
BENCHMARK(BM_CheckCondition)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_ShowSuggest(benchmark::State& state) {
  Hand hand;
  int turn = 0;
  const char* suggestions[] = {"31,41,51", "91,101,111,121"};
  suggestSeconds = timePerIteration(state, [&] {
    hand.group->showSuggest(suggestions[turn++ & 1]);
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_ShowSuggest)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!bench::runBenchmarks(argc, argv)) return 1;
  bench::printFrameShare("checkCondition, 13 cards, every item:", checkSeconds,
                         " (aim: below 0.5 %)");
  bench::printFrameShare("showSuggest, 13 cards:", suggestSeconds, " (aim: below 0.5 %)");
  return 0;
}
