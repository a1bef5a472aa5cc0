/*
 * Runs the HTTP client against a small local server and checks where, when and whether its
 * callbacks run. A request is sent from the test's thread, the transfer goes on elsewhere, and the
 * reply is queued in the director's scheduler until a frame runs it, so a test must step frames to
 * receive anything. Waiting on the scheduler without stepping is how tests catch the moment when a
 * reply is queued but not yet delivered. The file served comes from a temporary folder filled by
 * the fixture.
 */
#include "engine/network/http_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/director.h"
#include "tests/support/frame_driver.h"
#include "tests/support/local_http_server.h"
#include "tests/support/step_until.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

// A reply as its callback saw it.
struct Reply {
  HttpResponse response;
  std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(root_.file("hello.txt"), std::ios::binary) << "hello, world\n";
    ASSERT_TRUE(server_.running()) << server_.error();
  }
  // The scheduler belongs to the director and outlives a test, so replies still queued are dropped
  // before the next one.
  void TearDown() override { engine::Director::getInstance().scheduler().clearMainThreadTasks(); }

  HttpRequest get(const std::string& path, std::optional<Reply>& reply) {
    HttpRequest request;
    request.url = server_.url(path);
    request.tag = "tag:" + path;
    // Holds the caller's optional by reference, so that optional must outlive the request or the
    // client that carries it.
    request.callback = [&reply](const HttpResponse& response) {
      reply = Reply{response, std::this_thread::get_id()};
    };
    return request;
  }

  bool waitFor(const std::optional<Reply>& reply) {
    return test::stepUntil(driver_, [&] { return reply.has_value(); });
  }

  test::TempDir root_;
  // Serves the folder above, so root_ must be declared first; it is then also destroyed after the
  // server.
  test::LocalHttpServer server_{root_.path()};
  test::FrameDriver driver_;
};

TEST_F(HttpClientTest, GetRunsOffTheMainThreadAndAnswersOnItInALaterFrame) {
  HttpClient client;
  std::optional<Reply> reply;
  client.send(get("hello.txt", reply));
  EXPECT_EQ(client.pendingCount(), 1u);

  // The response waits in the main-thread queue until a frame runs it.
  ASSERT_TRUE(engine::Director::getInstance().scheduler().waitForMainThreadTasks(30s));
  // The transfer has finished, but no frame has run since, so the callback must not have been
  // called.
  EXPECT_FALSE(reply.has_value());
  ASSERT_TRUE(waitFor(reply));

  EXPECT_EQ(reply->thread, std::this_thread::get_id());
  EXPECT_TRUE(reply->response.succeeded) << reply->response.error;
  EXPECT_EQ(reply->response.status, 200);
  EXPECT_EQ(reply->response.body, "hello, world\n");
  EXPECT_EQ(reply->response.tag, "tag:hello.txt");
  EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, PostSendsItsBodyAsItIs) {
  HttpClient client;
  std::optional<Reply> reply;
  HttpRequest request = get("record", reply);
  request.method = HttpRequest::Method::kPost;
  // The length is given because the text contains a zero byte, at which a plain C string would
  // end; 24 bytes plus 5000 make 5024.
  request.body = std::string("line one\nline two\0binary", 24) + std::string(5000, 'x');
  std::string sent = request.body;
  client.send(std::move(request));
  ASSERT_TRUE(waitFor(reply));

  EXPECT_TRUE(reply->response.succeeded) << reply->response.error;
  EXPECT_EQ(reply->response.status, 200);
  EXPECT_EQ(reply->response.body, "OK");
  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/record");
  EXPECT_EQ(requests[0].body, sent);
}

