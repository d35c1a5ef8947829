/*
 * Wraps a Core Graphics context reference in an object and forwards drawing calls to it, widening
 * single-precision arguments to Core Graphics' doubles and narrowing returned rectangles back to
 * floats. The free functions at the end obtain a reference, by retaining an existing context or
 * creating a bitmap, and store it as the handle that the methods read through ID(). The handle
 * stands for one owned reference, which the destructor gives back. Transform, clip, colours and
 * shadow live in the native context, so the order of calls matters, and saveState must be paired
 * with restoreState to undo them.
 */
#include "graphics/context.h"

#include <cmath>

#include "bridge/cocoa/Mervane2015Geometry.h"
#include "bridge/cocoa/NS.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace CoreGraphics {

namespace {

// Widening float to double is exact, so nothing is lost on the way in; floatRect, going the other
// way, can round.
cg::CGRect cgRect(const rect& r) { return cg::CGRectMake(r.x, r.y, r.width, r.height); }

rect floatRect(const cg::CGRect& r) {
  return makeRect(float(r.origin.x), float(r.origin.y), float(r.size.width), float(r.size.height));
}

// A framework colour's components as the context keeps them: 32-bit floats.
std::array<float, 4> floatComponents(framework::Color color) {
  // The components are narrowed here and widened again at the call: a byte of 51 gives 0.2, which
  // reaches Core Graphics as about 0.200000003. Shadow colours skip this step and keep the double
  // values.
  const std::array<double, 4> c = RAWCoreGraphics::colorComponents(color);
  return {float(c[0]), float(c[1]), float(c[2]), float(c[3])};
}

// Dereferences the colour without a test, so callers check for nil first. The reference is
// borrowed from the colour object and must not be released.
cg::CGColorRef colorRef(const CGColorPtr& color) { return cf::cf_cast<cg::ColorObject>(color->Handle()); }

// Takes over the caller's reference without retaining it. Pass only a reference that is already
// owned, from a create call or an explicit retain; a borrowed one would be released once too often
// by the destructor.
contextPtr contextOwning(cg::CGContextRef ref) {
  auto made = std::make_shared<context>();
  made->setHandle(reinterpret_cast<intptr_t>(ref));
  return made;
}

// The image of a new reference (adopted), carrying a copy of the
// properties when given; nil for NULL.
imagePtr adoptedImage(cg::CGImageRef made, const imagePropertiesPtr& properties) {
  if (!made) return nullptr;
  // False means the image takes no retain of its own: the reference came from a create call and is
  // already owned.
  auto adopted = std::make_shared<image>(made, false);
  if (properties) adopted->properties = copyProperties(properties);
  return adopted;
}

}  // namespace

// Releases whatever handle is stored at this moment. Since setHandle does not release, replacing a
// handle leaves the earlier reference for the caller to settle.
context::~context() { cg::CGContextRelease(ID()); }

// Asks the context each time, so the answer moves with the state: a clip 200 units wide reads as
// 100 after the user space is scaled by 2.
float context::Width() const { return getClipBounds().width; }

float context::Height() const { return getClipBounds().height; }

void context::drawRect(const rect& r) { cg::CGContextStrokeRect(ID(), cgRect(r)); }

void context::translate(float tx, float ty) { cg::CGContextTranslateCTM(ID(), tx, ty); }

void context::OLD_scale(float, float) {}

rect context::getClipBounds() const { return floatRect(cg::CGContextGetClipBoundingBox(ID())); }

void context::restoreState() { cg::CGContextRestoreGState(ID()); }

// The multiplication is done in double precision before the call, so 90 degrees becomes about
// 1.570796 radians.
void context::rotate(float degrees) { cg::CGContextRotateCTM(ID(), double(degrees) * 0.017453292519943278); }

void context::saveState() { cg::CGContextSaveGState(ID()); }

