/*
 * Runs the network client against real sockets on the loopback address. A test sets an address and
 * starts a session; the client's own thread then looks up the name, connects, receives into a
 * fixed buffer and reports to a handler, which answers with how many bytes it consumed. Sends and
 * stops come from the test's thread, so most tests wait on the handler or on
 * Client::waitForThreads before they compare what was recorded. Once the threads have ended, no
 * further report can arrive. A handler has to outlive the session that reports to it.
 */
#include "core/net/client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <future>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/net/resolve.h"
#include "core/protocol/frame.h"
#include "tests/support/loopback_peer.h"
#include "tests/support/recording_handler.h"
#include "tests/support/wire_frames.h"

namespace {

using std::chrono::milliseconds;
using test::frame;
using test::LoopbackListener;
using test::PeerConnection;
using test::RecordingHandler;

// Bounds for what must happen; each is far above what it takes.
constexpr milliseconds kWait{10000};
// The recording handler keeps its events as plain integers, so the codes are converted once here.
constexpr int kConnected = static_cast<int>(NetEventCode::Connected);
constexpr int kConnectFailed = static_cast<int>(NetEventCode::ConnectFailed);
constexpr int kSocketError = static_cast<int>(NetEventCode::SocketError);

// Takes whole frames only, like the manager, but waits for any declared length.
int wholeFrame(const char* data, int length) {
  // A negative result from isPacket becomes 0, "nothing consumed", so the client keeps the bytes
  // and receives more. With the largest int as the limit, an oversized frame is not refused here
  // but left to run the client out of buffer.
  return std::max(protocol::isPacket(data, length, std::numeric_limits<int>::max()), 0);
}

sockaddr_in loopbackAddress(int port) {
  // at(0) throws when the lookup gives nothing, which fails the test instead of reading past an
  // empty list.
  return resolveIpv4("127.0.0.1", std::to_string(port)).at(0);
}

class ClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(listener_.listening()); }
  void TearDown() override {
    // The stop comes first, since a thread blocked in a receive would otherwise not end in time.
    // The wait is a static call, not tied to client_.
    client_.stopClient();
    EXPECT_TRUE(Client::waitForThreads(kWait));
  }

  // Starts a session toward the listener and waits for it to be accepted and reported.
  std::unique_ptr<PeerConnection> connect(RecordingHandler& handler, int bufferSize = 4096) {
    // The last argument is the client id that the handler gets back with its reports.
    client_.setAddress("127.0.0.1", listener_.portText(), 0);
    client_.startClient(&handler, bufferSize, 0);
    auto peer = listener_.accept(kWait);
    // ASSERT cannot be used in a function that returns a value, so a missing peer is recorded here
    // and callers check the result themselves.
    EXPECT_TRUE(peer);
    EXPECT_TRUE(handler.waitForEvents(1, kWait));
    EXPECT_EQ(handler.events(), std::vector<int>{kConnected});
    return peer;
  }

  // Handlers live until the fixture has stopped the client, after the test's own locals.
  RecordingHandler& makeHandler(RecordingHandler::Consume consume = nullptr) {
    // Each handler has its own allocation, so references handed out earlier stay valid when the
    // vector grows.
    return *handlers_.emplace_back(std::make_unique<RecordingHandler>(std::move(consume)));
  }

  LoopbackListener listener_;
  std::vector<std::unique_ptr<RecordingHandler>> handlers_;
  // Declared last and therefore destroyed first, while the handlers and the listener still exist.
  Client client_;
};

TEST_F(ClientTest, NoServerListeningGivesTwoAttemptsThenOneConnectFailed) {
  // The resolver runs on the client's thread while the test reads the counter, hence the atomic.
  std::atomic<int> lookups{0};
  client_.setResolver([&](const std::string& host, const std::string& port) {
    ++lookups;
    return resolveIpv4(host, port);
  });
  test::RefusingPort refusing;
  client_.setAddress("127.0.0.1", refusing.portText(), 7);
  RecordingHandler& handler = makeHandler();
  client_.startClient(&handler, 1024, 1);

  ASSERT_TRUE(Client::waitForThreads(kWait));
  EXPECT_EQ(handler.events(), std::vector<int>{kConnectFailed});
  EXPECT_EQ(handler.clientIds(), std::vector<int>{7});
  // The name is looked up again for the second attempt, but the first failure is not reported: two
  // lookups, one event.
  EXPECT_EQ(lookups, 2);
  EXPECT_TRUE(client_.isSleep());
  EXPECT_FALSE(client_.sendData("x", 1));
}

