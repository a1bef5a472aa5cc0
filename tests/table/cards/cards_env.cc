/*
 * Gives each test a reset engine, a running scene with one card layer, and a temporary folder
 * searched ahead of the fixture bundle. SetUp gathers trace lines in trace_; TearDown takes the
 * world down again and compares the live object count with the one noted at the start.
 */
#include "tests/table/cards/cards_env.h"

#include <fstream>

#include "core/protocol/tea.h"
#include "core/trace/trace.h"
#include "engine/base/director.h"
#include "engine/base/object.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/scene.h"
#include "table/cards/card_layer.h"
#include "tests/support/engine_reset.h"

namespace cardstest {

std::string cardFile(const std::string& xml, const std::string& key) {
  TEA cipher;
  cipher.setKey(key.data());
  // The text sits at offset 4 of a zero-filled block that is enciphered in place; the file is the
  // 16 key bytes followed by that block.
  std::string block(static_cast<size_t>(TEA::blockSize(static_cast<int>(xml.size()))), '\0');
  xml.copy(block.data() + 4, xml.size());
  cipher.encrypt(block.data(), static_cast<int>(xml.size()));
  return key.substr(0, 16) + block;
}

void CardsTest::SetUp() {
  test::resetEngine();
  auto& files = engine::FileUtils::getInstance();
  files.reset();
  files.setResourceRoot(VEXMORA_BUNDLE_DIR);
  files.setSearchPaths({files_.path(), "data.bundle", "image.bundle/public"});
  trace::setSink([this](const std::string& line) { trace_.push_back(line); });
  // Counted before the scene and layer exist, so both must be gone again for TearDown's check to
  // hold.
  baseline_ = engine::Object::liveCount();
  auto* scene = engine::Scene::create();
  engine::Director::getInstance().runWithScene(scene);
  layer_ = CardLayer::create();
  layer_->retain();
  scene->addChild(layer_);
  setGame(0);
}

void CardsTest::TearDown() {
  // Gives back the reference SetUp retained; the count is compared only after resetEngine has
  // dropped the scene as well.
  layer_->release();
  layer_ = nullptr;
  test::resetEngine();
  EXPECT_EQ(engine::Object::liveCount(), baseline_);
  trace::setSink(nullptr);
  engine::FileUtils::getInstance().reset();
}

void CardsTest::setGame(int gameId) {
  env_.manager().setGameId(gameId);
}

void CardsTest::writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(files_.file(name), std::ios::binary) << bytes;
}

void CardsTest::stepCards(int n, float dt) {
  for (int i = 0; i < n; ++i) layer_->update(dt);
}

std::vector<std::string> CardsTest::takeTrace() {
  return std::exchange(trace_, {});
}

}  // namespace cardstest