// Clipping can only shrink the drawable area; bracket it with saveState and restoreState to get
// the larger clip back.
void context::clipToRect(float x, float y, float width, float height) {
  cg::CGContextClipToRect(ID(), cgRect(makeRect(x, y, width, height)));
}

void context::setLineWidth(float width) { cg::CGContextSetLineWidth(ID(), width); }

void context::antialiasing(bool on) { cg::CGContextSetShouldAntialias(ID(), on); }

void context::setInterpolationQuality(InterpolationQuality quality) {
  cg::CGContextSetInterpolationQuality(ID(), cg::CGInterpolationQuality(quality));
}

void context::fillRect(const rect& r) { cg::CGContextFillRect(ID(), cgRect(r)); }

void context::strokeColor(framework::Color color) {
  const std::array<float, 4> c = floatComponents(color);
  cg::CGContextSetRGBStrokeColor(ID(), c[0], c[1], c[2], c[3]);
}

void context::fillColor(framework::Color color) {
  const std::array<float, 4> c = floatComponents(color);
  cg::CGContextSetRGBFillColor(ID(), c[0], c[1], c[2], c[3]);
}

void context::beginPath() { cg::CGContextBeginPath(ID()); }

void context::closePath() { cg::CGContextClosePath(ID()); }

void context::drawPath(CGPathDrawingMode mode) { cg::CGContextDrawPath(ID(), cg::CGPathDrawingMode(mode)); }

void context::moveToPoint(float x, float y) { cg::CGContextMoveToPoint(ID(), x, y); }

void context::addLineToPoint(float x, float y) { cg::CGContextAddLineToPoint(ID(), x, y); }

void context::fillOval(const rect& r) { cg::CGContextFillEllipseInRect(ID(), cgRect(r)); }

void context::drawOval(const rect& r) { cg::CGContextStrokeEllipseInRect(ID(), cgRect(r)); }

void context::setAlpha(float alpha) { cg::CGContextSetAlpha(ID(), alpha); }

void context::clipToPath() { cg::CGContextClip(ID()); }

void context::setTextMatrix(const AffineTransform& m) {
  cg::CGContextSetTextMatrix(ID(), cg::CGAffineTransformMake(m.a, m.b, m.c, m.d, m.tx, m.ty));
}

void context::addPath(const pathPtr& p) {
  if (!p) throw framework::NilObjectException("CoreGraphics.context.addPath: the path is nil");
  cg::CGContextAddPath(ID(), p->pathRef());
}

void context::fillPath() { cg::CGContextFillPath(ID()); }

void context::strokePath() { cg::CGContextStrokePath(ID()); }

void context::drawImage(const imagePtr& img, const rect& r) {
  if (!img) throw framework::NilObjectException("CoreGraphics.context.drawImage: the image is nil");
  cg::CGContextDrawImage(ID(), cgRect(r), img->imageRef());
}

imagePtr context::createCGImage(const imagePropertiesPtr& properties) {
  return adoptedImage(cg::CGBitmapContextCreateImage(ID()), properties);
}

imagePtr context::createFinalImage(const imagePropertiesPtr& properties) {
  return adoptedImage(cg::CGBitmapContextCreateFinalImage(ID()), properties);
}

// Starting a new path discards one the caller was still building, and stroking leaves the current
// path empty. Closing adds a segment back from the second point to the first, so the ends are
// drawn as joins and the line cap setting does not shape them.
void context::drawLine(float x1, float y1, float x2, float y2) {
  beginPath();
  moveToPoint(x1, y1);
  addLineToPoint(x2, y2);
  closePath();
  strokePath();
}

void context::setLineDash(float dash, float gap) {
  // Written as a negated test so that a NaN is turned away along with zero and negative lengths.
  if (!(dash > 0 && gap > 0)) return;
  const cg::CGFloat lengths[2] = {dash, gap};
  cg::CGContextSetLineDash(ID(), 0, lengths, 2);
}

