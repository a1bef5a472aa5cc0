#pragma once

#include <atomic>
#include <thread>

namespace test {

// A relay on 127.0.0.1 between a client and a server that cuts the server's byte stream anew,
// so the client sees frames split across receives or several in one. The client's bytes pass
// as they come. One connection at a time; ends (and joins its thread) when the object goes.
class ChunkingRelay {
 public:
  enum class Mode {
    kSplit,     // pieces of 1 to 7 bytes, each sent on its own
    kCoalesce,  // everything the server sends until it pauses, sent at once
  };

  ChunkingRelay(int serverPort, Mode mode);
  ~ChunkingRelay();
  ChunkingRelay(const ChunkingRelay&) = delete;
  ChunkingRelay& operator=(const ChunkingRelay&) = delete;

  bool listening() const { return listener_ >= 0; }
  int port() const { return port_; }

 private:
  void run();
  void relay(int client, int server);

  int serverPort_;
  Mode mode_;
  int listener_ = -1;
  int port_ = 0;
  int stopPipe_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace test