TEST_F(ClientTest, ALookupThatThrowsIsOneConnectFailed) {
  client_.setResolver([](const std::string&, const std::string&) -> std::vector<sockaddr_in> {
    // An exception that left the thread's function would end the whole process, so the client has
    // to turn it into a report.
    throw std::runtime_error("lookup fault");
  });
  client_.setAddress("broken.test", "1", 0);
  RecordingHandler& handler = makeHandler();
  client_.startClient(&handler, 1024, 0);
  ASSERT_TRUE(Client::waitForThreads(kWait));
  EXPECT_EQ(handler.events(), std::vector<int>{kConnectFailed});
  EXPECT_TRUE(client_.isSleep());
}

TEST_F(ClientTest, EveryAddressOfTheNameIsTriedInOrderInTheSameAttempt) {
  test::RefusingPort refusingPort;
  sockaddr_in refusing = loopbackAddress(refusingPort.port());
  sockaddr_in listening = loopbackAddress(listener_.port());
  std::atomic<int> lookups{0};
  client_.setResolver([&](const std::string&, const std::string&) {
    ++lookups;
    // The refusing address comes first, so the client must go on to the second one. A single
    // lookup shows that this happened within the first attempt.
    return std::vector<sockaddr_in>{refusing, listening};
  });
  client_.setAddress("two.addresses.test", "1", 0);
  RecordingHandler& handler = makeHandler();
  client_.startClient(&handler, 1024, 0);
  auto peer = listener_.accept(kWait);
  ASSERT_TRUE(peer);
  ASSERT_TRUE(handler.waitForEvents(1, kWait));
  EXPECT_EQ(handler.events(), std::vector<int>{kConnected});
  EXPECT_EQ(lookups, 1);
  EXPECT_TRUE(client_.isConnected());
}

TEST_F(ClientTest, APeerThatClosesEndsTheSessionWithSocketError) {
  RecordingHandler& handler = makeHandler();
  auto peer = connect(handler);
  ASSERT_TRUE(peer);
  EXPECT_TRUE(client_.isConnected());
  ASSERT_TRUE(peer->send("hello"));
  // Waiting for the bytes before closing separates the two steps: the data is handed over first,
  // and the close is reported afterwards.
  ASSERT_TRUE(handler.waitForBytes(5, kWait));
  peer->close();

  ASSERT_TRUE(Client::waitForThreads(kWait));
  EXPECT_EQ(handler.events(), (std::vector<int>{kConnected, kSocketError}));
  EXPECT_EQ(handler.consumed(), "hello");
  EXPECT_TRUE(client_.isSleep());
}

TEST_F(ClientTest, StopDuringTheConnectDelayReportsNothing) {
  RecordingHandler& handler = makeHandler();
  client_.setAddress("127.0.0.1", listener_.portText(), 0);
  // The delay is long enough that the thread can end within the wait below only if stopClient
  // wakes it.
  client_.startClient(&handler, 1024, 600000);
  EXPECT_TRUE(client_.isConnecting());
  client_.stopClient();
  EXPECT_TRUE(client_.isSleep());
  ASSERT_TRUE(Client::waitForThreads(kWait));
  EXPECT_TRUE(handler.events().empty());
  // A wait of zero just looks: no connection may have reached the listener.
  EXPECT_FALSE(listener_.accept(milliseconds(0)));
}

