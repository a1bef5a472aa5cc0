// The receive path of one frame (copy out of the socket buffer, decipher, parse, queue) for a
// 200-byte XML command and a 64 KB JSON reply, against baselines measured in the same run: a
// plain copy of the frame's bytes, the cipher alone, a bare expat parse of the command text and
// a plain RapidJSON parse of the reply. Prints the ratios; the aim is the JSON reply's whole
// path within 1.5 times deciphering plus the RapidJSON parse. The Obj parse alone is measured
// too, so that what framing adds can be told apart from the JSON value's own cost.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/fastest_reporter.h"
#include "bench/support/json_parsers.h"
#include "bench/support/json_reply.h"
#include "core/json/obj.h"
#include "core/manager/super_manager.h"
#include "core/message/packet.h"
#include "core/protocol/command_parser.h"
#include "core/protocol/frame.h"
#include "core/protocol/tea.h"

namespace {

class BenchManager : public SuperManager {
 public:
  BenchManager() = default;
};

BenchManager& manager() {
  static BenchManager* shared = [] {
    auto* made = new BenchManager();
    const char key[16] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                          0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f};
    made->setKey(key);
    return made;
  }();
  return *shared;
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

std::string makeFrame(int type, const std::string& plaintext) {
  std::string frame(5 + static_cast<size_t>(TEA::blockSize(static_cast<int>(plaintext.size()))),
                    '\0');
  frame.replace(9, plaintext.size(), plaintext);
  const int size = manager().encrypt(frame.data() + 5, static_cast<int>(plaintext.size()));
  frame[0] = static_cast<char>(type);
  protocol::writeBig32(reinterpret_cast<unsigned char*>(frame.data()) + 1,
                       static_cast<uint32_t>(size));
  return frame;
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

void BM_ParseCommand(benchmark::State& state) {
  CommandParser& parser = *CommandParser::getInstance();
  const std::string& text = commandText();
  for (auto _ : state) {
    Packet* packet = parser.parseCommand(text.data(), static_cast<int>(text.size()));
    benchmark::DoNotOptimize(packet);
    packet->release();
  }
}

// A bare expat parse that reads every attribute, with the parser kept and reset as ours is.
void BM_ExpatBare(benchmark::State& state) {
  const std::string& text = commandText();
  XML_Parser parser = XML_ParserCreate(nullptr);
  size_t sink = 0;
  auto start = [](void* data, const char* name, const char** attributes) {
    size_t& total = *static_cast<size_t*>(data);
    for (const char** item = attributes; *item; ++item) total += std::strlen(*item);
    total += std::strlen(name);
  };
  for (auto _ : state) {
    XML_ParserReset(parser, nullptr);
    XML_SetUserData(parser, &sink);
    XML_SetStartElementHandler(parser, start);
    int ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
    benchmark::DoNotOptimize(ok);
  }
  benchmark::DoNotOptimize(sink);
  XML_ParserFree(parser);
}

// The same with a new expat parser for every text, as the engine's parser makes one.
void BM_ExpatBareFresh(benchmark::State& state) {
  const std::string& text = commandText();
  size_t sink = 0;
  auto start = [](void* data, const char* name, const char** attributes) {
    size_t& total = *static_cast<size_t*>(data);
    for (const char** item = attributes; *item; ++item) total += std::strlen(*item);
    total += std::strlen(name);
  };
  for (auto _ : state) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &sink);
    XML_SetStartElementHandler(parser, start);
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

}  // namespace

int main(int argc, char** argv) {
  bench::FastestReporter reporter;
  auto inputsRead = [] {
    // Every path must read its input, or the comparison means nothing.
    std::string frame = commandFrame();
    int used = manager().NetData(0, frame.data(), static_cast<int>(frame.size()));
    std::string reply = replyFrame();
    int usedReply = manager().NetData(0, reply.data(), static_cast<int>(reply.size()));
    bool ok = used == static_cast<int>(frame.size()) &&
              usedReply == static_cast<int>(reply.size()) && manager().packetQueueSize() == 2;
    manager().clearQueue(false);
    rapidjson::Document document;
    document.Parse(replyText().data(), replyText().size());
    ok = ok && !document.HasParseError();
    std::printf("command: %zu bytes (frame %zu); reply: %zu bytes (frame %zu)\n",
                commandText().size(), frame.size(), replyText().size(), reply.size());
    return ok;
  };
  if (!bench::runBenchmarks(argc, argv, inputsRead, &reporter)) return 1;
  // Each packet released before the next frame, as the dispatcher does.
  const double xml = reporter.get("BM_XmlReceive/1");
  const double json = reporter.get("BM_JsonReceive/1");
  bench::printRatio("XML command receive / decipher", xml, reporter.get("BM_XmlDecipher"), "");
  bench::printRatio("XML command receive / copy", xml, reporter.get("BM_XmlCopy"), "");
  bench::printRatio("parseCommand / bare expat parse (parser reset)",
                    reporter.get("BM_ParseCommand"), reporter.get("BM_ExpatBare"), "");
  bench::printRatio("parseCommand / bare expat parse (new parser)", reporter.get("BM_ParseCommand"),
                    reporter.get("BM_ExpatBareFresh"), "");
  bench::printRatio("JSON reply receive / decipher", json, reporter.get("BM_JsonDecipher"), "");
  bench::printRatio("JSON reply receive / copy", json, reporter.get("BM_JsonCopy"), "");
  bench::printRatio("JSON reply receive / (decipher + RapidJSON parse)", json,
                    reporter.get("BM_JsonDecipher") + reporter.get("BM_RapidJsonParse"),
                    "  (aim: at most 1.50)");
  // What framing adds on top of the two steps it cannot avoid.
  bench::printRatio("JSON reply receive / (decipher, then Obj parse)", json,
                    reporter.get("BM_JsonDecipherThenObj"), "");
  bench::printRatio("Obj parse / RapidJSON parse", reporter.get("BM_ObjParse"),
                    reporter.get("BM_RapidJsonParse"), "");
  return 0;
}
