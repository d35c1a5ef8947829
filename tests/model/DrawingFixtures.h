#pragma once
// Fixtures of the page drawing tests: an element kind that records each
// Draw (its paint record and the photo flag at that moment), may fill its
// body in a colour and may throw; pixel probes of bitmaps and images.
#include <QColor>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "graphics/context.h"
#include "graphics/image.h"
#include "model/element.h"
#include "model/imageSide.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Color.h"
#include "platform/framework/Exceptions.h"

namespace drawing_fixtures {

struct drawRecord {
  std::string name;
  double scale = 0;
  pageLayout::drawMode mode = pageLayout::drawMode::editing;
  bool editingContent = false;
  // The record's bounds were all zero when it arrived.
  bool freshBounds = false;
  bool ignorePhotos = false;
};

class recordingElement : public pageLayout::element {
 public:
  recordingElement(std::string elementName, std::vector<drawRecord>* records)
      : name(std::move(elementName)), log(records) {}

  std::string name;
  std::vector<drawRecord>* log;
  // Filled in page units × scale, when it has a width.
  CoreGraphics::rect body;
  framework::Color colour = framework::Color(0x00FF0000);
  bool throws = false;

  void Draw(const CoreGraphics::contextPtr& c, pageLayout::paintAttributes& a) override {
    const bool fresh = a.bounds.x == 0 && a.bounds.y == 0 && a.bounds.width == 0 && a.bounds.height == 0;
    log->push_back({name, a.scale, a.drawMode, a.editingContent, fresh, pageLayout::imageSide::ignorePhotos});
    a.bounds = CoreGraphics::makeRect(1, 2, 3, 4);  // a later element must not see this
    if (throws) throw framework::RuntimeException("recordingElement.Draw " + name + " failed");
    if (body.width > 0) {
      c->fillColor(colour);
      c->fillRect(CoreGraphics::makeRect(float(body.x * a.scale), float(body.y * a.scale), float(body.width * a.scale),
                                         float(body.height * a.scale)));
    }
  }
  int32_t hitPoint(const CoreGraphics::pointPtr&, bool) override { return kHitNothing; }
  void adjustElementSize(const CoreGraphics::sizePtr&) override {}
};

inline std::shared_ptr<recordingElement> recorder(const std::string& name, std::vector<drawRecord>& log) {
  return std::make_shared<recordingElement>(name, &log);
}

inline std::vector<std::string> namesOf(const std::vector<drawRecord>& log) {
  std::vector<std::string> names;
  for (const drawRecord& r : log) names.push_back(r.name);
  return names;
}

// A transparent 8-bit bitmap with alpha.
inline CoreGraphics::contextPtr transparentBitmap(int32_t width, int32_t height) {
  return CoreGraphics::createContext(width, height, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
}

// The pixel at (x, y) of a bitmap counted from its lower left.
inline QColor pixelUp(const CoreGraphics::contextPtr& c, int x, int y) {
  const QImage image = coregraphics::CGBitmapContextGetQImage(c->ID());
  return image.pixelColor(x, image.height() - 1 - y);
}

// The pixel at (x, y) of an image counted from its top row.
inline QColor pixelDown(const CoreGraphics::imagePtr& image, int x, int y) {
  return coregraphics::CGImageGetQImage(static_cast<coregraphics::CGImageRef>(image->Handle())).pixelColor(x, y);
}

}  // namespace drawing_fixtures
