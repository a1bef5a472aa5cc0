/*
 * Runs HTTP requests on one worker thread and brings the results back to the main thread. send
 * stores the callback in Deliveries and queues a Job under the mutex; the worker in run takes the
 * queue, turns jobs into curl transfers as slots come free, and posts a response when one ends.
 * The posted task looks the callback up by id, so a cancel takes effect by removing it there, and
 * the worker is told separately to abort the transfer. Whatever the main thread changes for the
 * worker is followed by a wake.
 */
#include "engine/network/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "engine/base/director.h"
#include "engine/network/curl_global.h"

namespace engine {

// What the worker needs of a request; the callback stays on the main thread.
struct HttpClient::Job {
  RequestId id = 0;
  HttpRequest::Method method = HttpRequest::Method::kGet;
  std::string url;
  std::string tag;
  std::string body;
  std::vector<std::string> headers;
  std::chrono::milliseconds connectTimeout{0};
  std::chrono::milliseconds totalTimeout{0};
  std::size_t maxBodyBytes = 0;
};

// Freeing the curl handles is endTransfer's job; destroying a Transfer alone would leak them. It
// stays at one heap address, since libcurl holds pointers to it and to its error buffer.
struct HttpClient::Transfer {
  Job job;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

// The callbacks of pending requests. Touched on the main thread only: by the client and by the
// delivery tasks, which keep it alive after the client is gone and then find nothing to call.
class HttpClient::Deliveries {
 public:
  void add(RequestId id, HttpRequest::Callback callback) {
    callbacks_.emplace(id, std::move(callback));
  }
  bool remove(RequestId id) { return callbacks_.erase(id) != 0; }
  void clear() { callbacks_.clear(); }
  std::size_t size() const { return callbacks_.size(); }

  void deliver(RequestId id, const HttpResponse& response) {
    auto found = callbacks_.find(id);
    if (found == callbacks_.end()) return;
    // Taken out of the map before the call, so the callback may send or cancel requests, even all
    // of them, without destroying itself.
    HttpRequest::Callback callback = std::move(found->second);
    callbacks_.erase(found);
    if (callback) callback(response);
  }