TEST(ClientStop, StopDuringAHangingConnectReportsNothingAndClosesTheSocket) {
  // A full accept queue makes the system drop the client's connection request, so its connect
  // would hang for minutes.
  LoopbackListener listener(0);
  ASSERT_TRUE(listener.listening());
  listener.fillBacklog();
  const std::vector<int> fillers = listener.fillerPorts();
  // Taken before the client starts, so that one more than this means the client's own request is
  // under way.
  const int before = test::connectsPendingTo(listener.port(), fillers);

  Client client;
  RecordingHandler handler;
  client.setAddress("127.0.0.1", listener.portText(), 0);
  client.startClient(&handler, 1024, 0);
  auto deadline = std::chrono::steady_clock::now() + kWait;
  // Without this wait the stop could come before the connect has begun, and the hanging case would
  // go untested.
  while (test::connectsPendingTo(listener.port(), fillers) <= before &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  ASSERT_GT(test::connectsPendingTo(listener.port(), fillers), before);
  EXPECT_TRUE(client.isConnecting());

  client.stopClient();
  ASSERT_TRUE(Client::waitForThreads(kWait));
  EXPECT_TRUE(handler.events().empty());
  // Back at the earlier count, the half-open connection is gone and not left to time out.
  EXPECT_EQ(test::connectsPendingTo(listener.port(), fillers), before);
}

TEST_F(ClientTest, StopWhileBlockedInAReceiveReturnsAndReportsNothing) {
  RecordingHandler& handler = makeHandler();
  auto peer = connect(handler);
  ASSERT_TRUE(peer);
  // The peer has sent nothing, so the client has no data to work on. A stop made on this side is
  // not an error, and no SocketError follows Connected.
  client_.stopClient();
  EXPECT_TRUE(client_.isSleep());
  ASSERT_TRUE(Client::waitForThreads(kWait));
  EXPECT_TRUE(peer->waitClosed(kWait));
  EXPECT_EQ(handler.events(), std::vector<int>{kConnected});
  EXPECT_FALSE(client_.sendData("x", 1));
}

TEST_F(ClientTest, ANewSessionReportsToTheNewHandlerOnly) {
  RecordingHandler& first = makeHandler();
  auto oldPeer = connect(first);
  ASSERT_TRUE(oldPeer);

  LoopbackListener other;
  RecordingHandler& second = makeHandler();
  client_.setAddress("127.0.0.1", other.portText(), 3);
  // Starting again without a stop has to end the old session by itself.
  client_.startClient(&second, 4096, 0);
  // The old session's socket is closed and nothing it still sees reaches either handler.
  EXPECT_TRUE(oldPeer->waitClosed(kWait));
  auto peer = other.accept(kWait);
  ASSERT_TRUE(peer);
  ASSERT_TRUE(second.waitForEvents(1, kWait));
  ASSERT_TRUE(peer->send("new"));
  ASSERT_TRUE(second.waitForBytes(3, kWait));

  EXPECT_EQ(first.events(), std::vector<int>{kConnected});
  EXPECT_EQ(first.consumed(), "");
  EXPECT_EQ(second.events(), std::vector<int>{kConnected});
  EXPECT_EQ(second.consumed(), "new");
  // The id 3 appears twice, once with the Connected event and once with the data.
  EXPECT_EQ(second.clientIds(), (std::vector<int>{3, 3}));
}

TEST_F(ClientTest, SendsArriveWhole) {
  RecordingHandler& handler = makeHandler();
  auto peer = connect(handler);
  ASSERT_TRUE(peer);
  std::string bytes(300000, '\0');
  // The values repeat every 256 bytes and differ within that span, so a lost or shifted piece
  // shows in the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  // The peer reads on its own thread. If it read after the send instead, 300000 bytes could fill
  // the socket buffers and stall sendData.
  std::thread reader([&] { EXPECT_EQ(peer->read(bytes.size(), kWait), bytes); });
  EXPECT_TRUE(client_.sendData(bytes.data(), static_cast<int>(bytes.size())));
  reader.join();
  // An empty send succeeds even with a null pointer, as there is nothing to read from it.
  EXPECT_TRUE(client_.sendData(nullptr, 0));
}

TEST_F(ClientTest, ASendDoesNotWaitForANetDataUnderWay) {
  // The handler blocks inside NetData (as a slow decipher or a resource written to disk does)
  // until the test lets it go; the send must complete meanwhile.
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> returned{false};
  RecordingHandler& handler = makeHandler([&](const char*, int length) {
    // A promise can be set just once; this holds because the peer sends a single byte, which makes
    // a single call.
    entered.set_value();
    // The wait is limited so that a client whose send did wait for NetData would fail the check on
    // returned instead of hanging the test.
    released.wait_for(milliseconds(300));
    returned = true;
    return length;
  });
  auto peer = connect(handler);
  ASSERT_TRUE(peer);
  ASSERT_TRUE(peer->send("x"));
  ASSERT_EQ(entered.get_future().wait_for(kWait), std::future_status::ready);

  EXPECT_TRUE(client_.sendData("ping", 4));
  EXPECT_EQ(peer->read(4, kWait), "ping");
  EXPECT_FALSE(returned) << "the send waited for NetData to end";
  release.set_value();
  ASSERT_TRUE(handler.waitForBytes(1, kWait));
  EXPECT_TRUE(returned);
}

TEST_F(ClientTest, ASendToAClosedPeerGivesSocketErrorAndNoSignal) {
  // Without MSG_NOSIGNAL the broken pipe would end this process.
  std::signal(SIGPIPE, SIG_DFL);
  RecordingHandler& handler = makeHandler();
  auto peer = connect(handler);
  ASSERT_TRUE(peer);
  peer->close();
  bool failed = false;
  // The first sends can still succeed, because the system accepts bytes before it learns that the
  // peer has gone. The loop goes on until one fails and is bounded so that it ends in either case.
  for (int i = 0; i < 100000 && !failed; ++i) failed = !client_.sendData("ping", 4);
  EXPECT_TRUE(failed);

  ASSERT_TRUE(Client::waitForThreads(kWait));
  EXPECT_EQ(handler.events(), (std::vector<int>{kConnected, kSocketError}));
  EXPECT_TRUE(client_.isSleep());
}

TEST_F(ClientTest, ASendThatCannotProgressEndsTheConnection) {
  client_.setSendTimeout(100);
  RecordingHandler& handler = makeHandler();
  auto peer = connect(handler);  // the peer never reads
  ASSERT_TRUE(peer);
  // 64 << 20 is 67108864 bytes, meant to be far more than the socket buffers of both ends take, so
  // the send stalls and the timeout set above has to end it.
  std::string bytes(64 << 20, 'q');
  EXPECT_FALSE(client_.sendData(bytes.data(), static_cast<int>(bytes.size())));
  ASSERT_TRUE(Client::waitForThreads(kWait));
  // A send that timed out may have left part of its data on the wire, so the connection cannot be
  // used further and ends like any other socket error.
  EXPECT_EQ(handler.events(), (std::vector<int>{kConnected, kSocketError}));
  EXPECT_TRUE(peer->waitClosed(kWait));
}

TEST_F(ClientTest, FramesConsumedExactlyNeverRunOutOfBuffer) {
  constexpr int kBuffer = 256;
  RecordingHandler& handler = makeHandler(wholeFrame);
  auto peer = connect(handler, kBuffer);
  ASSERT_TRUE(peer);
  // Sizes from the smallest frame to one that fills the whole buffer, mixed.
  std::string stream;
  // A fixed seed gives the same stream on every run, so a failure can be repeated.
  uint32_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // A frame adds 5 bytes to its body. Every fiftieth body has 251 bytes and makes a frame of
    // exactly 256; the others range from 0 to 251. The generator's upper bits are used because the
    // low bits of such a sequence repeat quickly.
    size_t body = i % 50 == 0 ? kBuffer - 5 : (seed >> 16) % (kBuffer - 4);
    stream += frame(i % 6, std::string(body, static_cast<char>(i)));
  }
  // Sent in one piece, the stream is cut by the receives at arbitrary points. The unfinished tail
  // of a frame must therefore get the whole buffer to grow in, or a frame of 256 bytes would not
  // fit.
  ASSERT_TRUE(peer->send(stream));
  ASSERT_TRUE(handler.waitForBytes(stream.size(), kWait));
  // Compared inside EXPECT_TRUE so that a mismatch does not print the whole stream.
  EXPECT_TRUE(handler.consumed() == stream);
  EXPECT_EQ(handler.events(), std::vector<int>{kConnected});
  EXPECT_TRUE(client_.isConnected());
}

