#pragma once

#include <cstdint>

// A 24-bit colour as three 8-bit channels.
struct Rgb8 {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Rgb8&) const = default;
};

// The two named colours of the program.
inline constexpr Rgb8 kGrey{150, 150, 150};
inline constexpr Rgb8 kWhite{255, 255, 255};

// 0xRRGGBB; bits above the 24 are ignored.
constexpr Rgb8 color(int rgb) {
  auto bits = static_cast<uint32_t>(rgb);
  return {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
          static_cast<uint8_t>(bits)};
}

// Tints of a node: any type with setColor taking an r, g, b brace list. A null node is left.
template <typename Node>
void elight(Node* node, Rgb8 colour) {
  if (node != nullptr) node->setColor({colour.r, colour.g, colour.b});
}

template <typename Node>
void enormal(Node* node) {
  elight(node, kWhite);
}

template <typename Node>
void edark(Node* node) {
  elight(node, kGrey);
}
