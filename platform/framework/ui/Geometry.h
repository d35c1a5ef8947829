#pragma once
// The framework's whole-number geometry objects: a rectangle from the top
// left, a size and a point.
#include <cstdint>
#include <memory>

#include "platform/framework/Object.h"

namespace framework::ui {

class Rect : public Object {
 public:
  Rect(int32_t left = 0, int32_t top = 0, int32_t width = 0, int32_t height = 0)
      : Left(left), Top(top), Width(width), Height(height) {}
  std::string className() const override { return "Rect"; }
  bool operator==(const Rect& o) const {
    return Left == o.Left && Top == o.Top && Width == o.Width && Height == o.Height;
  }
  // The point lies inside: the left and top edges belong to the rectangle,
  // the right and bottom edges do not.
  bool Contains(int32_t x, int32_t y) const {
    return x >= Left && y >= Top && int64_t(x) < int64_t(Left) + Width && int64_t(y) < int64_t(Top) + Height;
  }

  int32_t Left;
  int32_t Top;
  int32_t Width;
  int32_t Height;
};

class Size : public Object {
 public:
  Size(int32_t width = 0, int32_t height = 0) : Width(width), Height(height) {}
  std::string className() const override { return "Size"; }

  int32_t Width;
  int32_t Height;
};

class Point : public Object {
 public:
  Point(int32_t x = 0, int32_t y = 0) : X(x), Y(y) {}
  std::string className() const override { return "Point"; }

  int32_t X;
  int32_t Y;
};

using RectPtr = std::shared_ptr<Rect>;
using SizePtr = std::shared_ptr<Size>;
using PointPtr = std::shared_ptr<Point>;

}  // namespace framework::ui
