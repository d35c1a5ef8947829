/*
 * Holds a colour as components in a space, as a tiled image or as the name of a system colour, and
 * turns each into a Core Graphics colour on request. Component colours build theirs at first use
 * and keep it, pattern colours get it in the constructor, and system colours read the palette
 * again each time. Reading RGBA values and converting between spaces rest on the same paths, so a
 * converted colour is a new component colour made from the RGBA result.
 */
#include "platform/native/NSColor.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Variant.h"

namespace cg = coregraphics;

namespace native {

namespace {

struct SystemColor {
  const char* name;
  QPalette::ColorRole role;
};

// Searched by exact name. A system colour message registered in NSColorClass.cpp needs its entry
// here, or it resolves to opaque black.
constexpr SystemColor kSystemColors[] = {
    {"keyboardFocusIndicatorColor", QPalette::Highlight},
    {"selectedControlColor", QPalette::Highlight},
    {"alternateSelectedControlColor", QPalette::Highlight},
    {"selectedMenuItemColor", QPalette::Highlight},
    {"windowBackgroundColor", QPalette::Window},
    {"controlBackgroundColor", QPalette::Base},
    {"controlAlternatingRowColor", QPalette::AlternateBase},
    {"labelColor", QPalette::WindowText},
    {"controlTextColor", QPalette::ButtonText},
};

// The palette's colour now; opaque black without a GUI application.
void resolveSystemColor(const std::string& name, float rgba[4]) {
  // Set first, so that a missing application and an unlisted name both end with opaque black.
  rgba[0] = rgba[1] = rgba[2] = 0;
  rgba[3] = 1;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  for (const SystemColor& entry : kSystemColors) {
    if (name != entry.name) continue;
    QGuiApplication::palette().color(QPalette::Active, entry.role).getRgbF(&rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    return;
  }
}

cg::CGColorRef createColor(cg::CGColorSpaceRef space, const std::vector<double>& components) {
  // Core Graphics takes floats here, so the doubles lose precision. The vector must hold the
  // space's components and alpha, which the constructor ensures.
  std::vector<float> values(components.begin(), components.end());
  return cg::CGColorCreate(space, values.data());
}

bool isRGBName(const std::string& name) { return name == kNSCalibratedRGBColorSpace || name == kNSDeviceRGBColorSpace; }

bool isGreyName(const std::string& name) {
  return name == kNSCalibratedWhiteColorSpace || name == kNSDeviceWhiteColorSpace;
}

// The space a conversion to that name makes its colour in (the caller's).
cg::CGColorSpaceRef spaceForName(const std::string& name) {
  if (name == kNSCalibratedRGBColorSpace) return cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericRGB);
  if (name == kNSDeviceRGBColorSpace) return cg::CGColorSpaceCreateDeviceRGB();
  if (name == kNSCalibratedWhiteColorSpace) return cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericGray);
  // Reached for any name not tested above; newColorIn is called only with names that passed
  // isRGBName or isGreyName.
  return cg::CGColorSpaceCreateDeviceGray();
}

NSColor* newColorIn(const std::string& spaceName, std::vector<double> components) {
  cg::CGColorSpaceRef space = spaceForName(spaceName);
  auto* color = autoreleased(new NSColor(space, std::move(components)));
  // The colour has retained the space, so the reference from its creation is given back here.
  cg::CGColorSpaceRelease(space);
  return color;
}

}  // namespace

NSColor::NSColor(cg::CGColorSpaceRef space, std::vector<double> components)
    : Object(&classRecord()), kind_(Kind::Components), space_(space), components_(std::move(components)) {
  cg::CGColorSpaceRetain(space_);
  // Brings the list to the space's components plus alpha, so alpha is the last entry. In an RGB
  // space, three values get alpha 1 and a fifth value is dropped.
  components_.resize(space_->componentCount() + 1, 1.0);
}

NSColor::NSColor(Object* image, cg::CGImageRef pattern) : Object(&classRecord()), kind_(Kind::Pattern), image_(image) {
  if (image_) image_->retain();
  // Made at once, because a pattern colour has no space or components from which cgColor() could
  // build it later.
  color_ = cg::CGColorCreateWithPatternImage(pattern);
}

NSColor::NSColor(std::string systemColorName)
    : Object(&classRecord()), kind_(Kind::System), systemName_(std::move(systemColorName)) {}

