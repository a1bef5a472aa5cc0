/*
 * Starts the host program and judges it by its exit code, its captured output and the files it
 * leaves behind. Temporary folders serve as its home, so the tests share no settings. The codes
 * separate the outcomes: 0 for a good run, 1 for a picture that could not be saved, 2 for refused
 * options or a refused password file. Short --seconds values make the host stop by itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/render/png_codec.h"
#include "tests/support/host_run.h"
#include "tests/support/temp_dir.h"

namespace {

using test::hasLine;
using test::HostRun;

HostRun runHost(const std::vector<std::string>& args) {
  return test::runHost(VEXMORA_HOST, args);
}

TEST(Host, RunsWithTheBundleAndTraces) {
  test::TempDir home;
  // Neither new nor new/home exists yet, so the host has to create two levels itself.
  HostRun run = runHost({"--data", VEXMORA_BUNDLE_DIR, "--home", home.file("new/home"), "--seconds",
                         "0.2", "--trace"});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(hasLine(run.out,
                      "settings loaded sound=1 vibrate=1 voice=1 black=1 confirm=0 invite=1 "
                      "volume=0.5"))
      << run.out;
  EXPECT_TRUE(hasLine(run.out, "language vi 312 texts")) << run.out;
  EXPECT_TRUE(hasLine(run.out, "host stopped")) << run.out;
  // Both folders it made are owner-only.
  for (const std::string& folder : {home.file("new"), home.file("new/home")}) {
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0) << folder;
    // The mask drops the file type bits that st_mode also holds, leaving only the permissions to
    // compare.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
  }
  // The chosen language is stored in the settings file in the new writable folder.
  auto settings = engine::FileUtils::readFile(home.file("new/home/settings"));
  ASSERT_TRUE(settings);
  EXPECT_NE(settings->find("language"), std::string::npos);
}

TEST(Host, ShotSavesThePictureOfTheLastFrame) {
  test::TempDir home;
  test::TempDir out;
  HostRun run = runHost({"--data", VEXMORA_BUNDLE_DIR, "--home", home.path(), "--seconds", "0.2",
                         "--trace", "--shot", out.file("last.png")});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(hasLine(run.out, "host shot saved " + out.file("last.png"))) << run.out;
  auto png = engine::FileUtils::readFile(out.file("last.png"));
  ASSERT_TRUE(png);
  std::string error;
  // Decoding shows that the file is a readable picture and not just a file of that name, and gives
  // the size to check.
  std::optional<engine::render::Image> image = engine::render::decodePng(*png, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 768);

  // A file that cannot be written is said so, and the run fails.
  run = runHost({"--data", VEXMORA_BUNDLE_DIR, "--home", home.path(), "--seconds", "0", "--shot",
                 out.file("absent/last.png")});
  // Nothing creates the folder absent, so the write fails. The options themselves were fine, hence
  // 1 and not the 2 of a bad option.
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("vexmora: the picture could not be saved"), std::string::npos) << run.out;
}

TEST(Host, SaysWhenTheLanguageFileIsMissing) {
  test::TempDir data;
  test::TempDir home;
  HostRun run =
      runHost({"--data=" + data.path(), "--home=" + home.path(), "--seconds=0", "--trace"});
  // An empty data folder is no error: the missing file is only traced and the run still ends with
  // 0. A data folder that does not exist is refused with 2 in BadOptionsExitWithTwo.
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(hasLine(run.out, "language file data.bundle/Language missing")) << run.out;
}

TEST(Host, WithoutTraceItPrintsNothing) {
  test::TempDir home;
  HostRun run = runHost({"--data", VEXMORA_BUNDLE_DIR, "--home", home.path(), "--seconds", "0"});
  EXPECT_EQ(run.exitCode, 0);
  // The whole output must be empty, so even one stray line in a normal run fails here.
  EXPECT_EQ(run.out, "");
}

TEST(Host, BadOptionsExitWithTwo) {
  // A password left in the caller's environment could otherwise reach the host and turn the case
  // of a user without a password into a valid run.
  unsetenv("VEXMORA_PASSWORD");
  test::TempDir home;
  const std::string data = VEXMORA_BUNDLE_DIR;
  // Ports are tried just outside 1 to 65535, with 0 and 65536. Five of the lists carry hunter22,
  // as a separate argument, as an = value, after a misspelt option and as a stray word, for the
  // check below that it is not echoed.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--data", data},
      {"--home", home.path()},
      {"--data", data, "--home"},
      {"--data", data, "--home", home.path(), "--seconds"},
      {"--data", data, "--home", home.path(), "--seconds", "-1"},
      {"--data", data, "--home", home.path(), "--seconds", "2x"},
      {"--data", data, "--home", home.path(), "--seconds", "nan"},
      {"--data", data, "--home", home.path(), "--trace=yes"},
      {"--data", home.file("absent"), "--home", home.path(), "--seconds", "0"},
      {"--data", data, "--home", home.path(), "--server", "localhost"},
      {"--data", data, "--home", home.path(), "--server", ":8800"},
      {"--data", data, "--home", home.path(), "--server", "h:0"},
      {"--data", data, "--home", home.path(), "--server", "h:65536"},
      {"--data", data, "--home", home.path(), "--server", "h:80x"},
      {"--data", data, "--home", home.path(), "--user", ""},
      {"--data", data, "--home", home.path(), "--password", "hunter22"},
      {"--data", data, "--home", home.path(), "--user", "u", "--password", "hunter22"},
      {"--data", data, "--home", home.path(), "--user", "u", "--password=hunter22"},
      {"--data", data, "--home", home.path(), "--user", "u"},
      {"--data", data, "--home", home.path(), "--password-file", home.file("pw")},
      {"--data", data, "--home", home.path(), "--user", "u", "--password-file"},
      {"--data", data, "--home", home.path(), "--pasword=hunter22"},
      {"--data", data, "--home", home.path(), "--user", "u", "hunter22"},
      {"--data", data, "--home", home.path(), "--play", "13"},
      {"--data", data, "--home", home.path(), "--play", "-1"},
      {"--data", data, "--home", home.path(), "--play", "x"},
      {"--data", data, "--home", home.path(), "--play"},
      {"--data", data, "--home", home.path(), "--shot"},
      {"--data", data, "--home", home.path(), "--shot="},
      {"--data", data, "--home", home.path(), "--echo-port", "0"},
      {"--data", data, "--home", home.path(), "--echo-port", "65536"},
      {"--data", data, "--home", home.path(), "--echo-port", "h:80"},
      {"--data", data, "--home", home.path(), "--echo-port"},
  };
  for (const auto& args : cases) {
    HostRun run = runHost(args);
    EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(args) << run.out;
    EXPECT_NE(run.out.find("vexmora: "), std::string::npos) << run.out;
    // A refusal may name the option but must not repeat the password, which would otherwise land
    // on a terminal or in a log.
    EXPECT_EQ(run.out.find("hunter22"), std::string::npos) << run.out;
  }
}

TEST(Host, ThePasswordFileMustBeOwnerOnly) {
  unsetenv("VEXMORA_PASSWORD");
  test::TempDir folder;
  struct Case {
    const char* name;
    std::string content;
    int mode;  // -1: no file at all
    bool taken;
    const char* reason;  // part of the refusal
  };
  const std::string secret = "hunter22";
  // Group and other bits decide about the mode: 0600 and 0400 pass, while 0640, 0604 and 0620 do
  // not. The first line must hold the password, so a leading newline means there is none, even
  // though the secret follows.
  const std::vector<Case> cases = {
      {"0600", secret + "\n", 0600, true, ""},
      {"0400", secret, 0400, true, ""},
      {"crlf", secret + "\r\n", 0600, true, ""},
      {"group", secret + "\n", 0640, false, "make it owner-only"},
      {"others", secret + "\n", 0604, false, "(mode 0604)"},
      {"group write", secret + "\n", 0620, false, "make it owner-only"},
      {"empty", "", 0600, false, "no password"},
      {"blank first line", "\n" + secret, 0600, false, "no password"},
      {"too long", std::string(5000, 'p'), 0600, false, "longer than"},
      {"missing", "", -1, false, "cannot read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.file(c.name);
    if (c.mode >= 0) {
      ASSERT_TRUE(test::writeFileWithMode(path, c.content, c.mode));
    }
    test::TempDir home;
    HostRun run = runHost({"--data", VEXMORA_BUNDLE_DIR, "--home", home.path(), "--user", "player1",
                           "--password-file", path, "--seconds", "0"});
    EXPECT_EQ(run.exitCode, c.taken ? 0 : 2) << run.out;
    // A taken file has an empty reason, which find() reports at 0, so this line tests the refusals
    // only.
    EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(secret), std::string::npos) << run.out;
  }
  // A folder is no password file.
  test::TempDir home;
  // The path exists, so it must be refused for its type and not as a missing file.
  HostRun run = runHost({"--data", VEXMORA_BUNDLE_DIR, "--home", home.path(), "--user", "player1",
                         "--password-file", folder.path(), "--seconds", "0"});
  EXPECT_EQ(run.exitCode, 2) << run.out;
  EXPECT_NE(run.out.find("not a regular file"), std::string::npos) << run.out;
}

}  // namespace
