// The image banner's list: what the server's "ads" adds, which picture comes next, and what a
// finished download changes.
#include "lobby/tickers/banner_entries.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/lobby/tickers/ticker_test_env.h"

namespace {

using tickertest::parsed;

// Flattens each entry to "<image> <action>", so one vector comparison covers both fields and the
// order.
std::vector<std::string> images(const std::vector<tickers::BannerEntries::Entry>& entries) {
  std::vector<std::string> out;
  for (const auto& entry : entries) out.push_back(entry.image + " " + std::to_string(entry.action));
  return out;
}

TEST(BannerEntries, ParseKeepsMapsWithAUrlAndDropsTheRest) {
  struct Case {
    const char* json;
    std::vector<std::string> entries;
  };
  // In the second row only the map with url "e" survives: an empty, missing or numeric url drops
  // its map, and a bare string, null or nested array is no map at all. The action "x" is not a
  // number, so it reads -1, as a missing one does. For a repeated url the first action wins.
  const Case cases[] = {
      {R"([{"url":"a","action":4},{"url":"b"}])", {"a 4", "b -1"}},
      {R"([{"url":""},{"action":2},{"url":7},"c",null,[{"url":"d"}],{"url":"e","action":"x"}])",
       {"e -1"}},
      {R"([{"url":"a","action":1},{"url":"a","action":2}])", {"a 1"}},
      {R"({"url":"a"})", {}},
      {R"("ads")", {}},
  };
  for (const Case& c : cases) {
    engine::Ref<Obj> ads = parsed(c.json);
    EXPECT_EQ(images(tickers::BannerEntries::parseAds(ads.get())), c.entries) << c.json;
  }
  EXPECT_TRUE(tickers::BannerEntries::parseAds(nullptr).empty());
  // The 500 urls all differ, so it is the limit and not the duplicate rule that shortens the list.
  // It stops one below kMaxEntries, and a banner also holds the built-in entry at index 0.
  std::string many = "[";
  for (int i = 0; i < 500; ++i)
    many += (i ? ",{\"url\":\"u" : "{\"url\":\"u") + std::to_string(i) + "\"}";
  engine::Ref<Obj> flood = parsed(many + "]");
  EXPECT_EQ(tickers::BannerEntries::parseAds(flood.get()).size(),
            tickers::BannerEntries::kMaxEntries - 1);
}

TEST(BannerEntries, NextSkipsPicturesNotHereAndWraps) {
  tickers::BannerEntries banner;
  banner.reset("built-in");
  banner.append("http://a", 1);
  banner.append("http://b", 2);
  // A url already listed is refused, so the indices stay 0 for the built-in picture, 1 for a and 2
  // for b.
  EXPECT_FALSE(banner.append("http://a", 5));
  std::set<std::string> present = {"built-in"};
  auto exists = [&](const std::string& name) { return present.count(name) != 0; };

  ASSERT_TRUE(banner.enter());
  EXPECT_EQ(banner.next(exists), 0u);  // only the built-in picture is here
  EXPECT_EQ(banner.next(exists), 0u);
  EXPECT_FALSE(banner.enter());  // a picture shows already

  EXPECT_FALSE(banner.downloaded("http://unknown", "/cache/x"));
  EXPECT_FALSE(banner.downloaded("http://b", ""));
  EXPECT_FALSE(banner.isLoaded());
  ASSERT_TRUE(banner.downloaded("http://b", "/cache/b"));
  EXPECT_TRUE(banner.isLoaded());
  present.insert("/cache/b");
  std::vector<size_t> order;
  for (int i = 0; i < 4; ++i) order.push_back(*banner.next(exists));
  // Index 1 is passed over because a's picture is still absent; after 2 the search wraps to 0.
  EXPECT_EQ(order, (std::vector<size_t>{2, 0, 2, 0}));
  EXPECT_EQ(banner.at(2).image, "/cache/b");
  EXPECT_EQ(banner.at(2).action, 2);

  present.clear();
  // With no picture left to show there is no index to return, and index() falls back to -1.
  EXPECT_FALSE(banner.next(exists).has_value());
  EXPECT_EQ(banner.index(), -1);
}

TEST(BannerEntries, EnteringAfterADownloadSkipsTheBuiltInPicture) {
  tickers::BannerEntries banner;
  banner.reset("built-in");
  banner.append("http://a", 1);
  banner.downloaded("http://a", "/cache/a");
  ASSERT_TRUE(banner.enter());
  // The predicate accepts every name, so starting at 1 instead of 0 comes from the earlier
  // download alone.
  EXPECT_EQ(banner.next([](const std::string&) { return true; }), 1u);
  // The built-in picture is never taken for a download.
  EXPECT_FALSE(banner.downloaded("built-in", "/cache/z"));
  EXPECT_EQ(banner.at(0).image, "built-in");
}

}  // namespace
