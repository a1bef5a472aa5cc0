/*
 * Attaches the real client to a manager for one test and detaches it again.
 */
#include "tests/support/live_manager_env.h"

#include <gtest/gtest.h>

#include "core/net/client.h"

namespace test {

LiveManagerEnv::LiveManagerEnv() {
  manager().setMainConnection(&Client::getInstance());
}

LiveManagerEnv::~LiveManagerEnv() {
  // Stopped while the client is still attached; only then are its threads waited for.
  manager().stopNetwork();
  manager().setMainConnection(nullptr);
  EXPECT_TRUE(Client::waitForThreads(kThreadWait)) << "a receive thread outlived the test";
}

}  // namespace test
