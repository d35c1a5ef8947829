/*
 * Turns points, element corners and guide segments into short text, so that a test can compare
 * geometry with one string. Every coordinate goes through number, which hides float noise below a
 * hundredth.
 */
#include "tests/model/EditingFixtures.h"

#include <cmath>
#include <string>

namespace editing_fixtures {

namespace {

// Two decimals at most, trailing zeros dropped, without the locale's
// decimal separator.
std::string number(float v) {
  // The sign is written first because integer division would lose it: -0.05 gives -5, then "-",
  // "0" and ".05".
  long long hundredths = std::llround(double(v) * 100);
  std::string text = hundredths < 0 ? "-" : "";
  if (hundredths < 0) hundredths = -hundredths;
  text += std::to_string(hundredths / 100);
  const long long fraction = hundredths % 100;
  if (fraction != 0) {
    text += '.';
    text += char('0' + fraction / 10);
    if (fraction % 10 != 0) text += char('0' + fraction % 10);
  }
  return text == "-0" ? "0" : text;
}

}  // namespace

std::string pointText(const CoreGraphics::pointPtr& p) {
  return p ? number(p->X) + " " + number(p->Y) : std::string("nil");
}

std::string cornersOf(const pageLayout::elementPtr& e) {
  return pointText(e->topLeft) + ", " + pointText(e->topRight) + ", " + pointText(e->bottomRight) + ", " +
         pointText(e->bottomLeft);
}

std::string segmentsOf(const std::vector<CoreGraphics::rect>& guides) {
  std::string text;
  for (const CoreGraphics::rect& g : guides) {
    if (!text.empty()) text += "; ";
    // A guide's width and height hold its end point, not a size.
    text += number(g.x) + " " + number(g.y) + " - " + number(g.width) + " " + number(g.height);
  }
  return text;
}

}  // namespace editing_fixtures
