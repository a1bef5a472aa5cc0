/*
 * Checks that image sizes are read from the first bytes of PNG and JPEG data, and that a lookup by
 * name prefers registered sizes over file headers. Headers are built in memory, then damaged one
 * way at a time to show that doubtful input yields no size. The lookup test goes through
 * process-wide singletons, so it resets them before and after use.
 */
#include "engine/resources/image_info.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/file_utils.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Size;

// Lengths are passed explicitly because the segments contain zero bytes, which would end a C
// string early. JPEG stores height before width, high byte first: 640 becomes 0x02 0x80. The frame
// segment's length 0x11 is 17, counting its own two bytes, the precision byte, four size bytes and
// the ten zeros.
std::string jpegHeader(int width, int height) {
  std::string jpeg = "\xff\xd8";
  jpeg += std::string("\xff\xe0\x00\x04\x00\x00", 6);  // an APP0 segment to skip
  jpeg += std::string("\xff\xc0\x00\x11\x08", 5);
  jpeg += static_cast<char>(height >> 8);
  jpeg += static_cast<char>(height & 0xff);
  jpeg += static_cast<char>(width >> 8);
  jpeg += static_cast<char>(width & 0xff);
  jpeg += std::string(10, '\0');
  return jpeg;
}

TEST(ImageInfo, ReadsPngAndJpegSizes) {
  EXPECT_EQ(engine::readPngSize(test::pngHeader(200, 400)), Size(200, 400));
  EXPECT_EQ(engine::readImageSize(test::pngHeader(1, 1)), Size(1, 1));
  EXPECT_EQ(engine::readJpegSize(jpegHeader(640, 480)), Size(640, 480));
  EXPECT_EQ(engine::readImageSize(jpegHeader(3, 2)), Size(3, 2));
}

TEST(ImageInfo, DamagedHeadersGiveUnknown) {
  std::string png = test::pngHeader(200, 400);
  // Every cut-off prefix fails; the whole header succeeds.
  for (size_t length = 0; length < png.size(); ++length) {
    EXPECT_FALSE(engine::readPngSize(png.substr(0, length))) << length;
  }
  std::string jpeg = jpegHeader(64, 32);
  // The width occupies bytes 15 and 16, after 2 + 6 + 5 header bytes and the height, so a prefix
  // of up to 14 bytes has no width at all.
  for (size_t length = 0; length < 15; ++length) {
    EXPECT_FALSE(engine::readJpegSize(jpeg.substr(0, length))) << length;
  }
  struct Case {
    const char* label;
    std::string bytes;
  };
  std::string badSignature = png;
  badSignature[1] = 'Q';
  std::string notHeaderChunk = png;
  // Byte 12 is the first letter of the chunk type, after the 8-byte signature and the 4-byte chunk
  // length.
  notHeaderChunk[12] = 'X';
  std::string badCrc = png;
  // Byte 17 is the second highest byte of the width, so 200 turns into 65736 while the stored CRC
  // still covers 200.
  badCrc[17] ^= 1;
  const Case cases[] = {
      {"bad signature", badSignature},
      {"first chunk not IHDR", notHeaderChunk},
      {"width changed after the CRC was made", badCrc},
      {"zero width", test::pngHeader(0, 5)},
      {"absurd height", test::pngHeader(5, 1 << 30)},
      {"text", "hello world, not an image at all"},
      {"jpeg of zero lines", jpegHeader(10, 0)},
      {"jpeg segment of length 0", std::string("\xff\xd8\xff\xe0\x00\x00", 6)},
      {"jpeg scan before frame", std::string("\xff\xd8\xff\xda\x00\x02", 6)},
      {"jpeg segment longer than the file", std::string("\xff\xd8\xff\xe1\xff\xff\x00", 7)},
  };
  for (const Case& c : cases) EXPECT_FALSE(engine::readImageSize(c.bytes)) << c.label;
}

TEST(ImageInfo, FindImageUsesRegistryThenFileHeader) {
  test::TempDir dir;
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.reset();
  files.setSearchPaths({dir.path()});
  ASSERT_TRUE(test::writePngHeader(dir.file("a.png"), 30, 40));
  {
    // Twenty bytes end just after the width, leaving the height out.
    std::string damaged = test::pngHeader(30, 40).substr(0, 20);
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir.file("bad.png"), damaged));
  }
  auto& registry = engine::ImageRegistry::getInstance();
  registry.add("virtual.png", Size(8, 9));

  auto file = engine::findImage("a.png");
  ASSERT_TRUE(file);
  // A file is keyed by its full path, a registered image by the name it was added under.
  EXPECT_EQ(file->key, dir.file("a.png"));
  EXPECT_EQ(file->size, Size(30, 40));
  auto registered = engine::findImage("virtual.png");
  ASSERT_TRUE(registered);
  EXPECT_EQ(registered->key, "virtual.png");
  EXPECT_EQ(registered->size, Size(8, 9));
  EXPECT_FALSE(engine::findImage("bad.png"));
  EXPECT_FALSE(engine::findImage("missing.png"));
  EXPECT_FALSE(engine::findImage(""));
  // The registry wins over a file's header.
  registry.add("a.png", Size(1, 2));
  EXPECT_EQ(engine::findImage("a.png")->size, Size(1, 2));
  registry.clear();
  files.reset();
}

}  // namespace
