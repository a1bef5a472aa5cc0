// One frame of a card table: four hands of 13 cards, every card moving at once (gliding to a
// new slot and turning, flipping, pulsing), against the same frame with no card in play. The
// frame budget at 60 frames a second is 16.6 ms; the summary gives the cards' share of it (the
// aim: below 3 percent).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/busy_tree.h"
#include "core/manager/game_manager.h"
#include "core/protocol/tea.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/scene.h"
#include "table/cards/card.h"
#include "table/cards/card_group.h"
#include "table/cards/card_layer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kHands = 4;
constexpr int kCardsPerHand = 13;
// Half a second at kFrame, as long as one beat of pulse().
constexpr int kRestartFrames = 30;  // every card starts moving again this often

// Seconds per frame, set by the two benchmarks and read by main() after they have run. The library
// may call a benchmark several times with different iteration counts; the last call's figure
// stays.
double emptyFrame = 0;
double cardFrame = 0;

class BenchManager : public GameManager {};

// A 52-card table "0.io" in a folder of its own, on the search path.
std::filesystem::path writeTable() {
  std::string xml = "<t>";
  for (int rank = 1; rank <= 13; ++rank) {
    for (int suit = 0; suit < 4; ++suit) {
      // Values run from 10 (rank 1, suit 0) to 133 (rank 13, suit 3), 52 distinct ones. deal()
      // builds its keys with the same formula, so the two must change together.
      xml += "<card name=\"c" + std::to_string(rank * 10 + suit) + "\" v=\"" +
             std::to_string(rank * 10 + suit) + "\"/>";
    }
  }
  xml += "</t>";
  // setKey() gets a bare pointer with no length, so the text must keep the cipher's 16 bytes. The
  // same bytes are written in front of the block in the file.
  const std::string key = "bench-card-key!!";
  TEA cipher;
  cipher.setKey(key.data());
  std::string block(static_cast<size_t>(TEA::blockSize(static_cast<int>(xml.size()))), '\0');
  // The text goes in from byte 4 of the zero-filled block, and encrypt() is given the length of
  // the text, not of the block.
  xml.copy(block.data() + 4, xml.size());
  cipher.encrypt(block.data(), static_cast<int>(xml.size()));
  auto folder = std::filesystem::temp_directory_path() / "vexmora_card_bench";
  std::filesystem::create_directories(folder);
  engine::FileUtils::writeFileAtomically((folder / "0.io").string(), key + block);
  engine::FileUtils::getInstance().setSearchPaths({folder.string()});
  return folder;
}

// A scene with a card layer and, if asked for, four dealt hands. The raw pointers are not deleted
// here; the destructor resets the director instead.
class Table {
 public:
  explicit Table(bool withCards) {
    engine::Director::getInstance().reset();
    scene_ = engine::Scene::create();
    layer_ = CardLayer::create();
    scene_->addChild(layer_);
    layer_->scheduleUpdate();  // as the table screen's per-frame hook drives it
    // Dealt before the scene runs, so cards and their actions are already in the tree at the first
    // frame.
    if (withCards) deal();
    engine::Director::getInstance().runWithScene(scene_);
  }
  ~Table() { engine::Director::getInstance().reset(); }

  void frame() {
    engine::Director::getInstance().step(kFrame);
    // Frames are counted only when there are cards. The restart follows the step, so motion begun
    // on frame 30 first advances on frame 31.
    if (withCards() && ++frames_ % kRestartFrames == 0) restart();
  }

 private:
  bool withCards() const { return !hands_.empty(); }