void context::setLineCap(LineCap cap) { cg::CGContextSetLineCap(ID(), cg::CGLineCap(cap)); }

colorSpacePtr context::colorSpace() const {
  cg::CGColorSpaceRef space = cg::CGBitmapContextGetColorSpace(ID());
  // The space is borrowed from the context, so true makes the wrapper take its own retain, which
  // it can release later.
  return space ? std::make_shared<CoreGraphics::colorSpace>(space, true) : nullptr;
}

rect context::convertRectToDeviceSpace(const rect& r) const {
  return floatRect(cg::CGContextConvertRectToDeviceSpace(ID(), cgRect(r)));
}

void context::clearRect(const rect& r) { cg::CGContextClearRect(ID(), cgRect(r)); }

int32_t context::bitsPerComponent() const { return int32_t(cg::CGBitmapContextGetBitsPerComponent(ID())); }

void context::strokeColor(const CGColorPtr& color) {
  if (color) cg::CGContextSetStrokeColorWithColor(ID(), colorRef(color));
}

void context::fillColor(const CGColorPtr& color) {
  if (color) cg::CGContextSetFillColorWithColor(ID(), colorRef(color));
}

// The height has to be read before the transform changes. A point at y is then drawn at height −
// y: with a height of 600, y = 10 lands at 590. The clip box's own origin is not used, so this
// mirrors the box onto itself only when it starts at y = 0; in that case a second call undoes the
// first.
void context::flipContextCoords() {
  const rect b = getClipBounds();
  RAWCoreGraphics::CGContextTranslateCTM(ID(), 0, b.height);
  RAWCoreGraphics::CGContextScaleCTM(ID(), 1, -1);
}

namespace {

// The shadow offset of an angle and a distance, or false when either is not
// finite.
bool shadowOffset(float angle, float distance, cg::CGSize* offset) {
  if (!std::isfinite(angle) || !std::isfinite(distance)) return false;
  // Adding 270 turns angle 0 towards negative y: with distance 10, angle 0 gives about (0, −10)
  // and angle 90 gives about (10, 0).
  const float r = float(Mervane2015::radian(double(angle) + 270));
  offset->width = float(double(distance) * std::cos(double(r)));
  offset->height = float(double(distance) * std::sin(double(r)));
  return std::isfinite(offset->width) && std::isfinite(offset->height);
}

}  // namespace

void context::setShadowWithColor(float angle, float distance, float blur, framework::Color color) {
  cg::CGSize offset;
  // The offset is filled in only when shadowOffset gets past its finite check, so it must not be
  // read before this test succeeds.
  if (!shadowOffset(angle, distance, &offset) || !std::isfinite(blur)) return clearShadow();
  cg::CGColorRef shadow = RAWCoreGraphics::CGColorCreate(color);
  cg::CGContextSetShadowWithColor(ID(), offset, blur, shadow);
  // Balances the create above; the context's state holds its own reference to the colour.
  cg::CGColorRelease(shadow);
}

void context::setShadowWithCGColor(float angle, float distance, float blur, const CGColorPtr& color) {
  // Checked before the numbers, so a nil colour raises even when the angle or blur would merely
  // have cleared the shadow.
  if (!color) throw framework::NilObjectException("CoreGraphics.context.setShadowWithCGColor: the colour is nil");
  cg::CGSize offset;
  if (!shadowOffset(angle, distance, &offset) || !std::isfinite(blur)) return clearShadow();
  cg::CGContextSetShadowWithColor(ID(), offset, blur, colorRef(color));
}

// A null colour is what switches shadowing off; a zero offset and blur with a colour would still
// draw one.
void context::clearShadow() { cg::CGContextSetShadowWithColor(ID(), cg::CGSize{}, 0, nullptr); }

void context::setBlendMode(blendMode mode) { cg::CGContextSetBlendMode(ID(), mode); }

