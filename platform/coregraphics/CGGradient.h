#pragma once
// Core Graphics gradients: a colour space, colours converted into it and
// their locations from 0 to 1, drawn along a line.
#include <QColor>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/coregraphics/CGContext.h"

namespace coregraphics {

class GradientObject : public corefoundation::CFObject {
 public:
  struct Stop {
    double location = 0;
    QColor color;  // in the gradient's space, as drawn
  };
  // Retains the space.
  GradientObject(CGColorSpaceRef space, std::vector<Stop> stops);
  ~GradientObject() override;
  CGColorSpaceRef space() const { return space_; }
  const std::vector<Stop>& stops() const { return stops_; }
  std::string description() const override;

 private:
  CGColorSpaceRef space_;
  std::vector<Stop> stops_;
};
using CGGradientRef = GradientObject*;

using CGGradientDrawingOptions = uint32_t;
enum : uint32_t {
  kCGGradientDrawsBeforeStartLocation = 1,
  kCGGradientDrawsAfterEndLocation = 2,
};

corefoundation::CFTypeID CGGradientGetTypeID();
// The array's colours (CGColorRef values) converted into the space; one
// location per colour, or NULL locations for colours spread evenly from 0
// to 1. NULL for a NULL space or array, or an array holding something
// other than colours.
CGGradientRef CGGradientCreateWithColors(CGColorSpaceRef space, corefoundation::CFArrayRef colors,
                                         const CGFloat* locations);
CGGradientRef CGGradientRetain(CGGradientRef gradient);
void CGGradientRelease(CGGradientRef gradient);

// Fills the clip between the perpendiculars at start and end (user space),
// beyond them only with kCGGradientDrawsBeforeStartLocation (before the
// start) or kCGGradientDrawsAfterEndLocation (past the end), each side in
// its end colour. start = end, or a gradient without colours, draws
// nothing.
void CGContextDrawLinearGradient(CGContextRef c, CGGradientRef gradient, CGPoint start, CGPoint end,
                                 CGGradientDrawingOptions options);

}  // namespace coregraphics