 private:
  std::unordered_map<RequestId, HttpRequest::Callback> callbacks_;
};

namespace {

// The director is made before the slot, so at exit the program's client (and its worker, which
// posts to the director) goes first.
struct InstanceSlot {
  InstanceSlot() { Director::getInstance(); }
  std::unique_ptr<HttpClient> client;
};

std::unique_ptr<HttpClient>& instanceSlot() {
  static InstanceSlot slot;
  return slot.client;
}

}  // namespace

size_t HttpClient::collectBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // A body of exactly the limit passes: with a limit of 100 and 90 bytes held, a chunk of 10 is
  // kept and one of 20 fails the transfer.
  if (transfer->body.size() + bytes > transfer->job.maxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

HttpClient& HttpClient::getInstance() {
  auto& instance = instanceSlot();
  if (!instance) instance = std::make_unique<HttpClient>();
  return *instance;
}

void HttpClient::destroyInstance() {
  instanceSlot().reset();
}

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options)
    : options_(options), deliveries_(std::make_shared<Deliveries>()) {
  initCurlOnce();
  // With zero slots startTransfers would never take a request off the queue.
  if (options_.maxTransfers == 0) options_.maxTransfers = 1;
  multi_ = curl_multi_init();
  if (multi_) worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
  // Response tasks already queued on the main thread share this object and now find no callback.
  deliveries_->clear();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake();
  // The worker takes its transfers off multi_ on its way out, so the join has to come before the
  // clean-up.
  if (worker_.joinable()) worker_.join();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::setTimeoutForConnect(std::chrono::milliseconds timeout) {
  options_.connectTimeout = timeout;
}

void HttpClient::setTimeoutForRead(std::chrono::milliseconds timeout) {
  options_.totalTimeout = timeout;
}

HttpClient::RequestId HttpClient::send(HttpRequest request) {
  RequestId id = ++lastId_;
  deliveries_->add(id, std::move(request.callback));
  Job job;
  job.id = id;
  job.method = request.method;
  job.url = std::move(request.url);
  job.tag = std::move(request.tag);
  job.body = std::move(request.body);
  job.headers = std::move(request.headers);
  // Copied into the job so that later changes by the setters, made without the lock, do not reach
  // the worker.
  job.connectTimeout = options_.connectTimeout;
  job.totalTimeout = options_.totalTimeout;
  job.maxBodyBytes = options_.maxBodyBytes;
  if (!multi_) {
    fail(job, "could not prepare the transfer");
    return id;
  }
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(job));
  }
  wake();
  return id;
}

bool HttpClient::cancel(RequestId id) {
  if (!deliveries_->remove(id)) return false;
  {
    std::lock_guard lock(mutex_);
    cancelled_.push_back(id);
  }
  wake();
  return true;
}

void HttpClient::cancelAll() {
  deliveries_->clear();
  {
    std::lock_guard lock(mutex_);
    // Ids only grow, so one number covers the past: after request 7 this cancels 1 to 7, and
    // request 8 goes through.
    cancelledUpTo_ = lastId_;
    queued_.clear();
  }
  wake();
}

std::size_t HttpClient::pendingCount() const {
  return deliveries_->size();
}

void HttpClient::wake() {
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::deque<Job> waiting;
  std::vector<std::unique_ptr<Transfer>> active;
  for (;;) {
    std::vector<RequestId> cancelled;
    RequestId cancelledUpTo;
    {
      std::lock_guard lock(mutex_);
      // Stopping drops queued jobs unsent; the running ones are ended after the loop.
      if (stopping_) break;
      for (auto& job : queued_) waiting.push_back(std::move(job));
      queued_.clear();
      // One pass is enough for these ids: a job is queued before it can be cancelled, so it is
      // already in waiting or active, or finished.
      cancelled.swap(cancelled_);
      cancelledUpTo = cancelledUpTo_;
    }
    auto isCancelled = [&](RequestId id) {
      return id <= cancelledUpTo ||
             std::find(cancelled.begin(), cancelled.end(), id) != cancelled.end();
    };
    std::erase_if(waiting, [&](const Job& job) { return isCancelled(job.id); });
    std::erase_if(active, [&](const std::unique_ptr<Transfer>& transfer) {
      if (!isCancelled(transfer->job.id)) return false;
      endTransfer(*transfer);
      return true;
    });

    startTransfers(waiting, active);
    int running = 0;
    curl_multi_perform(multi, &running);
    bool freed = finishTransfers(active);
    // A free slot is filled right away instead of after a poll.
    if (freed && !waiting.empty()) continue;
    // Waits for network activity, a wake or one second. A wake that comes before the poll makes it
    // return at once, so work queued since the lock was released is not left waiting.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& transfer : active) endTransfer(*transfer);
}

void HttpClient::startTransfers(std::deque<Job>& waiting,
                                std::vector<std::unique_ptr<Transfer>>& active) {
  auto* multi = static_cast<CURLM*>(multi_);
  while (!waiting.empty() && active.size() < options_.maxTransfers) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(waiting.front());
    waiting.pop_front();
    const Job& job = transfer->job;
    CURL* easy = curl_easy_init();
    if (!easy) {
      fail(job, "could not prepare the transfer");
      continue;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(job.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // No "Expect: 100-continue" round trip before a large POST body.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    for (const auto& header : job.headers) {
      transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (job.method == HttpRequest::Method::kPost) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
      // libcurl does not copy the body, so it has to stay in the transfer's job until the handle
      // is gone; the size is set because the body may hold null characters.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.data());
    }
    curl_multi_add_handle(multi, easy);
    active.push_back(std::move(transfer));
  }
}

bool HttpClient::finishTransfers(std::vector<std::unique_ptr<Transfer>>& active) {
  auto* multi = static_cast<CURLM*>(multi_);
  bool freed = false;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (!transfer) continue;
    // Read now, because removing the handle in endTransfer invalidates the message.
    CURLcode result = message->data.result;
    HttpResponse response;
    response.tag = transfer->job.tag;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.succeeded = result == CURLE_OK;
    if (!response.succeeded) {
      // The size limit is checked first, as libcurl would only report it as a write error; its own
      // message comes next, and the generic text for the code when the buffer is empty.
      response.error = transfer->tooLarge   ? "response too large"
                       : transfer->error[0] ? transfer->error
                                            : curl_easy_strerror(result);
    }
    response.body = std::move(transfer->body);
    post(transfer->job.id, std::move(response));
    endTransfer(*transfer);
    std::erase_if(active, [&](const std::unique_ptr<Transfer>& t) { return t.get() == transfer; });
    freed = true;
  }
  return freed;
}

void HttpClient::fail(const Job& job, const char* error) {
  HttpResponse response;
  response.tag = job.tag;
  response.error = error;
  post(job.id, std::move(response));
}

void HttpClient::post(RequestId id, HttpResponse response) {
  // The task holds the Deliveries and not the client, so it may still run after the client is
  // destroyed.
  Director::getInstance().scheduler().performInMainThread(
      [deliveries = deliveries_, id, response = std::move(response)] {
        deliveries->deliver(id, response);
      });
}

void HttpClient::endTransfer(Transfer& transfer) {
  if (transfer.easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }
  // Freed after the handle, which refers to the list without owning a copy.
  curl_slist_free_all(transfer.headers);
  transfer.headers = nullptr;
}

}  // namespace engine
