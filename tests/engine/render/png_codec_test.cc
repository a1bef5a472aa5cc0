/*
 * Encodes and decodes PNG images in memory and checks both directions: pixels must survive a round
 * trip, other PNG colour types must come out as RGBA, and damaged, truncated or oversized input
 * must be refused with a message. A refused encode gives an empty string, a refused decode an
 * empty optional.
 */
#include "engine/render/png_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/resources/image_info.h"

namespace {

using engine::render::decodePng;
using engine::render::encodePng;
using engine::render::Image;

Image pattern(int width, int height) {
  Image image(width, height);
  // The cast keeps the low byte, so i = 7 gives 270 - 256 = 14. As 37 is odd, values repeat only
  // after 256 bytes, and alpha varies along with the colours.
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 37 + 11);
  return image;
}

TEST(PngCodec, RoundTripKeepsEveryPixelAndAlpha) {
  Image image = pattern(67, 5);
  std::string png = encodePng(image);
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(engine::readPngSize(png), engine::Size(67, 5));
  std::string error;
  std::optional<Image> back = decodePng(png, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 67);
  EXPECT_EQ(back->height, 5);
  EXPECT_EQ(back->rgba, image.rgba);
  // A flat picture compresses: the captures are stored deflated, not raw.
  EXPECT_LT(encodePng(Image(400, 300, 9, 9, 9, 255)).size(), 400u * 300u / 20u);
}

TEST(PngCodec, DecodesPaletteAndGreyFilesToRgba) {
  // Seeds of the sheet decoder's fuzz target: a palette with a translucent entry, 16-bit grey.
  std::string corpus = std::string(VEXMORA_SOURCE_DIR) + "/fuzz/corpus/png_sheet_fuzz/";
  std::string error;
  std::optional<std::string> palette = engine::FileUtils::readFile(corpus + "palette.png");
  ASSERT_TRUE(palette);
  std::optional<Image> image = decodePng(*palette, error);
  ASSERT_TRUE(image) << error;
  // Eight bytes are the first two pixels: half-transparent red from the palette, then opaque blue.
  EXPECT_EQ(std::vector<uint8_t>(image->at(0, 0), image->at(0, 0) + 8),
            (std::vector<uint8_t>{255, 0, 0, 128, 0, 0, 255, 255}));
  std::optional<std::string> grey = engine::FileUtils::readFile(corpus + "grey16.png");
  ASSERT_TRUE(grey);
  image = decodePng(*grey, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(std::vector<uint8_t>(image->at(1, 1), image->at(1, 1) + 4),
            (std::vector<uint8_t>{255, 255, 255, 255}));
}

TEST(PngCodec, EncodeRefusesEmptyOrInconsistentImages) {
  EXPECT_EQ(encodePng(Image()), "");
  Image cut = pattern(4, 4);
  // A 4x4 image needs 64 bytes, so 10 do not match its size.
  cut.rgba.resize(10);
  EXPECT_EQ(encodePng(cut), "");
}

TEST(PngCodec, DecodeRefusesDamagedAndOversizedFiles) {
  std::string good = encodePng(pattern(16, 16));
  std::string badCrc = good;
  badCrc[30] ^= 0x40;  // inside IHDR's data
  std::string badData = good;
  badData[good.size() - 20] ^= 0x55;  // inside the compressed pixels
  struct Case {
    const char* what;
    std::string bytes;
    engine::render::PngLimits limits;
  };
  // The last three rows tighten one limit apiece and leave the others wide enough: the good image
  // has sides of 16 and 256 pixels, against limits of 8, 100 pixels and 10 bytes.
  const Case cases[] = {
      {"empty", "", {}},
      {"not a PNG", "GIF89a....", {}},
      {"signature only", good.substr(0, 8), {}},
      {"cut in the header", good.substr(0, 20), {}},
      {"cut in the pixels", good.substr(0, good.size() / 2), {}},
      {"header CRC", badCrc, {}},
      {"pixel data", badData, {}},
      {"side above the limit", good, {size_t{1} << 20, 8, size_t{1} << 20}},
      {"pixels above the limit", good, {size_t{1} << 20, 100, 100}},
      {"bytes above the limit", good, {10, 100, 1000}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(decodePng(c.bytes, error, c.limits)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