  // Each hand takes one suit: hand 2 gets keys 12, 22, up to 132. The anchors lie 200 apart, at x
  // 300, 500, 700 and 900.
  void deal() {
    for (int h = 0; h < kHands; ++h) {
      CardGroup* hand = CardGroup::create();
      hand->setCardLayer(layer_);
      scene_->addChild(hand);
      hand->setup(CardGroup::TYPE_NORMAL, CardGroup::ALIGN_CENTER, h, {300.0f + 200 * h, 200}, 1);
      hand->setNeedSet(false);
      std::vector<Card*> cards;
      for (int i = 0; i < kCardsPerHand; ++i) {
        const int rank = i + 1;
        cards.push_back(layer_->createCard(rank * 10 + h));
      }
      hand->addCard(cards);
      hands_.push_back(hand);
    }
    // Started once for each card, since the pulse repeats by itself; restart() renews only the
    // glide and the flip.
    for (CardGroup* hand : hands_) {
      for (Card* card : hand->getCard(0)) pulse(card);
    }
    restart();
  }

  // Every 0.5 s the beat adds two fresh sequences, scale to 0.7 and back to 0.65, opacity to 160
  // and back to 255. Each lasts 0.25 + 0.25 s, so it ends as the next beat is due. The beat runs
  // as an action on the same card that it captures.
  static void pulse(Card* card) {
    auto* beat = engine::CallFunc::create([card] {
      card->addAction(engine::Sequence::create(engine::ScaleTo::create(0.25f, 0.7f),
                                               engine::ScaleTo::create(0.25f, 0.65f)),
                      Card::kTagScale);
      card->addAction(engine::Sequence::create(engine::FadeTo::create(0.25f, 160),
                                               engine::FadeTo::create(0.25f, 255)),
                      Card::kTagOpacity);
    });
    card->addAction(engine::RepeatForever::create(
                        engine::Sequence::create(beat, engine::DelayTime::create(0.5f))),
                    Card::kTagPulse);
  }

  // Every hand glides to its other anchor and every card flips again.
  void restart() {
    // The first call, from deal(), sends the hands 120 up and the next one sends them home. The
    // target is worked out from the home position, not the current one, so repeated restarts do
    // not drift.
    away_ = !away_;
    for (CardGroup* hand : hands_) {
      hand->setPosition(hand->getHomePosition() + engine::Vec2(0, away_ ? 120.0f : 0.0f));
      for (Card* card : hand->getCard(0)) {
        // Each flip is requested with image 0 just set, whatever the last one left on the card.
        layer_->setImage(card, 0);
        hand->flipCard(card);
      }
    }
  }

  engine::Scene* scene_ = nullptr;
  CardLayer* layer_ = nullptr;
  std::vector<CardGroup*> hands_;
  int frames_ = 0;
  bool away_ = false;
};

// Returns the mean seconds per frame. The inner block destroys the table, and with it the scene,
// before the manager and the card folder are removed.
double run(benchmark::State& state, bool withCards) {
  auto* manager = new BenchManager();
  auto folder = writeTable();
  double seconds = 0;
  {
    Table table(withCards);
    // Kept out of the timing, but it counts towards the restarts: the first one in the timed loop
    // comes at its 29th frame.
    table.frame();  // the scene enters
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) table.frame();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // The restart frames are part of the mean, so their cost is spread over the whole run.
    seconds = elapsed.count() / static_cast<double>(state.iterations());
  }
  delete manager;
  std::filesystem::remove_all(folder);
  return seconds;
}

void BM_EmptyTableFrame(benchmark::State& state) {
  emptyFrame = run(state, false);
}
BENCHMARK(BM_EmptyTableFrame)->Unit(benchmark::kMicrosecond);

void BM_FourMovingHandsFrame(benchmark::State& state) {
  cardFrame = run(state, true);
}
BENCHMARK(BM_FourMovingHandsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// A failed run returns 1 before any summary is printed.
int main(int argc, char** argv) {
  if (!bench::runBenchmarks(argc, argv)) return 1;
  // The subtraction takes out the cost of the bare scene and layer: a difference of 0.4 ms would
  // be about 2.4 percent of the budget.
  bench::printFrameShare("52 moving cards over an empty frame:", cardFrame - emptyFrame,
                         " (aim: below 3 %)");
  return 0;
}
