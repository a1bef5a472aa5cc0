#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

struct HttpResponse {
  std::string tag;
  // The status code of the reply; 0 when no reply arrived.
  long status = 0;
  std::string body;
  // The transfer completed, whatever the status; false on a time-out, a refused or broken
  // connection, a short body or a body over the client's limit.
  bool succeeded = false;
  // What went wrong when the transfer did not complete.
  std::string error;
};

struct HttpRequest {
  enum class Method { kGet, kPost };
  using Callback = std::function<void(const HttpResponse&)>;

  Method method = Method::kGet;
  std::string url;
  std::string tag;
  // The body of a POST, sent as it is.
  std::string body;
  // Extra header lines ("Name: value").
  std::vector<std::string> headers;
  Callback callback;
};

// Asynchronous HTTP over libcurl. One worker thread runs every transfer (a bounded number at a
// time, the rest wait in order); the response reaches the request's callback on the main thread
// through the director's main-thread queue, in a later frame than the one that sent it.
//
// send, cancel, cancelAll and destruction are main-thread only. A cancelled request's callback
// never runs, even when its response is already waiting in the main-thread queue; destruction
// cancels everything, aborts the transfers and joins the worker, so no callback runs after its
// client is gone.
class HttpClient {
 public:
  using RequestId = std::uint64_t;

  struct Options {
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(30)};
    // The whole transfer, connection included.
    std::chrono::milliseconds totalTimeout{std::chrono::seconds(60)};
    // Transfers running at once; later requests wait for a free slot.
    std::size_t maxTransfers = 4;
    // A longer body ends the transfer as failed.
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
  };

  // The program's client, made on first use.
  static HttpClient& getInstance();
  // Destroys the program's client (cancelling its requests); the next getInstance makes anew.
  static void destroyInstance();

  HttpClient();
  explicit HttpClient(Options options);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Time-outs of requests sent from now on.
  void setTimeoutForConnect(std::chrono::milliseconds timeout);
  void setTimeoutForRead(std::chrono::milliseconds timeout);
  std::chrono::milliseconds timeoutForConnect() const { return options_.connectTimeout; }
  std::chrono::milliseconds timeoutForRead() const { return options_.totalTimeout; }

  // Queues the request; its callback (if any) runs once, on the main thread.
  RequestId send(HttpRequest request);
  // True when the request was still pending; its callback will not run.
  bool cancel(RequestId id);
  void cancelAll();
  // Requests whose callback may still run.
  std::size_t pendingCount() const;

 private:
  struct Job;
  struct Transfer;
  class Deliveries;

  void run();
  void startTransfers(std::deque<Job>& waiting, std::vector<std::unique_ptr<Transfer>>& active);
  bool finishTransfers(std::vector<std::unique_ptr<Transfer>>& active);
  void endTransfer(Transfer& transfer);
  // Hands the response to the main thread (any thread).
  void post(RequestId id, HttpResponse response);
  void fail(const Job& job, const char* error);
  static std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user);
  void wake();

  Options options_;
  RequestId lastId_ = 0;
  // Callbacks by request; shared with the tasks queued on the main thread.
  std::shared_ptr<Deliveries> deliveries_;

  // Guards what the main thread hands the worker.
  std::mutex mutex_;
  std::deque<Job> queued_;
  std::vector<RequestId> cancelled_;
  // Every request up to this id is cancelled (cancelAll).
  RequestId cancelledUpTo_ = 0;
  bool stopping_ = false;

  void* multi_ = nullptr;  // CURLM*, used by the worker only (and woken from any thread)
  std::thread worker_;
};

}  // namespace engine
