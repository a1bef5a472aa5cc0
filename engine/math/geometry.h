#pragma once

#include <cmath>

namespace engine {

// A point or a vector in some node's coordinate space (y grows upwards).
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x, float y) : x(x), y(y) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::hypot(x, y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float width, float height) : width(width), height(height) {}

  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator+(Size o) const { return {width + o.width, height + o.height}; }
  constexpr bool operator==(const Size&) const = default;
  constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
};

// An axis-aligned rectangle: origin is the bottom-left corner. A rectangle of zero or negative
// extent contains nothing.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
  constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}

  constexpr float minX() const { return origin.x; }
  constexpr float midX() const { return origin.x + size.width / 2; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float minY() const { return origin.y; }
  constexpr float midY() const { return origin.y + size.height / 2; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr bool operator==(const Rect&) const = default;

  // Edges included, as a touch on a button's border counts.
  constexpr bool containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  constexpr bool intersectsRect(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  // The common part; a zero-sized rectangle when they do not overlap.
  Rect intersection(const Rect& o) const;
  Rect unionWith(const Rect& o) const;
};

}  // namespace engine
