/*
 * Fills the Add panel by drawing one sample element for each listed kind. generateIcons walks the
 * three lists, generateElementIcon opens a picture and draws into it, and sampleElement makes the
 * element through the factory and styles it. The look is applied in two layers, common settings
 * first and those of the kind over them. The flag for ignoring photos is shared by the whole
 * program, so it is switched back however the drawing ends.
 */
#include "ui/AddListControl.h"

#include <memory>

#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "elements/textCaptionElement.h"
#include "elements/textCoreElement.h"
#include "elements/textElement.h"
#include "graphics/CGColor.h"
#include "graphics/Geometry.h"
#include "graphics/context.h"
#include "graphics/paintAttributes.h"
#include "images/imageCoreElement.h"
#include "images/photoElement.h"
#include "model/elementFactory.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/ui/SystemColors.h"

namespace {

// The order in these lists is the order of the icons under each header. Each entry serves both as
// the identifier given to the factory and as the tag of its icon.
const char* const kShapeKinds[] = {
    "pageLayout.squarePiece",   "pageLayout.roundRectangleElement", "pageLayout.ovalPiece",    "pageLayout.sealPiece",
    "pageLayout.trianglePiece", "pageLayout.flexibleStar",          "pageLayout.HeartElement", "pageLayout.lineElement",
};
const char* const kTextKinds[] = {
    "pageLayout.textElement",
    "pageLayout.ovalCaption",
    "pageLayout.rectangleCaption",
    "pageLayout.thoughtCaption",
};
const char* const kPhotoKinds[] = {"pageLayout.photoFrameElement"};

constexpr float kBalloonHeightShare = 0.66f;
constexpr float kTailAngle = 50;

CGColorPtr opaque(framework::Color color) { return std::make_shared<CGColor>(color, 1.0f); }

void applyTextSettings(pageLayout::textCoreElement& text, double scale) {
  text.Size(float(18 * scale));
  text.Text("Text");
  text.Font("Noteworthy");
  text.fillColor(opaque(framework::Color::rgb(0, 0, 0)));
}

// Fill and border are tested because an element may come without one. Only the second fill colour
// is set, so the first stays as the new element has it.
void applyCommonSettings(pageLayout::element& element) {
  if (element.fill) {
    element.fill->style = 1;
    element.fill->secondFillColor(opaque(framework::Color::rgb(238, 238, 238)));
  }
  if (element.border) {
    element.border->borderColor = opaque(framework::ui::DarkBevelColor());
    element.border->width = 0.5;
  }
  element.shadowDistance = 1.0;
  element.shadowBlur = 2.0;
  element.shadowColor = std::make_shared<CGColor>(framework::Color::rgb(0, 0, 0), 0.3f);
}

// The settings of the kind, the first that applies.
void applyKindSettings(const pageLayout::elementPtr& element, const CoreGraphics::rect& r, double scale) {
  // At most one branch runs, and an element of none of these kinds keeps the common settings.
  if (auto caption = std::dynamic_pointer_cast<pageLayout::textCaptionElement>(element)) {
    // The box is lowered before radius() is asked, so the tail is set on the balloon at its final
    // size. In a rectangle 92 high the balloon becomes 60.72 high.
    caption->setSizeFromRect(CoreGraphics::makeRect(r.x, r.y, r.width, r.height * kBalloonHeightShare));
    caption->setTail(caption->radius(), kTailAngle);
    applyTextSettings(*caption, scale);
  } else if (auto text = std::dynamic_pointer_cast<pageLayout::textElement>(element)) {
    applyTextSettings(*text, scale);
  } else if (auto photo = std::dynamic_pointer_cast<pageLayout::photoElement>(element)) {
    photo->bevel = 25;
    if (photo->border) {
      // Replaces the thin dark outline from applyCommonSettings, which is why the settings of the
      // kind must come second.
      photo->border->width = 1.0 * scale;
      photo->border->borderColor = opaque(framework::Color::rgb(255, 255, 255));
    }
  }
}

// The inset is cut to whole points: size 100 at scale 1 gives a square of 92 at (4, 4), and at
// scale 1.6 the inset 6.4 becomes 6 and the square 88.
CoreGraphics::rect sampleRect(int32_t size, double scale) {
  const int32_t inset = framework::truncateToInt32(4 * scale);
  return CoreGraphics::makeRect(float(inset), float(inset), float(size - 2 * inset), float(size - 2 * inset));
}

}  // namespace

void AddListControl::generateIcons() {
  deleteAllItems();
  topBuffer = 20;
  // The lists differ in length; taking them as const auto& keeps each one's array type, so the
  // loop knows where it ends.
  const auto addKinds = [this](const char* header, const auto& kinds) {
    addHeader(header);
    for (const char* kind : kinds) addIcon(generateElementIcon(kind, iconSize, 1.0), framework::String(), kind);
  };
  addKinds("Basic Shapes", kShapeKinds);
  addKinds("Text", kTextKinds);
  addKinds("Photo", kPhotoKinds);
  updateIconLayout();
}

pageLayout::elementPtr AddListControl::sampleElement(const framework::String& typeID, int32_t size, double scale) {
  const pageLayout::elementPtr element = pageLayout::createElementWithTypeID(typeID);
  // Checked before the element is used, so an unregistered identifier ends in an exception that
  // names it.
  if (!element)
    throw framework::NilObjectException("AddListControl.generateElementIcon: no element of the kind " +
                                        typeID.toUTF8());
  const CoreGraphics::rect r = sampleRect(size, scale);
  element->setSizeFromRect(r);
  applyCommonSettings(*element);
  applyKindSettings(element, r, scale);
  return element;
}

Pixelbrae::PBPicturePtr AddListControl::generateElementIcon(const framework::String& typeID, int32_t size,
                                                            double scale) {
  const Pixelbrae::PBPicturePtr picture = Pixelbrae::initWithSize(float(size), float(size));
  Pixelbrae::lockFocus(picture);
  CoreGraphics::contextPtr context;
  // Set up before the sample is made, so that an exception from the factory or from drawing also
  // clears the photo flag and unlocks the picture. The context is declared earlier because the
  // guard refers to it; it is released only after the focus is unlocked.
  const framework::ScopeExit endSample([&] {
    pageLayout::imageCoreElement::ignorePhotos(false);
    Pixelbrae::unlockFocus(picture);
    context.reset();
  });

  const pageLayout::elementPtr element = sampleElement(typeID, size, scale);
  auto* cg =
      reinterpret_cast<coregraphics::CGContextRef>(tarnwell::NSGContextGetCGContext(tarnwell::NSGContextCurrent()));
  context = CoreGraphics::createContextWithCGContext(cg);
  context->flipContextCoords();
  context->setInterpolationQuality(CoreGraphics::context::kCGInterpolationHigh);
  coregraphics::CGContextSetShouldSmoothFonts(cg, false);
  // Set for photo elements only, and just before drawing; the guard clears it for every kind.
  if (std::dynamic_pointer_cast<pageLayout::photoElement>(element)) pageLayout::imageCoreElement::ignorePhotos(true);

  pageLayout::paintAttributes attributes;
  attributes.drawMode = pageLayout::drawMode::preview;
  // The same rectangle the element was sized from; a balloon fills only the upper or lower part of
  // it, being 0.66 as high.
  attributes.bounds = sampleRect(size, scale);
  attributes.scale = 1.0;
  element->Draw(context, attributes);
  return picture;
}
