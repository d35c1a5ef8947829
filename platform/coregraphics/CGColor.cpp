/*
 * Implements the colour object: a retained colour space, a list of floats that ends with alpha
 * and, for pattern colours, a retained image. The create functions build it through the
 * constructor, and no method changes it afterwards, so a different alpha means a new object. Most
 * getters pass through checked, which raises an exception for a NULL colour, while creating,
 * copying, retaining, releasing and comparing accept NULL. CGColorGetRGBA turns the stored
 * components into red, green, blue and alpha according to the space's model.
 */
#include "platform/coregraphics/CGColor.h"

#include <cstdio>
#include <cstring>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"
#include "platform/coregraphics/CGImage.h"

namespace cf = corefoundation;

namespace coregraphics {

namespace {
const ColorObject& checked(CGColorRef color, const char* function) {
  if (!color) cf::raiseNativeException(cf::kNSInvalidArgumentException, std::string(function) + ": NULL colour");
  return *color;
}

// Uses up the caller's reference to the space: the constructor takes its own first, then the
// creating one is released, so the colour keeps the space alive. The image is not released, so its
// caller still owns its reference.
CGColorRef createOwningSpace(CGColorSpaceRef space, std::vector<float> components, CGImageRef image = nullptr) {
  auto* color = new ColorObject(space, std::move(components), image);
  cf::CFRelease(space);
  return color;
}
}  // namespace

// The space must not be NULL, as it is retained and later released without a test; the image may
// be.
ColorObject::ColorObject(CGColorSpaceRef space, std::vector<float> components, CGImageRef patternImage)
    : cf::CFObject(&cf::cfTypeClass(), CGColorGetTypeID()),
      space_(space),
      components_(std::move(components)),
      patternImage_(patternImage) {
  cf::CFRetain(space_);
  if (patternImage_) cf::CFRetain(patternImage_);
}

ColorObject::~ColorObject() {
  if (patternImage_) cf::CFRelease(patternImage_);
  cf::CFRelease(space_);
}

// The cast is unchecked, so `other` must be a colour. Components must match exactly, without
// tolerance, and images are compared by identity, not by their pixels.
bool ColorObject::isEqual(const cf::CFObject& other) const {
  const auto& o = static_cast<const ColorObject&>(other);
  return space_->isEqual(*o.space_) && components_ == o.components_ && patternImage_ == o.patternImage_;
}

cf::CFHashCode ColorObject::hash() const {
  cf::CFHashCode h = space_->hash();
  for (float c : components_) {
    uint32_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    h = h * 31 + bits;
  }
  return h;
}

std::string ColorObject::description() const {
  std::string text = cf::CFObject::description() + " [" + space_->description() + "] (";
  char value[32];
  for (size_t i = 0; i < components_.size(); ++i) {
    std::snprintf(value, sizeof value, "%s%g", i ? " " : "", double(components_[i]));
    text += value;
  }
  return text + (patternImage_ ? ") pattern" : ")");
}

cf::CFTypeID CGColorGetTypeID() {
  // A static local, so the type is registered once, on the first call, and later calls return the
  // same number.
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CGColor");
  return id;
}

CGColorRef CGColorCreate(CGColorSpaceRef space, const float* components) {
  if (!space || !components || space->model() == kCGColorSpaceModelPattern) return nullptr;
  // One more than the space's count, for alpha: a space of three components reads four floats, so
  // a shorter array would be read past its end.
  const size_t count = space->componentCount() + 1;
  return new ColorObject(space, std::vector<float>(components, components + count));
}

CGColorRef CGColorCreateGenericRGB(float red, float green, float blue, float alpha) {
  return createOwningSpace(CGColorSpaceCreateDeviceRGB(), {red, green, blue, alpha});
}

CGColorRef CGColorCreateGenericGray(float gray, float alpha) {
  return createOwningSpace(CGColorSpaceCreateDeviceGray(), {gray, alpha});
}

CGColorRef CGColorCreateGenericCMYK(float cyan, float magenta, float yellow, float black, float alpha) {
  return createOwningSpace(CGColorSpaceCreateDeviceCMYK(), {cyan, magenta, yellow, black, alpha});
}

CGColorRef CGColorCreateWithPatternImage(CGImageRef image) {
  if (!image) return nullptr;
  return createOwningSpace(CGColorSpaceCreatePattern(nullptr), {1.0f}, image);
}

CGColorRef CGColorCreateCopyWithAlpha(CGColorRef color, float alpha) {
  if (!color) return nullptr;
  std::vector<float> components = color->components();
  // Alpha is last in every layout, so this works for grey, CMYK and pattern colours alike. The new
  // colour shares the space and image, which the constructor retains.
  components.back() = alpha;
  return new ColorObject(color->space(), std::move(components), color->patternImage());
}

CGColorRef CGColorRetain(CGColorRef color) {
  if (color) cf::CFRetain(color);
  return color;
}

void CGColorRelease(CGColorRef color) {
  if (color) cf::CFRelease(color);
}

bool CGColorEqualToColor(CGColorRef a, CGColorRef b) {
  // Two NULLs are equal, one is not; past this line both can be dereferenced.
  if (!a || !b) return a == b;
  return a->isEqual(*b);
}

size_t CGColorGetNumberOfComponents(CGColorRef color) {
  return checked(color, "CGColorGetNumberOfComponents").components().size();
}

// The pointer leads into the colour's own storage: it is valid only while the colour lives and
// must not be freed.
const float* CGColorGetComponents(CGColorRef color) {
  return checked(color, "CGColorGetComponents").components().data();
}

CGColorSpaceRef CGColorGetColorSpace(CGColorRef color) { return checked(color, "CGColorGetColorSpace").space(); }

float CGColorGetAlpha(CGColorRef color) { return checked(color, "CGColorGetAlpha").components().back(); }

CGImageRef CGColorGetPatternImage(CGColorRef color) { return color ? color->patternImage() : nullptr; }

void CGColorGetRGBA(CGColorRef color, float rgba[4]) {
  const ColorObject& c = checked(color, "CGColorGetRGBA");
  const std::vector<float>& v = c.components();
  rgba[3] = v.back();
  // A space that claims fewer components than its model has reads as an
  // unknown model.
  CGColorSpaceModel model = c.space()->model();
  // The counts include alpha. They guard the fixed indices below: an RGB space claiming one
  // component stores two values, fewer than 4, and gives opaque black instead of reading past the
  // end.
  const size_t needed = model == kCGColorSpaceModelRGB ? 4 : model == kCGColorSpaceModelCMYK ? 5 : 2;
  if (v.size() < needed) model = kCGColorSpaceModelUnknown;
  switch (model) {
    case kCGColorSpaceModelRGB:
      rgba[0] = v[0];
      rgba[1] = v[1];
      rgba[2] = v[2];
      break;
    case kCGColorSpaceModelMonochrome: rgba[0] = rgba[1] = rgba[2] = v[0]; break;
    case kCGColorSpaceModelCMYK:
      // Cyan 0.2 with black 0.5 gives red 0.8 × 0.5 = 0.4.
      for (int i = 0; i < 3; ++i) rgba[i] = (1 - v[size_t(i)]) * (1 - v[3]);
      break;
    default:
      rgba[0] = rgba[1] = rgba[2] = 0;
      // Replaces the alpha stored above, so a half-transparent pattern colour also reads as
      // opaque.
      rgba[3] = 1;
      break;
  }
}

}  // namespace coregraphics
