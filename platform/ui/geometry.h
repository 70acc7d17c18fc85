/*
 * Integer points, sizes and rectangles as plain values. The operations that derive a rectangle
 * return a new one and leave the original alone.
 */
#pragma once

#include <algorithm>

namespace zyl::platform {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle as the old platform kept it: right and bottom are exclusive, so a rectangle from
// (0, 0) to (10, 10) covers pixels 0..9 in both directions.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // Width and height become exclusive edges: from_bounds(5, 5, 10, 20) has right 15 and bottom 25,
  // so it contains (14, 24) but not (15, 25).
  static Rect from_bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Point top_left() const { return {left, top}; }
  Point bottom_right() const { return {right, bottom}; }
  Rect inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  // Rectangles that do not overlap, or only touch, give the all-zero rectangle, so no negative
  // width or height gets out.
  Rect intersected(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    if (r.empty()) return {};
    return r;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace zyl::platform
