// One frame of the table screen with nine seats, against a frame of the same screen with no table
// laid out: four seats dealt 13 cards each (a 52-card deal, dealt again every 90 frames); and the
// end of a hand (every 90 frames seven seats bet twice, all nine get their results with star
// bursts and plates, the seven pots are collected into the centre, and the hand ends). The frame
// budget at 60 frames a second is 16.6 ms; the summary gives each one's share of it (the aim:
// below 3 percent).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/bench_main.h"
#include "bench/support/busy_tree.h"
#include "core/manager/game_manager.h"
#include "core/message/packet.h"
#include "core/protocol/tea.h"
#include "engine/base/director.h"
#include "engine/base/object.h"
#include "engine/platform/file_utils.h"
#include "table/board/board_hooks.h"
#include "table/board/board_screen.h"
#include "table/board/sound_queue.h"
#include "table/cards/card_group.h"
#include "table/pots/bet_pot.h"
#include "table/pots/pot_hooks.h"
#include "table/pots/table_pots.h"
#include "table/results/result_hooks.h"
#include "table/seats/player.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSeats = 9;
constexpr int kDealtSeats = 4;
constexpr int kCardsPerSeat = 13;
constexpr int kDealEvery = 90;
constexpr int kBettingSeats = 7;
constexpr int kEndgameAt = 60;  // frames into the cycle: plates and flights have run their course

double emptyFrame = 0;
double dealFrame = 0;
double handEndFrame = 0;

enum class Load { kNone, kDeal, kHandEnd };

class BenchManager : public GameManager {};

// A 52-card table, as "0.io" and "4.io", in a folder of its own on the search path.
std::filesystem::path writeTable() {
  std::string xml = "<t>";
  for (int rank = 3; rank <= 15; ++rank) {
    for (int suit = 1; suit <= 4; ++suit) {
      const std::string v = std::to_string(rank * 10 + suit);
      xml += "<card name=\"c" + v + "\" v=\"" + v + "\"/>";
    }
  }
  xml += "</t>";
  const std::string key = "bench-board-key!";
  TEA cipher;
  cipher.setKey(key.data());
  std::string block(static_cast<size_t>(TEA::blockSize(static_cast<int>(xml.size()))), '\0');
  xml.copy(block.data() + 4, xml.size());
  cipher.encrypt(block.data(), static_cast<int>(xml.size()));
  auto folder = std::filesystem::temp_directory_path() / "vexmora_board_bench";
  std::filesystem::create_directories(folder);
  for (const char* name : {"0.io", "4.io"}) {
    engine::FileUtils::writeFileAtomically((folder / name).string(), key + block);
  }
  engine::FileUtils::getInstance().setSearchPaths({folder.string()});
  return folder;
}

engine::Ref<Packet> packet(int id) {
  return engine::Ref<Packet>::adopt(new Packet(id));
}

// The cards of one seat's hand: suit `suit` of every rank.
std::string handText(int suit) {
  std::string text = "000#0_";
  for (int rank = 3; rank <= 15; ++rank) {
    if (rank > 3) text += ',';
    text += std::to_string(rank * 10 + suit) + "_1_1_0";
  }
  return text;
}

class Table {
 public:
  explicit Table(Load load) : load_(load) {
    const bool laidOut = load != Load::kNone;
    engine::Director::getInstance().reset();
    screen_ = BoardScreen::create();
    engine::Ref<Packet> join;
    if (laidOut) {
      join = packet(13);
      // The hand's end is a betting game's (Xi To): its seats have pots.
      join->add("gid", load == Load::kHandEnd ? 4 : 0);
      join->add("moneytype", 1);
      join->add("bstyle", kSeats);
      join->add("bmaxplayer", kSeats);
    }
    GameScreen::present(screen_.get(), GameScreen::TransType::None, 0, join.get());
    if (laidOut) seatPlayers();
    frame();
  }
  ~Table() {
    GameManager::getInstance()->setScreen(nullptr);
    screen_ = nullptr;
    engine::Director::getInstance().reset();
    engine::AutoreleasePool::current().drain();
  }

  // Every dealt seat holds its 13 cards, every other seat none.
  bool dealt() const {
    int holding = 0;
    for (const auto& [id, seat] : screen_->getSeats()) {
      const size_t cards = seat->getCard() ? seat->getCard()->getCard(0).size() : 0;
      if (cards == kCardsPerSeat) {
        ++holding;
      } else if (cards != 0) {
        return false;
      }
    }
    return static_cast<int>(screen_->getSeats().size()) == kSeats && holding == kDealtSeats;
  }

  // Every seat shows its result and the centre holds the seven pots.
  bool handEnded() const {
    const BetPot* centre = TablePots::of(screen_.get())->getCentre();
    if (!centre || centre->getAmount() != kBettingSeats * 200) return false;
    for (const auto& [id, seat] : screen_->getSeats()) {
      if (!seat->getEffect()) return false;
    }
    return true;
  }

