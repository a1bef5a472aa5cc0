// One frame of the table screen: nine seats, four of them dealt 13 cards each (a 52-card deal,
// dealt again every 90 frames), against a frame of the same screen with no table laid out.
// The frame budget at 60 frames a second is 16.6 ms; the summary gives the deal's share of it
// (the aim: below 3 percent).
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
#include "table/board/board_screen.h"
#include "table/board/sound_queue.h"
#include "table/cards/card_group.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSeats = 9;
constexpr int kDealtSeats = 4;
constexpr int kCardsPerSeat = 13;
constexpr int kDealEvery = 90;

double emptyFrame = 0;
double dealFrame = 0;

class BenchManager : public GameManager {};

// A 52-card table "0.io" in a folder of its own, on the search path.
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
  engine::FileUtils::writeFileAtomically((folder / "0.io").string(), key + block);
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
  explicit Table(bool laidOut) : laidOut_(laidOut) {
    engine::Director::getInstance().reset();
    screen_ = BoardScreen::create();
    engine::Ref<Packet> join;
    if (laidOut) {
      join = packet(13);
      join->add("gid", 0);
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

  void frame() {
    if (laidOut_ && frames_++ % kDealEvery == 0) deal();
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

  engine::Ref<BoardScreen> screen_;
  bool laidOut_;
  int frames_ = 0;
};

double run(benchmark::State& state, bool laidOut) {
  auto* manager = new BenchManager();
  auto folder = writeTable();
  sound_queue::setPlayer([](const std::string&) {});
  double seconds = 0;
  {
    Table table(laidOut);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) table.frame();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    seconds = elapsed.count() / static_cast<double>(state.iterations());
  }
  sound_queue::setPlayer(nullptr);
  delete manager;
  std::filesystem::remove_all(folder);
  return seconds;
}

void BM_EmptyScreenFrame(benchmark::State& state) {
  emptyFrame = run(state, false);
}
BENCHMARK(BM_EmptyScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_NineSeatDealFrame(benchmark::State& state) {
  dealFrame = run(state, true);
}
BENCHMARK(BM_NineSeatDealFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The figures mean something only when the table deals what it should.
bool checkDeal() {
  auto* manager = new BenchManager();
  auto folder = writeTable();
  bool ok = false;
  {
    Table table(true);
    for (int i = 0; i < 10; ++i) table.frame();
    ok = table.dealt();
  }
  delete manager;
  std::filesystem::remove_all(folder);
  if (!ok) std::fprintf(stderr, "the table did not deal 4 hands of 13 cards\n");
  return ok;
}

int main(int argc, char** argv) {
  if (!bench::runBenchmarks(argc, argv, checkDeal)) return 1;
  bench::printFrameShare("a 9-seat table dealing 52 cards over an empty screen:",
                         dealFrame - emptyFrame, " (aim: below 3 %)");
  return 0;
}