void context::beginTransparencyLayer() { cg::CGContextBeginTransparencyLayer(ID(), nullptr); }

void context::beginTransparencyLayerWithRect(const rect& r) {
  cg::CGContextBeginTransparencyLayerWithRect(ID(), cgRect(r), nullptr);
}

void context::endTransparencyLayer() { cg::CGContextEndTransparencyLayer(ID()); }

void context::clipToMask(const imagePtr& mask, const rect& r) {
  if (mask) cg::CGContextClipToMask(ID(), cgRect(r), mask->imageRef());
}

void context::drawTiledImage(const imagePtr& img, const rect& r) {
  if (!img) throw framework::NilObjectException("CoreGraphics.context.drawTiledImage: the image is nil");
  cg::CGContextDrawTiledImage(ID(), cgRect(r), img->imageRef());
}

contextPtr createContextWithGraphics(const framework::ui::GraphicsPtr& graphics) {
  if (!graphics)
    throw framework::NilObjectException("CoreGraphics.createContextWithGraphics: the graphics object is nil");
  // The graphics object lends its native context, so the retain here supplies the reference that
  // contextOwning takes over.
  return contextOwning(cg::CGContextRetain(RAWCoreGraphics::CGContextRef(graphics)));
}

contextPtr createContextWithCGContext(cg::CGContextRef ref) {
  auto made = std::make_shared<context>();
  made->setHandle(NS::PtrToInt(ref, true));
  return made;
}

contextPtr createContext(int32_t width, int32_t height, RAWCoreGraphics::CGImageAlphaInfo alphaInfo,
                         int32_t bitsPerComponent, const colorSpacePtr& space) {
  const colorSpacePtr usedSpace = space ? space : createDeviceRGBColorSpace();
  auto* spaceRef = cf::cf_cast<cg::ColorSpaceObject>(usedSpace ? usedSpace->Handle() : nullptr);
  if (!spaceRef || width <= 0 || height <= 0 || bitsPerComponent <= 0) return nullptr;
  // Any alpha info except 0 and 7 adds one component to each pixel, whether it holds alpha or is
  // skipped.
  const bool extra = alphaInfo != RAWCoreGraphics::kCGImageAlphaNone && alphaInfo != RAWCoreGraphics::kCGImageAlphaOnly;
  const int64_t bits = int64_t(bitsPerComponent) * int64_t(spaceRef->componentCount() + (extra ? 1 : 0));
  // The fraction is dropped: 8-bit RGB with an extra component is 32 bits, so 4 bytes, while 5-bit
  // RGB with one is 20 bits, so 2 bytes. Less than 8 bits a pixel gives 0, which the next check
  // refuses.
  const uint64_t bytesPerPixel = uint64_t(double(bits) / 8);
  const uint64_t bytesPerRow = uint64_t(width) * bytesPerPixel;
  // Dividing the limit by the height avoids a product that could overflow; the height is known to
  // be above 0 here. With 1000 rows, a row may take at most 2147483 bytes.
  if (bytesPerRow == 0 || bytesPerRow > cg::kCGBitmapMaximumBytes / uint64_t(height)) return nullptr;
  // The null data pointer leaves the pixel memory to Core Graphics. The new reference is already
  // owned, so it goes to contextOwning without a retain.
  cg::CGContextRef ref = cg::CGBitmapContextCreate(nullptr, size_t(width), size_t(height), size_t(bitsPerComponent),
                                                   size_t(bytesPerRow), spaceRef, cg::CGBitmapInfo(alphaInfo));
  return ref ? contextOwning(ref) : nullptr;
}

// Passed to createContext, this value counts as an extra component, so an 8-bit RGB bitmap takes 4
// bytes a pixel rather than 3.
RAWCoreGraphics::CGImageAlphaInfo defaultMaskNoneComponent() { return RAWCoreGraphics::kCGImageAlphaNoneSkipLast; }

}  // namespace CoreGraphics