NSColor::~NSColor() {
  for (cg::CGColorRef color : resolved_) cg::CGColorRelease(color);
  cg::CGColorRelease(color_);
  if (image_) image_->release();
  cg::CGColorSpaceRelease(space_);
}

ClassRecord& NSColor::classRecord() {
  static ClassRecord record{"NSColor"};
  return record;
}

std::string NSColor::spaceNameFor(cg::CGColorSpaceRef space) {
  const std::string& name = space->name();
  switch (space->model()) {
    case cg::kCGColorSpaceModelRGB:
      if (name.empty()) return kNSDeviceRGBColorSpace;
      if (name == cg::kCGColorSpaceGenericRGB) return kNSCalibratedRGBColorSpace;
      break;
    case cg::kCGColorSpaceModelMonochrome:
      if (name.empty()) return kNSDeviceWhiteColorSpace;
      if (name == cg::kCGColorSpaceGenericGray) return kNSCalibratedWhiteColorSpace;
      break;
    case cg::kCGColorSpaceModelCMYK: return kNSDeviceCMYKColorSpace;
    default: break;
  }
  // Also reached from the breaks above: an RGB space with another name, such as sRGB, counts as
  // custom.
  return kNSCustomColorSpace;
}

std::string NSColor::colorSpaceName() const {
  switch (kind_) {
    case Kind::Components: return spaceNameFor(space_);
    case Kind::Pattern: return kNSPatternColorSpace;
    case Kind::System: return kNSNamedColorSpace;
  }
  return {};
}

cg::CGColorRef NSColor::cgColor() const {
  if (kind_ != Kind::System) {
    if (!color_) color_ = createColor(space_, components_);
    return color_;
  }
  float rgba[4];
  resolveSystemColor(systemName_, rgba);
  cg::CGColorSpaceRef space = cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericRGB);
  cg::CGColorRef color = cg::CGColorCreate(space, rgba);
  cg::CGColorSpaceRelease(space);
  // The palette seldom changes: while it stays, the last colour serves
  // again, so a long-lived colour does not pile up one per call.
  if (!resolved_.empty() && cg::CGColorEqualToColor(resolved_.back(), color)) {
    cg::CGColorRelease(color);
    return resolved_.back();
  }
  resolved_.push_back(color);
  return color;
}

bool NSColor::rgba(double out[4]) const {
  if (kind_ == Kind::Pattern) return false;
  float values[4];
  if (kind_ == Kind::System)
    resolveSystemColor(systemName_, values);
  else
    cg::CGColorGetRGBA(cgColor(), values);
  for (int i = 0; i < 4; ++i) out[i] = values[i];
  return true;
}

double NSColor::alpha() const {
  if (kind_ == Kind::Pattern) return 1.0;
  // Taken from the stored doubles, without the rounding to float that rgba() brings.
  if (kind_ == Kind::Components) return components_.back();
  double values[4];
  rgba(values);
  return values[3];
}

NSColor* NSColor::converted(const std::string& spaceName) {
  // Comes before the tests of kind, so a pattern, system or custom colour also gives itself for
  // its own space name.
  if (spaceName == colorSpaceName()) return this;
  // System and pattern colours count as Unknown here, which keeps both out of the grey conversion
  // below.
  const cg::CGColorSpaceModel model = kind_ == Kind::Components ? space_->model() : cg::kCGColorSpaceModelUnknown;
  double v[4];
  if (isRGBName(spaceName)) {
    const bool convertible = kind_ == Kind::System || model == cg::kCGColorSpaceModelRGB ||
                             model == cg::kCGColorSpaceModelMonochrome || model == cg::kCGColorSpaceModelCMYK;
    if (!convertible || !rgba(v)) return nullptr;
    return newColorIn(spaceName, {v[0], v[1], v[2], v[3]});
  }
  if (isGreyName(spaceName) && (model == cg::kCGColorSpaceModelMonochrome || model == cg::kCGColorSpaceModelRGB)) {
    rgba(v);
    // Red 1, green 0.5, blue 0 gives 0.299 + 0.2935 = 0.5925. A grey colour has the same value in
    // all three channels, so the first one serves.
    const double white = model == cg::kCGColorSpaceModelRGB ? 0.299 * v[0] + 0.587 * v[1] + 0.114 * v[2] : v[0];
    return newColorIn(spaceName, {white, v[3]});
  }
  return nullptr;
}

}  // namespace native
