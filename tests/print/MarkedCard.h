#pragma once
// Cards whose pages carry markers of their own colours, for tests that
// print them and look where each page landed.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "bridge/cocoa/NSPrintInfo.h"
#include "graphics/RAWCoreGraphics.h"
#include "model/cardDocument.h"
#include "model/element.h"
#include "model/page.h"
#include "tests/support/PdfRaster.h"

namespace printtest {

// A test-only element: fills its page's top-left quarter with the page's
// colour (the page drawing's frame: origin at the top left, y down), and
// tells how it was last drawn.
class quarterMarker : public pageLayout::element {
 public:
  quarterMarker(double r, double g, double b, double w, double h) : r_(r), g_(g), b_(b), w_(w), h_(h) {}
  bool throws = false;
  double shadowOffsetSeen = -1;
  pageLayout::drawMode drawModeSeen = pageLayout::drawMode::editing;
  int draws = 0;
  void Draw(const CoreGraphics::contextPtr& c, pageLayout::paintAttributes& attributes) override {
    if (throws) throw std::runtime_error("the element cannot be drawn");
    ++draws;
    shadowOffsetSeen = pageLayout::element::shadowOffset;
    drawModeSeen = attributes.drawMode;
    coregraphics::CGContextRef cg = c->ID();
    RAWCoreGraphics::CGContextSetRGBFillColor(cg, r_, g_, b_, 1);
    RAWCoreGraphics::CGContextFillRect(cg, RAWCoreGraphics::CGRectMake(0, 0, w_ / 2, h_ / 2));
  }
  void adjustElementSize(const CoreGraphics::sizePtr&) override {}
  std::string className() const override { return "quarterMarker"; }

 private:
  double r_, g_, b_, w_, h_;
};

struct Colour {
  const char* name;
  double r, g, b;
};
// Page 0 red, 1 green, 2 blue, 3 magenta.
inline const Colour kPageColours[4] = {{"red", 1, 0, 0}, {"green", 0, 1, 0}, {"blue", 0, 0, 1}, {"magenta", 1, 0, 1}};

// The page whose colour the pixel (RGB bytes) shows; -1 for none.
inline int pageOfColour(const uint8_t* p) {
  for (int i = 0; i < 4; ++i) {
    const Colour& c = kPageColours[i];
    if (std::abs(p[0] - c.r * 255) < 40 && std::abs(p[1] - c.g * 255) < 40 && std::abs(p[2] - c.b * 255) < 40) return i;
  }
  return -1;
}

// A card of the type and orientation (their saved numbers) on a fresh
// print info (the test's paper), each page marked in its own colour.
inline std::shared_ptr<pageLayout::cardDocument> markedCard(int32_t type, int32_t orientation,
                                                            bool landscapeSheet = false) {
  auto card = std::make_shared<pageLayout::cardDocument>();
  card->CreateNew();
  card->setup->NSPageSetup = NSPrintInfo::initWithDictionary(nullptr);
  card->setup->NSPageSetup->orientation(landscapeSheet ? NSPrintInfo::NSLandscapeOrientation
                                                       : NSPrintInfo::NSPortraitOrientation);
  card->setup->cardType = cardSetup::cardTypeOption(type);
  card->setup->cardOrientation = cardSetup::orientationOption(orientation);
  card->setup->calcPages();
  card->changeCardSize();
  const double w = card->setup->pageSize.width, h = card->setup->pageSize.height;
  for (size_t i = 0; i < card->pages.size() && i < 4; ++i) {
    const Colour& c = kPageColours[i];
    card->pages[i]->item.clear();
    card->pages[i]->addElement(std::make_shared<quarterMarker>(c.r, c.g, c.b, w, h));
  }
  return card;
}

// The marker of the card's page.
inline std::shared_ptr<quarterMarker> markerOf(const std::shared_ptr<pageLayout::cardDocument>& card, size_t page) {
  return std::dynamic_pointer_cast<quarterMarker>(card->pages[page]->item[0]);
}

// The colour of a pixel of the page at 288 dpi, from the page's lower
// left in points: a page index, -1 for no marker, -2 outside the page.
inline int colourAt(const pdf_raster::Page& page, double x, double y) {
  const double scale = 4;  // 288 dpi
  const int px = int(std::lround(x * scale)), py = page.height - 1 - int(std::lround(y * scale));
  if (px < 0 || py < 0 || px >= page.width || py >= page.height) return -2;
  return pageOfColour(page.at(px, py));
}

}  // namespace printtest
