// Points, sizes and rectangles in pixels, as the window routines and the controls use them.
#pragma once

#include <cstdint>
#include <limits>

namespace vcl {

// A coordinate worked out in 64 bits, brought back to int: a sum of in-range values (a Left
// of 2147483647 plus a Width) is clamped to the range instead of wrapping around.
constexpr int ClampToInt(std::int64_t Value) {
  return Value < std::numeric_limits<int>::min()   ? std::numeric_limits<int>::min()
         : Value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(Value);
}

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// Right and Bottom lie just outside the rectangle, as in the window routines.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return ClampToInt(std::int64_t{Right} - Left); }
  int Height() const { return ClampToInt(std::int64_t{Bottom} - Top); }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int X, int Y) { return TPoint{X, Y}; }
inline TRect Rect(int Left, int Top, int Right, int Bottom) {
  return TRect{Left, Top, Right, Bottom};
}
inline TRect Bounds(int Left, int Top, int Width, int Height) {
  return TRect{Left, Top, ClampToInt(std::int64_t{Left} + Width),
               ClampToInt(std::int64_t{Top} + Height)};
}
inline void SetRect(TRect& R, int Left, int Top, int Right, int Bottom) {
  R = TRect{Left, Top, Right, Bottom};
}

}  // namespace vcl
