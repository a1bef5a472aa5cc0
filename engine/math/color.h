#pragma once

#include <cstdint>

namespace engine {

// A 24-bit RGB colour; nodes multiply it into what they draw (white leaves an image as it is).
struct Color3 {
  uint8_t r = 255, g = 255, b = 255;

  constexpr Color3() = default;
  constexpr Color3(uint8_t r, uint8_t g, uint8_t b) : r(r), g(g), b(b) {}
  // From 0xRRGGBB; higher bits are ignored.
  static constexpr Color3 fromRgb(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb)};
  }
  constexpr uint32_t toRgb() const { return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }
  constexpr bool operator==(const Color3&) const = default;

  static constexpr Color3 white() { return {255, 255, 255}; }
  static constexpr Color3 black() { return {0, 0, 0}; }
  static constexpr Color3 gray() { return {166, 166, 166}; }
};

}  // namespace engine
