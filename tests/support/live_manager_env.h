#pragma once

#include <chrono>

#include "tests/support/test_manager.h"

namespace test {

// A fresh manager wired to the process's main client (Client::getInstance()), as the host
// wires it. On the way out the client is stopped and its receive threads are waited for
// (bounded) before the manager goes.
class LiveManagerEnv : public ManagerEnv {
 public:
  LiveManagerEnv();
  ~LiveManagerEnv();

  // How long the way out waits for receive threads to end.
  static constexpr std::chrono::seconds kThreadWait{10};
};

}  // namespace test