  void frame() {
    const int cycle = frames_++ % kDealEvery;
    if (load_ == Load::kDeal && cycle == 0) deal();
    if (load_ == Load::kHandEnd && cycle == 0) endHand();
    if (load_ == Load::kHandEnd && cycle == kEndgameAt) screen_->onPacket(packet(6).get());
    engine::Director::getInstance().step(kFrame);
  }

 private:
  void seatPlayers() {
    GameManager::getInstance()->setUsername("p0");
    int index = 0;
    for (const auto& [id, seat] : screen_->getSeats()) {
      engine::Ref<Packet> record = packet(14);
      record->add("username", "p" + std::to_string(index++));
      record->add("seat", id);
      record->add("money", 100000);
      screen_->onPacket(record.get());
    }
  }

  void deal() {
    screen_->onPacket(packet(4).get());
    for (int p = 0; p < kDealtSeats; ++p) {
      engine::Ref<Packet> cards = packet(24);
      cards->add("username", "p" + std::to_string(p));
      cards->add("cardset", handText(p + 1));
      screen_->onPacket(cards.get());
    }
    GameManager::getInstance()->setDispatchDelay(0);
  }

  // Bets, every seat's result and the pots collected into the centre.
  void endHand() {
    for (int p = 0; p < kBettingSeats; ++p) {
      for (int bet = 0; bet < 2; ++bet) {
        engine::Ref<Packet> stake = packet(59);
        stake->add("username", "p" + std::to_string(p));
        stake->add("money", 100);
        screen_->onPacket(stake.get());
      }
    }
    for (int p = 0; p < kSeats; ++p) {
      engine::Ref<Packet> result = packet(17);
      result->add("username", "p" + std::to_string(p));
      result->add("windes", p % 2 ? "Thua" : "Thang");
      result->add("best", p % 2 ? 3 : 1);
      result->add("xp", 10);
      screen_->onPacket(result.get());
    }
    engine::Ref<Packet> collect = packet(16);
    collect->add("moneytype", 1);
    collect->add("des", "dealer");
    collect->add("src", "all");
    collect->add("desmount", kBettingSeats * 200);
    screen_->onPacket(collect.get());
    GameManager::getInstance()->setDispatchDelay(0);
  }

  engine::Ref<BoardScreen> screen_;
  Load load_;
  int frames_ = 0;
};

double run(benchmark::State& state, Load load) {
  auto* manager = new BenchManager();
  auto folder = writeTable();
  sound_queue::setPlayer([](const std::string&) {});
  installPotHooks();
  installResultHooks();
  BoardHooks::get().playVoice = [](BoardScreen&, Player*, int) {};
  double seconds = 0;
  {
    Table table(load);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) table.frame();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    seconds = elapsed.count() / static_cast<double>(state.iterations());
  }
  sound_queue::setPlayer(nullptr);
  BoardHooks::reset();
  delete manager;
  std::filesystem::remove_all(folder);
  return seconds;
}

void BM_EmptyScreenFrame(benchmark::State& state) {
  emptyFrame = run(state, Load::kNone);
}
BENCHMARK(BM_EmptyScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_NineSeatDealFrame(benchmark::State& state) {
  dealFrame = run(state, Load::kDeal);
}
BENCHMARK(BM_NineSeatDealFrame)->Unit(benchmark::kMicrosecond);

void BM_NineSeatHandEndFrame(benchmark::State& state) {
  handEndFrame = run(state, Load::kHandEnd);
}
BENCHMARK(BM_NineSeatHandEndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The figures mean something only when the table deals and ends its hand as it should.
bool checkDeal() {
  auto* manager = new BenchManager();
  auto folder = writeTable();
  installPotHooks();
  installResultHooks();
  BoardHooks::get().playVoice = [](BoardScreen&, Player*, int) {};
  bool dealt = false;
  bool ended = false;
  {
    Table table(Load::kDeal);
    for (int i = 0; i < 10; ++i) table.frame();
    dealt = table.dealt();
  }
  {
    Table table(Load::kHandEnd);
    for (int i = 0; i < kEndgameAt - 1; ++i) table.frame();
    ended = table.handEnded();
  }
  BoardHooks::reset();
  delete manager;
  std::filesystem::remove_all(folder);
  if (!dealt) std::fprintf(stderr, "the table did not deal 4 hands of 13 cards\n");
  if (!ended) std::fprintf(stderr, "the hand did not end with results and the pots collected\n");
  return dealt && ended;
}

int main(int argc, char** argv) {
  if (!bench::runBenchmarks(argc, argv, checkDeal)) return 1;
  bench::printFrameShare("a 9-seat table dealing 52 cards over an empty screen:",
                         dealFrame - emptyFrame, " (aim: below 3 %)");
  bench::printFrameShare("the end of a 9-seat hand over an empty screen:",
                         handEndFrame - emptyFrame, " (aim: below 3 %)");
  return 0;
}
