// The host's scene dump after the login: the home grid is drawn from the fixture sprite sheets,
// one cell per game of the server's home list, each with its game's icon in its middle; the
// tickers show the lobby data, the banner and the message bar are in place.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lobby/games/game_images.h"
#include "tests/e2e/net/host_login_run.h"
#include "tests/support/dev_server.h"
#include "tests/support/host_run.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

// The numbers of "name=(x,y)" in a dump line; false when absent.
bool pair(const std::string& line, const std::string& name, double& x, double& y) {
  std::smatch match;
  const std::regex pattern(name + R"(=\(([-0-9.]+),([-0-9.]+)\))");
  if (!std::regex_search(line, match, pattern)) return false;
  x = std::stod(match[1]);
  y = std::stod(match[2]);
  return true;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(HostDump, TheHomeGridListsACellAndAnIconPerGame) {
  test::DevServer server("login", {"--user", "player1", "--password", "dump-secret"});
  ASSERT_TRUE(server.running()) << server.error();
  test::TempDir home;
  test::HostRun run = test::runHostLogin(server, home, "player1", "dump-secret", {"--dump"});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  const std::string& out = run.out;
  ASSERT_NE(out.find("\nscreen HomeScreen none"), std::string::npos) << out;
  // The server's home list holds the 16 games of the built-in order (all but the event).
  namespace img = entry::ImageName;
  const char* icons[] = {
      img::IMG_GAME_TLMN,  img::IMG_GAME_PHOM,    img::IMG_GAME_XAM,    img::IMG_GAME_MAUBINH,
      img::IMG_GAME_XITO,  img::IMG_GAME_XIDACH,  img::IMG_GAME_TLDL,   img::IMG_GAME_LIENG,
      img::IMG_GAME_POKER, img::IMG_GAME_BACAY,   img::IMG_GAME_XOCDIA, img::IMG_GAME_SPIN,
      img::IMG_GAME_LOC,   img::IMG_GAME_DIENDAN, img::IMG_GAME_BONGDA, img::IMG_GAME_XOSO};
  EXPECT_EQ(count(out, "frame=\"home_bg_icongame.png\""), std::size(icons)) << out;
  for (const char* icon : icons) {
    EXPECT_EQ(count(out, "frame=\"" + std::string(icon) + "\""), 1u) << icon << "\n" << out;
  }
  // Each cell's first child is its icon, centred on the cell.
  const std::vector<std::string> dump = lines(out);
  size_t cells = 0;
  for (size_t i = 0; i + 1 < dump.size(); ++i) {
    if (dump[i].find("frame=\"home_bg_icongame.png\"") == std::string::npos) continue;
    ++cells;
    double width = 0, height = 0, x = 0, y = 0;
    ASSERT_TRUE(pair(dump[i], "size", width, height)) << dump[i];
    const std::string& icon = dump[i + 1];
    ASSERT_NE(icon.find("Sprite "), std::string::npos) << icon;
    ASSERT_TRUE(pair(icon, "pos", x, y)) << icon;
    EXPECT_DOUBLE_EQ(x, width / 2) << dump[i] << "\n" << icon;
    EXPECT_DOUBLE_EQ(y, height / 2) << dump[i] << "\n" << icon;
  }
  EXPECT_EQ(cells, std::size(icons));
  // The top bar's separators: two on each side of the header, between its icons.
  EXPECT_EQ(count(out, "frame=\"line.png\""), 4u) << out;
  // The tickers hold the lobby data's titles, the banner and the (idle, hidden) message bar
  // are the real widgets.
  auto after = [&](const std::string& node, const std::string& child) {
    for (size_t i = 0; i + 1 < dump.size(); ++i) {
      if (dump[i].find(node) != std::string::npos && dump[i + 1].find(child) != std::string::npos)
        return true;
    }
    return false;
  };
  EXPECT_TRUE(after("FadeSequence pos=", "text=\"Arena cup\"")) << out;
  EXPECT_TRUE(after("FadeSequence pos=", "text=\"Weekly event\"")) << out;
  EXPECT_TRUE(after("FadeImage pos=", "Sprite pos=")) << out;
  EXPECT_EQ(count(out, "\n    Ads pos="), 1u) << out;
}

}  // namespace
