/*
 * Turns PNG bytes into 8-bit RGBA pixels and back through libpng's simplified API. Decoding runs
 * from cheap to costly: byte count, signature, header, declared size, and only then the pixel
 * buffer and the decompression. Both directions start from a zeroed png_image and share no state
 * between calls. Decoding reports the reason for a refusal in `error`, while encoding just returns
 * an empty string.
 */
#include "engine/render/png_codec.h"

#include <png.h>

#include <cstring>

namespace engine::render {

std::optional<Image> decodePng(std::string_view bytes, std::string& error,
                               const PngLimits& limits) {
  if (bytes.size() > limits.maxBytes) {
    error = "file of " + std::to_string(bytes.size()) + " bytes is too large";
    return std::nullopt;
  }
  // The size test comes first because png_sig_cmp reads 8 bytes whatever the length of the input.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8)) {
    error = "not a PNG";
    return std::nullopt;
  }
  png_image png;
  // libpng expects a cleared struct with only the version set; begin_read fills in the width and
  // height.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  // The simplified API catches libpng's own errors: a damaged file returns failure, never jumps
  // out through this frame.
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    error = png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  // The header has been read but no pixel memory is taken yet, so a tiny file that declares a huge
  // image stops here. With the default limits 4096x4096 is exactly 16777216 pixels and passes,
  // while 16384x16384 passes the side test but fails the pixel one.
  int side = limits.maxSide;
  if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(side) ||
      png.height > static_cast<png_uint_32>(side) ||
      static_cast<size_t>(png.width) * png.height > limits.maxPixels) {
    error = "image of " + std::to_string(png.width) + "x" + std::to_string(png.height) +
            " pixels is too large";
    png_image_free(&png);
    return std::nullopt;
  }
  // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it: a 10x10
  // image needs 400 bytes. It also makes libpng convert palette, grey and 16-bit input.
  png.format = PNG_FORMAT_RGBA;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  // Row stride 0 means tightly packed rows, top first. finish_read frees libpng's own state, so
  // the success path has no png_image_free.
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    error = png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

std::string encodePng(const Image& image) {
  // libpng gets a bare pointer without a length, so a buffer shorter than width * height * 4 would
  // be read past its end. A 2x3 image must hold exactly 24 bytes.
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) *
                                                static_cast<size_t>(image.height) * 4) {
    return {};
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer this call only reports the size needed; the second call writes the file
  // into a string of that size.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
    return {};
  }
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
    return {};
  }
  // The second call sets `size` to the bytes it really wrote.
  out.resize(size);
  return out;
}

}  // namespace engine::render