TEST_F(ClientTest, TwoFramesOfOneReceiveAreBothHandedOverBeforeTheNext) {
  RecordingHandler& handler = makeHandler(wholeFrame);
  auto peer = connect(handler);
  ASSERT_TRUE(peer);
  std::string a = frame(0, "first");
  std::string b = frame(5, "second!");
  ASSERT_TRUE(peer->send(a + b));
  ASSERT_TRUE(handler.waitForBytes(a.size() + b.size(), kWait));
  using Call = std::pair<int, int>;
  int both = static_cast<int>(a.size() + b.size());
  int second = static_cast<int>(b.size());
  // Each pair is bytes offered and bytes consumed. The frames have 10 and 12 bytes, so the first
  // call is offered 22 and takes 10, and the second is offered the remaining 12 and takes them
  // all.
  EXPECT_EQ(handler.calls(),
            (std::vector<Call>{{both, static_cast<int>(a.size())}, {second, second}}));
  // A half frame waits for the rest.
  std::string c = frame(2, "third");
  ASSERT_TRUE(peer->send(c.substr(0, 3)));
  // The two parts may arrive in one receive or in two, so just the consumed bytes are compared
  // here, not the calls.
  ASSERT_TRUE(peer->send(c.substr(3)));
  ASSERT_TRUE(handler.waitForBytes(a.size() + b.size() + c.size(), kWait));
  EXPECT_EQ(handler.consumed(), a + b + c);
}

struct Ending {
  const char* name;
  RecordingHandler::Consume consume;
  std::string bytes;
};

