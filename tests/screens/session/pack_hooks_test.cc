/*
 * Checks that pack names requested through PackHooks land in the queue of the downloader it was
 * given, and that asking again adds nothing.
 */
#include "screens/session/pack_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/download/data_downloader.h"
#include "tests/support/test_manager.h"

namespace {

using Names = std::vector<std::string>;

class Packs final : public DataDownloader {
 public:
  // Torn down here, while ready and the onDataDownloaded override still exist; by the time the
  // base destructor runs, both are gone.
  ~Packs() override { destroyDownloader(); }
  void onDataDownloaded(const std::string& name) override { ready.push_back(name); }
  Names ready;
};

TEST(PackHooks, ThePacksOfALoginGoToTheDownloadersQueueOnce) {
  test::ManagerEnv env;  // a writable folder of its own
  Packs packs;
  packs.createDownloader("mavrocket", true);
  PackHooks hooks;
  hooks.requestPacks({"emotions", "voice"});  // no downloader yet: nothing
  EXPECT_EQ(packs.queuedNames(), Names{});

  hooks.setDownloader(&packs);
  hooks.requestPacks({"emotions", "voice"});
  hooks.requestPacks({"voice", "emotions"});  // a second login: no name queued twice
  EXPECT_EQ(packs.queuedNames(), (Names{"emotions", "voice"}));
  // Being queued is not being downloaded: no completion has been reported.
  EXPECT_EQ(packs.ready, Names{});
}

}  // namespace
