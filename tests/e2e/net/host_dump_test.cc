// The host's scene dump after the login: the home grid is drawn from the fixture sprite sheets,
// one cell per game of the server's home list, each with its game's icon.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "lobby/games/game_images.h"
#include "tests/support/dev_server.h"
#include "tests/support/host_run.h"
#include "tests/support/temp_dir.h"

namespace {

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(HostDump, TheHomeGridListsACellAndAnIconPerGame) {
  test::DevServer server("login", {"--user", "player1", "--password", "dump-secret"});
  ASSERT_TRUE(server.running()) << server.error();
  test::TempDir home;
  test::HostRun run = test::runHost(
      VEXMORA_HOST, {"--data", VEXMORA_BUNDLE_DIR, "--home", home.path(), "--server",
                     "127.0.0.1:" + server.portText(), "--user", "player1", "--password",
                     "dump-secret", "--seconds", "6", "--trace", "--dump"});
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
}

}  // namespace
