// The receive path of one frame (copy out of the socket buffer, decipher, parse, queue) for a
// 200-byte XML command and a 64 KB JSON reply, against baselines measured in the same run: a
// plain copy of the frame's bytes, the cipher alone, a bare expat parse of the command text and
// a plain RapidJSON parse of the reply. The Obj parse alone is measured too, so that what
// framing adds can be told apart from the JSON value's own cost. After the per-benchmark figures
// it prints every ratio as the median of interleaved repetitions of both sides, with their
// aims: the JSON reply's whole path within 1.5 times deciphering plus the RapidJSON parse, and
// parseCommand within 1.2 times a bare expat parse of the same 200-byte and 8 KB commands.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/frames.h"
#include "bench/support/interleaved_ratio.h"
#include "bench/support/json_parsers.h"
#include "bench/support/json_reply.h"
#include "core/json/obj.h"
#include "core/manager/super_manager.h"
#include "core/message/packet.h"
#include "core/protocol/command_parser.h"
#include "core/protocol/frame.h"
#include "core/protocol/tea.h"

namespace {

SuperManager& manager() {
  return bench::benchManager();
}

// A table-command line of about 200 bytes, as the server sends them.
const std::string& commandText() {
  static const std::string text =
      "<cmd name=\"c5\" table=\"1207\" seat=\"3\" money=\"125000000\" cards=\"12,25,38,51,7\" "
      "turn=\"minh_anh\" time=\"20\" pot=\"4500000\" msg=\"Ch&#250;c may m&#7855;n &amp; vui\" "
      "state=\"2\" />";
  return text;
}

const std::string& replyText() {
  return bench::listReply();
}

// A long table command of about 8 KB: the same line with the seats of a whole room.
const std::string& longCommandText() {
  static const std::string text = [] {
    std::string line = "<cmd name=\"c5\" table=\"1207\" msg=\"Ch&#250;c may m&#7855;n &amp; vui\"";
    for (int seat = 0; line.size() < 8 * 1024 - 100; ++seat) {
      line += " seat" + std::to_string(seat) + "=\"minh_anh" + std::to_string(seat * 7) +
              ",125000000,12,25,38,51,7\"";
    }
    return line + " />";
  }();
  return text;
}

std::string makeFrame(int type, const std::string& plaintext) {
  return bench::makeFrame(type, plaintext);
}

const std::string& commandFrame() {
  static const std::string frame = makeFrame(protocol::kFrameXml, commandText());
  return frame;
}

const std::string& replyFrame() {
  static const std::string frame = makeFrame(protocol::kFrameJson, replyText());
  return frame;
}

// The whole receive path; the queue is emptied (every packet released) after every `range`
// frames: 1 as the dispatcher does, 64 to show a backlog.
void receive(benchmark::State& state, const std::string& frame) {
  const int kBatch = static_cast<int>(state.range(0));
  std::string buffer = frame;
  int queued = 0;
  for (auto _ : state) {
    int used = manager().NetData(0, buffer.data(), static_cast<int>(buffer.size()));
    benchmark::DoNotOptimize(used);
    if (++queued == kBatch) {
      manager().clearQueue(false);
      queued = 0;
    }
  }
  manager().clearQueue(false);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}

// The receive path's copy and decipher of the body, nothing else.
void decipher(benchmark::State& state, const std::string& frame) {
  std::vector<char> buffer(frame.size());
  for (auto _ : state) {
    std::memcpy(buffer.data(), frame.data() + 5, frame.size() - 5);
    int length = manager().decrypt(buffer.data(), static_cast<int>(frame.size() - 5));
    benchmark::DoNotOptimize(length);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}

void copy(benchmark::State& state, const std::string& frame) {
  std::vector<char> buffer(frame.size());
  for (auto _ : state) {
    std::memcpy(buffer.data(), frame.data(), frame.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}

void BM_XmlReceive(benchmark::State& state) {
  receive(state, commandFrame());
}
void BM_XmlDecipher(benchmark::State& state) {
  decipher(state, commandFrame());
}
void BM_XmlCopy(benchmark::State& state) {
  copy(state, commandFrame());
}
void BM_JsonReceive(benchmark::State& state) {
  receive(state, replyFrame());
}
void BM_JsonDecipher(benchmark::State& state) {
  decipher(state, replyFrame());
}
void BM_JsonCopy(benchmark::State& state) {
  copy(state, replyFrame());
}

void BM_RapidJsonParse(benchmark::State& state) {
  bench::parseIntoRapidJson(state, replyText());
}

// The program's own JSON value over the same text: the part of the path that is not framing.
void BM_ObjParse(benchmark::State& state) {
  bench::parseIntoObj(state, replyText());
}

// Deciphering and the Obj parse one after the other, without framing or queueing.
void BM_JsonDecipherThenObj(benchmark::State& state) {
  const std::string& frame = replyFrame();
  std::vector<char> buffer(frame.size());
  for (auto _ : state) {
    std::memcpy(buffer.data(), frame.data() + 5, frame.size() - 5);
    int length = manager().decrypt(buffer.data(), static_cast<int>(frame.size() - 5));
    Obj* value = Obj::parse(std::string_view(buffer.data() + 4, static_cast<size_t>(length)));
    benchmark::DoNotOptimize(value);
    value->release();
  }
}

void parseCommandOnce(const std::string& text) {
  Packet* packet =
      CommandParser::getInstance()->parseCommand(text.data(), static_cast<int>(text.size()));
  benchmark::DoNotOptimize(packet);
  packet->release();
}

void countAttributes(void* data, const char* name, const char** attributes) {
  size_t& total = *static_cast<size_t*>(data);
  for (const char** item = attributes; *item; ++item) total += std::strlen(*item);
  total += std::strlen(name);
}

// A bare expat parse that reads every attribute, with the parser kept and reset as ours is.
void expatBareOnce(XML_Parser parser, const std::string& text, size_t& sink) {
  XML_ParserReset(parser, nullptr);
  XML_SetUserData(parser, &sink);
  XML_SetStartElementHandler(parser, countAttributes);
  int ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
  benchmark::DoNotOptimize(ok);
}

void BM_ParseCommand(benchmark::State& state) {
  const std::string& text = commandText();
  for (auto _ : state) parseCommandOnce(text);
}

void BM_ExpatBare(benchmark::State& state) {
  const std::string& text = commandText();
  XML_Parser parser = XML_ParserCreate(nullptr);
  size_t sink = 0;
  for (auto _ : state) expatBareOnce(parser, text, sink);
  benchmark::DoNotOptimize(sink);
  XML_ParserFree(parser);
}

// The same with a new expat parser for every text, as the engine's parser makes one.
void BM_ExpatBareFresh(benchmark::State& state) {
  const std::string& text = commandText();
  size_t sink = 0;
  for (auto _ : state) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &sink);
    XML_SetStartElementHandler(parser, countAttributes);
    int ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
    benchmark::DoNotOptimize(ok);
    XML_ParserFree(parser);
  }
  benchmark::DoNotOptimize(sink);
}

BENCHMARK(BM_XmlReceive)->Arg(1)->Arg(64);
BENCHMARK(BM_XmlDecipher);
BENCHMARK(BM_XmlCopy);
BENCHMARK(BM_ParseCommand);
BENCHMARK(BM_ExpatBare);
BENCHMARK(BM_ExpatBareFresh);
BENCHMARK(BM_JsonReceive)->Arg(1)->Arg(64);
BENCHMARK(BM_JsonDecipher);
BENCHMARK(BM_JsonCopy);
BENCHMARK(BM_RapidJsonParse);
BENCHMARK(BM_ObjParse);
BENCHMARK(BM_JsonDecipherThenObj);

// The same steps as the benchmarks above, one call each, for the interleaved ratios.
void receiveOnce(std::string& buffer) {
  int used = manager().NetData(0, buffer.data(), static_cast<int>(buffer.size()));
  benchmark::DoNotOptimize(used);
  manager().clearQueue(false);
}

void decipherOnce(const std::string& frame, std::vector<char>& buffer) {
  std::memcpy(buffer.data(), frame.data() + 5, frame.size() - 5);
  int length = manager().decrypt(buffer.data(), static_cast<int>(frame.size() - 5));
  benchmark::DoNotOptimize(length);
  benchmark::ClobberMemory();
}

void copyOnce(const std::string& frame, std::vector<char>& buffer) {
  std::memcpy(buffer.data(), frame.data(), frame.size());
  benchmark::ClobberMemory();
}

void rapidJsonOnce(const std::string& text) {
  rapidjson::Document document;
  document.Parse(text.data(), text.size());
  benchmark::DoNotOptimize(document);
}

void objOnce(const std::string& text) {
  Obj* value = Obj::parse(text);
  benchmark::DoNotOptimize(value);
  value->release();
}

void printRatios() {
  bench::RatioTable table("receive path");
  std::string xmlBuffer = commandFrame();
  std::string jsonBuffer = replyFrame();
  std::vector<char> scratch(replyFrame().size());
  auto ratio = [&](const char* label, const std::function<void()>& value,
                   const std::function<void()>& base, bench::Aim aim = {}) {
    table.add(label, bench::measureInterleaved(value, base).ratio, aim);
  };
  ratio(
      "XML command receive / decipher", [&] { receiveOnce(xmlBuffer); },
      [&] { decipherOnce(commandFrame(), scratch); });
  ratio(
      "XML command receive / copy", [&] { receiveOnce(xmlBuffer); },
      [&] { copyOnce(commandFrame(), scratch); });
  XML_Parser parser = XML_ParserCreate(nullptr);
  size_t sink = 0;
  ratio(
      "parseCommand / bare expat parse (200 B)", [&] { parseCommandOnce(commandText()); },
      [&] { expatBareOnce(parser, commandText(), sink); }, bench::Aim::atMost(1.2));
  ratio(
      "parseCommand / bare expat parse (8 KB)", [&] { parseCommandOnce(longCommandText()); },
      [&] { expatBareOnce(parser, longCommandText(), sink); }, bench::Aim::atMost(1.2));
  XML_ParserFree(parser);
  ratio(
      "JSON reply receive / decipher", [&] { receiveOnce(jsonBuffer); },
      [&] { decipherOnce(replyFrame(), scratch); });
  ratio(
      "JSON reply receive / copy", [&] { receiveOnce(jsonBuffer); },
      [&] { copyOnce(replyFrame(), scratch); });
  ratio(
      "JSON reply receive / (decipher + RapidJSON parse)", [&] { receiveOnce(jsonBuffer); },
      [&] {
        decipherOnce(replyFrame(), scratch);
        rapidJsonOnce(replyText());
      },
      bench::Aim::atMost(1.5));
  // What framing adds on top of the two steps it cannot avoid.
  ratio(
      "JSON reply receive / (decipher, then Obj parse)", [&] { receiveOnce(jsonBuffer); },
      [&] {
        decipherOnce(replyFrame(), scratch);
        objOnce(replyText());
      });
  ratio(
      "Obj parse / RapidJSON parse", [&] { objOnce(replyText()); },
      [&] { rapidJsonOnce(replyText()); });
  table.finish();
}

}  // namespace

int main(int argc, char** argv) {
  auto inputsRead = [] {
    // Every path must read its input, or the comparison means nothing.
    std::string frame = commandFrame();
    int used = manager().NetData(0, frame.data(), static_cast<int>(frame.size()));
    std::string reply = replyFrame();
    int usedReply = manager().NetData(0, reply.data(), static_cast<int>(reply.size()));
    Packet* longCommand = CommandParser::getInstance()->parseCommand(
        longCommandText().data(), static_cast<int>(longCommandText().size()));
    bool ok = used == static_cast<int>(frame.size()) &&
              usedReply == static_cast<int>(reply.size()) && manager().packetQueueSize() == 2 &&
              longCommand && longCommand->getAttrs().size() > 100;
    if (longCommand) longCommand->release();
    manager().clearQueue(false);
    rapidjson::Document document;
    document.Parse(replyText().data(), replyText().size());
    ok = ok && !document.HasParseError();
    std::printf(
        "command: %zu bytes (frame %zu), long command %zu bytes; reply: %zu bytes (frame %zu)\n",
        commandText().size(), frame.size(), longCommandText().size(), replyText().size(),
        reply.size());
    return ok;
  };
  if (!bench::runBenchmarks(argc, argv, inputsRead)) return 1;
  printRatios();
  return 0;
}
