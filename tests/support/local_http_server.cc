/*
 * Starts a Python HTTP server as a child and learns what it was asked by parsing the request log
 * it writes. Each requests() call parses the log from its start, and count() filters that result.
 */
#include "tests/support/local_http_server.h"

#include <fstream>
#include <sstream>

namespace test {
namespace {

std::string logPath(const TempDir& dir) {
  return dir.file("requests.log");
}

}  // namespace

LocalHttpServer::LocalHttpServer(const std::string& root, int lifetimeSeconds) {
  std::string script = std::string(VEXMORA_SOURCE_DIR) + "/tests/support/http_server.py";
  start({"python3", script, "--root", root, "--log", logPath(logDir_), "--lifetime",
         std::to_string(lifetimeSeconds)});
}

LocalHttpServer::~LocalHttpServer() {
  // Called here because logDir_, which holds the child's log, is destroyed right after this body.
  stop();
}

std::string LocalHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + "/" + path;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
  std::vector<Request> requests;
  std::ifstream in(logPath(logDir_), std::ios::binary);
  std::string head;
  while (std::getline(in, head)) {
    std::istringstream fields(head);
    Request request;
    size_t length = 0;
    // A record is a line such as "POST a 3", then exactly that many body bytes and a newline. The
    // body is read by length because it may contain newlines itself. A record not yet fully
    // written ends the loop and is left out.
    if (!(fields >> request.method >> request.path >> length)) break;
    request.body.resize(length);
    if (!in.read(request.body.data(), static_cast<std::streamsize>(length))) break;
    in.ignore(1);  // the newline after the body
    requests.push_back(std::move(request));
  }
  return requests;
}

int LocalHttpServer::count(const std::string& method, const std::string& path) const {
  int n = 0;
  for (const auto& request : requests()) n += request.method == method && request.path == path;
  return n;
}

}  // namespace test
