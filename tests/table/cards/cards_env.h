#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/test_manager.h"

class Card;
class CardLayer;

namespace cardstest {

// A "%d.io" file of the plain text under key (16 bytes), enciphered by the client's cipher.
std::string cardFile(const std::string& xml, const std::string& key = "0123456789abcdef");

// One card-engine test's world: a fresh engine and manager, the fixture bundle on the search
// paths behind a temporary folder of the test's own, a card layer (retained), the trace
// collected, and the object count at the start, which TearDown expects back.
class CardsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void setGame(int gameId);
  // Writes a file into the test's own folder, found before the bundle.
  void writeFile(const std::string& name, const std::string& bytes);
  // Steps the card layer n times by dt (no engine frame).
  void stepCards(int n, float dt = 0.02f);
  // Lines traced since the last call.
  std::vector<std::string> takeTrace();

  test::ManagerEnv env_;
  test::TempDir files_;
  CardLayer* layer_ = nullptr;
  std::vector<std::string> trace_;
  int baseline_ = 0;
};

}  // namespace cardstest