TEST_F(HttpClientTest, FailuresEndInABoundedReply) {
  struct Case {
    const char* name;
    std::string url;  // relative to the server unless absolute
    HttpClient::Options options;
    bool succeeded;
    long status;
  };
  HttpClient::Options shortTotal;
  shortTotal.totalTimeout = 500ms;
  HttpClient::Options tinyBody;
  tinyBody.maxBodyBytes = 4;
  // Started only to obtain a real port, then stopped so that a connection to it is refused.
  test::LocalHttpServer down(root_.path());
  ASSERT_TRUE(down.running()) << down.error();
  std::string refused = down.url("hello.txt");
  down.stop();

  // An HTTP error status still counts as a completed exchange, so 404 and 500 succeed. Failures
  // after the headers keep status 200, and a refused connection has none, shown as 0. The 13 bytes
  // of hello.txt exceed the limit of 4.
  const Case cases[] = {
      {"missing file", "nothing.txt", {}, true, 404},
      {"server error", "status/500", {}, true, 500},
      {"truncated body", "truncated", {}, false, 200},
      {"stalled past the total time-out", "stall", shortTotal, false, 200},
      {"body over the limit", "hello.txt", tinyBody, false, 200},
      {"connection refused", refused, {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpClient client(c.options);
    std::optional<Reply> reply;
    HttpRequest request = get("", reply);
    // Only the refused case is absolute; the others are joined to the fixture's server.
    request.url = c.url.rfind("http", 0) == 0 ? c.url : server_.url(c.url);
    client.send(std::move(request));
    ASSERT_TRUE(waitFor(reply));
    EXPECT_EQ(reply->response.succeeded, c.succeeded);
    EXPECT_EQ(reply->response.status, c.status);
    EXPECT_EQ(reply->response.error.empty(), c.succeeded);
    EXPECT_EQ(reply->thread, std::this_thread::get_id());
  }
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
  HttpClient client;
  std::optional<Reply> stalled, answered;
  HttpClient::RequestId inFlight = client.send(get("stall", stalled));
  HttpClient::RequestId done = client.send(get("hello.txt", answered));

  // One reply is already queued for the main thread when it is cancelled, the other still
  // waiting on the server.
  ASSERT_TRUE(engine::Director::getInstance().scheduler().waitForMainThreadTasks(30s));
  EXPECT_TRUE(client.cancel(done));
  EXPECT_TRUE(client.cancel(inFlight));
  EXPECT_FALSE(client.cancel(inFlight));
  EXPECT_EQ(client.pendingCount(), 0u);
  // Frames go on running so that a reply wrongly kept would have time to appear.
  test::stepWaiting(driver_, 30);
  EXPECT_FALSE(stalled.has_value());
  EXPECT_FALSE(answered.has_value());

  // The client goes on serving new requests.
  std::optional<Reply> later;
  client.send(get("hello.txt", later));
  ASSERT_TRUE(waitFor(later));
  EXPECT_TRUE(later->response.succeeded);
}

TEST_F(HttpClientTest, CancelFreesTheTransferSlotForTheNextRequest) {
  HttpClient::Options one;
  one.maxTransfers = 1;
  HttpClient client(one);
  std::optional<Reply> stalled, queued;
  HttpClient::RequestId first = client.send(get("stall", stalled));
  client.send(get("hello.txt", queued));
  // Waits until the server has seen the stalled request, so the only slot is surely taken before
  // the next check looks for the queued one.
  ASSERT_TRUE(test::stepUntil(driver_, [&] { return server_.count("GET", "/stall") == 1; }));
  EXPECT_EQ(server_.count("GET", "/hello.txt"), 0);

  client.cancel(first);
  ASSERT_TRUE(waitFor(queued));
  EXPECT_TRUE(queued->response.succeeded);
  EXPECT_FALSE(stalled.has_value());
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsEverythingPending) {
  std::optional<Reply> stalled, answered;
  {
    HttpClient client;
    client.send(get("stall", stalled));
    client.send(get("hello.txt", answered));
    ASSERT_TRUE(engine::Director::getInstance().scheduler().waitForMainThreadTasks(30s));
  }
  test::stepWaiting(driver_, 30);
  EXPECT_FALSE(stalled.has_value());
  EXPECT_FALSE(answered.has_value());
}

TEST_F(HttpClientTest, CallbackMaySendAgainOrDestroyTheProgramClient) {
  std::optional<Reply> first, second;
  HttpRequest chained = get("hello.txt", second);
  // Replaces the callback set by get. It destroys the client that is in the middle of calling it,
  // so delivery must not rely on the client once the callback returns.
  chained.callback = [&](const HttpResponse& response) {
    second = Reply{response, std::this_thread::get_id()};
    HttpClient::destroyInstance();
  };
  HttpRequest request = get("record", first);
  request.method = HttpRequest::Method::kPost;
  request.callback = [&](const HttpResponse& response) {
    first = Reply{response, std::this_thread::get_id()};
    // Moves the second request out, which works only because this callback runs a single time.
    HttpClient::getInstance().send(std::move(chained));
  };
  HttpClient& client = HttpClient::getInstance();
  EXPECT_EQ(&client, &HttpClient::getInstance());
  client.send(std::move(request));
  ASSERT_TRUE(waitFor(second));
  EXPECT_TRUE(first->response.succeeded);
  EXPECT_TRUE(second->response.succeeded);

  // A fresh program client after destroyInstance; its pending request dies with it.
  std::optional<Reply> orphan;
  HttpClient::getInstance().send(get("hello.txt", orphan));
  ASSERT_TRUE(engine::Director::getInstance().scheduler().waitForMainThreadTasks(30s));
  HttpClient::destroyInstance();
  test::stepWaiting(driver_, 10);
  EXPECT_FALSE(orphan.has_value());
}

}  // namespace
