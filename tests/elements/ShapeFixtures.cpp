/*
 * Turns a built path into a flat list of elements and into text, so that shape tests can compare
 * outlines as strings. elementsOf reads the Qt path behind the wrapper, and the other path helpers
 * work on its result. The path must not be null, since it is dereferenced unchecked.
 */
#include "tests/elements/ShapeFixtures.h"

#include <cmath>
#include <sstream>

#include "platform/coregraphics/CGPath.h"

namespace shape_fixtures {

std::vector<pathElement> elementsOf(const CoreGraphics::pathPtr& path) {
  std::vector<pathElement> out;
  const QPainterPath& p = path->pathRef()->geometry().painterPath();
  for (int i = 0; i < p.elementCount(); ++i) {
    const QPainterPath::Element e = p.elementAt(i);
    char kind = 'L';
    switch (e.type) {
      case QPainterPath::MoveToElement: kind = 'M'; break;
      case QPainterPath::LineToElement: kind = 'L'; break;
      case QPainterPath::CurveToElement: kind = 'c'; break;
      case QPainterPath::CurveToDataElement: {
        // The data after a curve start: a second control point, then the end.
        const bool last = i + 1 >= p.elementCount() || p.elementAt(i + 1).type != QPainterPath::CurveToDataElement;
        // Qt stores a cubic as three elements; only the last is on the curve, so they read c, c,
        // C.
        kind = last ? 'C' : 'c';
        break;
      }
    }
    out.push_back({kind, e.x, e.y});
  }
  return out;
}

std::vector<pathElement> pointsOf(const CoreGraphics::pathPtr& path, const std::string& kinds) {
  std::vector<pathElement> out;
  for (const pathElement& e : elementsOf(path))
    if (kinds.find(e.kind) != std::string::npos) out.push_back(e);
  return out;
}

std::string describe(const std::vector<pathElement>& elements) {
  std::ostringstream text;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i) text << ", ";
    const auto round3 = [](double v) {
      const double r = std::round(v * 1000) / 1000;
      // A value such as -0.0004 rounds to negative zero, which would print as "-0" and break a
      // text comparison.
      return r == 0 ? 0.0 : r;
    };
    text << elements[i].kind << ' ' << round3(elements[i].x) << ' ' << round3(elements[i].y);
  }
  return text.str();
}

int subpaths(const CoreGraphics::pathPtr& path) {
  int moves = 0;
  for (const pathElement& e : elementsOf(path)) moves += e.kind == 'M';
  return moves;
}

}  // namespace shape_fixtures