TEST_F(ClientTest, FramesThatCanNeverFitEndTheConnection) {
  constexpr int kBuffer = 1024;
  // In the first case the body alone is 2048 bytes against a buffer of 1024. The handler keeps
  // answering 0, and once the buffer is full no further byte could complete the frame. The others
  // break the handler's contract or report a fault through it, and all must end the same way.
  const std::vector<Ending> endings = {
      // Declared larger than the buffer: it fills, nothing is consumed.
      {"fills the buffer", wholeFrame, frame(0, std::string(2 * kBuffer, 'x'))},
      {"reported by the handler",
       [](const char* data, int length) {
         return length >= 5 && data[0] == 9 ? NetworkHandler::kProtocolError : 0;
       },
       frame(9, "")},
      {"more consumed than offered", [](const char*, int length) { return length + 1; }, "abc"},
      {"thrown by the handler",
       [](const char*, int) -> int { throw std::runtime_error("handler fault"); }, "abc"},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    // Each case starts a new session on the same client, so this also shows that a failed session
    // does not block the next one.
    RecordingHandler& handler = makeHandler(ending.consume);
    auto peer = connect(handler, kBuffer);
    ASSERT_TRUE(peer);
    // The result is not checked, because the client may close while the oversized frame is still
    // being written.
    peer->send(ending.bytes);
    ASSERT_TRUE(Client::waitForThreads(kWait));
    EXPECT_EQ(handler.events(), (std::vector<int>{kConnected, kSocketError}));
    EXPECT_TRUE(peer->waitClosed(kWait));
    EXPECT_TRUE(client_.isSleep());
  }
}

// Counts what a stopped session still reports; nothing may come once stopClient has returned.
class StopWatchingHandler : public NetworkHandler {
 public:
  void NetEvent(int, NetEventCode) override { check(); }
  int NetData(int, char*, int length) override {
    check();
    ++calls;
    return length;
  }
  void check() {
    // The flag is raised after stopClient has returned, so a call counted here began too late; one
    // made before that is allowed.
    if (stopped) ++late;
  }
  // Written by the test's thread and read on the client's thread, as the counters are the other
  // way round.
  std::atomic<bool> stopped{false};
  std::atomic<int> late{0};
  std::atomic<int> calls{0};
};

TEST_F(ClientTest, NothingArrivesOnceStopHasReturned) {
  for (int round = 0; round < 20; ++round) {
    // The handler belongs to one round, so the client's thread must have ended before the round
    // does.
    StopWatchingHandler handler;
    client_.setAddress("127.0.0.1", listener_.portText(), 0);
    client_.startClient(&handler, 512, 0);
    auto peer = listener_.accept(kWait);
    ASSERT_TRUE(peer);
    std::thread flood([&] {
      std::string chunk(4096, 'z');
      // Keeps data arriving at the moment of the stop and ends when the closed connection makes a
      // send fail. A chunk of 4096 bytes takes several calls to a client with a buffer of 512.
      while (peer->send(chunk)) {
      }
    });
    while (handler.calls < round + 1) std::this_thread::yield();
    client_.stopClient();
    handler.stopped = true;
    flood.join();
    ASSERT_TRUE(Client::waitForThreads(kWait));
    EXPECT_EQ(handler.late, 0);
  }
}

TEST(ClientLifetime, DestroyingAClientWakesAndEndsItsThread) {
  LoopbackListener listener;
  RecordingHandler handler;
  auto client = std::make_unique<Client>();
  client->setAddress("127.0.0.1", listener.portText(), 2);
  client->startClient(&handler, 51200, 0);
  auto peer = listener.accept(kWait);
  ASSERT_TRUE(peer);
  ASSERT_TRUE(handler.waitForEvents(1, kWait));
  // No stopClient comes before this, so the destructor itself has to wake the blocked receive and
  // close the socket.
  client.reset();
  ASSERT_TRUE(Client::waitForThreads(kWait));
  EXPECT_TRUE(peer->waitClosed(kWait));
  // The system still accepts this first send after the other side has closed; the bytes must not
  // reach the handler.
  ASSERT_TRUE(peer->send("late"));
  EXPECT_EQ(handler.events(), std::vector<int>{kConnected});
}

TEST(Resolve, GivesTheIpv4AddressesOfAName) {
  EXPECT_EQ(resolveIpv4("127.0.0.1", "8800").size(), 1u);
  // How many addresses this name has depends on the machine, so just an empty result counts as a
  // failure.
  EXPECT_FALSE(resolveIpv4("localhost", "8800").empty());
  // An empty host, an empty port and an unknown service give an empty list, not an exception, so
  // the caller needs to check for just one kind of failure.
  EXPECT_TRUE(resolveIpv4("", "8800").empty());
  EXPECT_TRUE(resolveIpv4("127.0.0.1", "").empty());
  EXPECT_TRUE(resolveIpv4("127.0.0.1", "no-such-service-name").empty());
}

}  // namespace
