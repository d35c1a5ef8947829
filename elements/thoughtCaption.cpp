/*
 * Draws the thought balloon as a set of ovals in a single path. getPath lays the lobes out from a
 * table relative to the box, then spaces the bubbles along the tail that tailInDrawingSpace
 * reports. The base class strokes and fills the whole path.
 */
#include "elements/thoughtCaption.h"

#include "graphics/graphicsMath.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

namespace {

// The lobes' places in lobe widths and heights, around the ring from the
// middle of the left side.
struct lobePlace {
  float fx;
  float fy;
};
// The largest fx is 3 and the largest fy 1, so the lobes end at 3 × w/4 + w/4 = w and h/2 + h/2 =
// h, inside the box.
constexpr lobePlace kLobes[] = {
    {0, 0.5f}, {0.5f, 0.1f}, {1, 0},    {1.5f, 0.1f},  {2, 0.05f},    {2.5f, 0.02f}, {2.75f, 0.17f},
    {3, 0.4f}, {2.9f, 0.8f}, {2.6f, 1}, {2.1f, 0.98f}, {1.4f, 0.96f}, {0.7f, 0.97f}, {0.3f, 0.8f},
};

}  // namespace

framework::String thoughtCaption::title(const std::string& language) {
  return framework::Localized::lookup("thoughtCaption.title", "Thought Bubble", language);
}

CoreGraphics::pathPtr thoughtCaption::getPath(const paintAttributes& attributes) {
  tailGeometry tail;
  if (!tailInDrawingSpace(attributes, tail)) return nullptr;
  const float w = attributes.bounds.width;
  const float h = attributes.bounds.height;
  const float lobeW = w / 4;
  const float lobeH = h / 2;
  CoreGraphics::pathPtr cloud = CoreGraphics::createPath();
  for (size_t i = 0; i < sizeof kLobes / sizeof kLobes[0]; ++i) {
    // The first lobe sits at the middle of the left side, (h − H) / 2.
    const float y = i == 0 ? (h - lobeH) / 2 : kLobes[i].fy * lobeH;
    cloud->addOval(CoreGraphics::makeRect(kLobes[i].fx * lobeW, y, lobeW, lobeH));
  }
  // Covers gaps between the lobes, such as the one near 0.375 w, 0.52 h.
  cloud->addOval(CoreGraphics::makeRect(w * 0.25f, h * 0.25f, w * 0.5f, h * 0.5f));
  const double step = tail.length / 3;
  for (int i = 0; i < 3; ++i) {
    // A tail 90 long gets bubbles 9, 18 and 27 across, centred 90, 60 and 30 from the balloon's
    // centre.
    const double diameter = tail.length * 0.1 * (i + 1);
    const CoreGraphics::pointPtr q = graphicsMath::convertLocation(tail.centre, tail.length - step * i, tail.direction);
    cloud->addOval(CoreGraphics::makeRect(float(q->X - diameter * 0.5), float(q->Y - diameter * 0.5), float(diameter),
                                          float(diameter)));
  }
  return cloud;
}

}  // namespace pageLayout
