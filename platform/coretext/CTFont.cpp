/*
 * Turns a name, an interface type or a catalog face into the shared font object of one face and
 * size, and reads names and metrics from that object. Creation runs through fontWithFace, which
 * settles the size and then asks the locked table in interned, so equal requests get one pointer.
 * Interface fonts take weight and default size from a table and their face from the desktop's
 * family. Metrics come from a raw Qt font that each object builds on first use. The process shares
 * two pieces of state: the font table and the replaceable source of desktop family names.
 */
#include "platform/coretext/CTFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/corefoundation/NativeException.h"
#include "platform/coretext/FontCatalog.h"

namespace cf = corefoundation;

namespace coretext {

namespace {

// Relies on raiseNativeException not returning, because the font is dereferenced right after it.
const FontObject& checked(CTFontRef font, const char* function) {
  if (!font) cf::raiseNativeException(cf::kNSInvalidArgumentException, std::string(function) + ": NULL font");
  return *font;
}

struct UIFont {
  double size;
  int weight;
};

// Core Text's interface types with their default sizes.
const std::map<int32_t, UIFont>& uiFonts() {
  // A type left out of this table, as kCTFontUIFontNone is, counts as having no interface font.
  static const std::map<int32_t, UIFont> table = {
      {kCTFontUIFontUser, {12, 400}},
      {kCTFontUIFontUserFixedPitch, {10, 400}},
      {kCTFontUIFontSystem, {13, 400}},
      {kCTFontUIFontEmphasizedSystem, {13, 700}},
      {kCTFontUIFontSmallSystem, {11, 400}},
      {kCTFontUIFontSmallEmphasizedSystem, {11, 700}},
      {kCTFontUIFontMiniSystem, {9, 400}},
      {kCTFontUIFontMiniEmphasizedSystem, {9, 700}},
      {kCTFontUIFontViews, {12, 400}},
      {kCTFontUIFontApplication, {13, 400}},
      {kCTFontUIFontLabel, {10, 400}},
      {kCTFontUIFontMenuTitle, {14, 400}},
      {kCTFontUIFontMenuItem, {14, 400}},
      {kCTFontUIFontMenuItemMark, {14, 400}},
      {kCTFontUIFontMenuItemCmdKey, {14, 400}},
      {kCTFontUIFontWindowTitle, {13, 400}},
      {kCTFontUIFontPushButton, {13, 400}},
      {kCTFontUIFontUtilityWindowTitle, {11, 400}},
      {kCTFontUIFontAlertHeader, {13, 700}},
      {kCTFontUIFontSystemDetail, {12, 400}},
      {kCTFontUIFontEmphasizedSystemDetail, {12, 700}},
      {kCTFontUIFontToolbar, {11, 400}},
      {kCTFontUIFontSmallToolbar, {10, 400}},
      {kCTFontUIFontMessage, {13, 400}},
      {kCTFontUIFontPalette, {11, 400}},
      {kCTFontUIFontToolTip, {11, 400}},
      {kCTFontUIFontControlContent, {13, 400}},
  };
  return table;
}

std::string desktopsOwnFamily(bool fixedPitch) {
  // Qt's font database needs the application object, so without one fixed names stand in for the
  // desktop's.
  if (!QGuiApplication::instance()) return fixedPitch ? "DejaVu Sans Mono" : "DejaVu Sans";
  const QFont font = QFontDatabase::systemFont(fixedPitch ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
  // QFontInfo tells the family Qt actually matched; the QFont itself may carry a generic name that
  // no installed family has.
  return QFontInfo(font).family().toStdString();
}

// No lock guards the source, so replacing it must not overlap a font look-up on another thread.
DesktopFamilySource& desktopFamilySource() {
  static DesktopFamilySource source;
  return source;
}

std::string desktopFamily(bool fixedPitch) {
  const DesktopFamilySource& source = desktopFamilySource();
  return source ? source(fixedPitch) : desktopsOwnFamily(fixedPitch);
}

// Fixed-pitch families of Debian's font packages, asked in this order when
// the desktop's fixed font is not fixed-pitch: fonts-dejavu-core,
// fonts-liberation2, fonts-noto-mono, fonts-freefont-ttf.
const char* const kFixedPitchFamilies[] = {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "FreeMono"};

// Only a face that reports fixedPitch ends the search early. If the desktop's face and the listed
// families all fail that test, the desktop's face is returned after all, so the result can be
// proportional or null.
FontFacePtr fixedPitchFace(int weight) {
  FontFacePtr desktops = FontCatalog::familyFace(desktopFamily(true), weight, false);
  if (desktops && desktops->fixedPitch()) return desktops;
  for (const char* family : kFixedPitchFamilies) {
    FontFacePtr face = FontCatalog::familyFace(family, weight, false);
    if (face && face->fixedPitch()) return face;
  }
  return desktops;
}

// The one object per face and size; the table keeps one reference each.
CTFontRef interned(const FontFacePtr& face, double size) {
  // The size is part of the map key and must not be NaN, which would break the map's ordering;
  // fontWithFace sees to that. The table is never destroyed, so its fonts last until the process
  // ends.
  static std::mutex mutex;
  static auto* table = new std::map<std::pair<std::string, double>, CTFontRef>();
  std::lock_guard<std::mutex> lock(mutex);
  CTFontRef& font = (*table)[{face->key(), size}];
  if (!font) font = new FontObject(face, size);
  // The reference from construction belongs to the table; this one belongs to the caller, for a
  // new font as for a found one.
  font->retain();
  return font;
}

// Null only when the catalog has no faces at all, since the last resort is whichever face it lists
// first.
FontFacePtr fallbackFace() {
  if (FontFacePtr face = FontCatalog::faceNamed("Helvetica")) return face;
  if (FontFacePtr face = systemFace(400)) return face;
  auto all = FontCatalog::faces();
  return all.empty() ? nullptr : all.front();
}

cf::CFStringRef copy(const std::string& text) { return cf::CFStringCreateWithUTF8(text); }

}  // namespace

FontObject::FontObject(FontFacePtr face, double size)
    : cf::CFObject(&classRecord(), CTFontGetTypeID()), face_(std::move(face)), size_(size) {}

FontObject::~FontObject() = default;

native::ClassRecord& FontObject::classRecord() {
  static native::ClassRecord record{"NSFont"};
  return record;
}

QFont FontObject::qtFont() const {
  QFont font(QString::fromStdString(face_->drawFamily));
  font.setStyleName(QString::fromStdString(face_->drawStyle));
  font.setPointSizeF(size_ > 0 ? size_ : kDefaultFontSize);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

// Built under call_once because several threads may ask one shared font for metrics at the same
// time.
const QRawFont& FontObject::rawFont() const {
  std::call_once(rawOnce_, [this] {
    QFont font = qtFont();
    // The face is looked up at a fixed 100 pixels and then scaled. QFont takes whole pixel sizes
    // only, while QRawFont takes fractions, so a size of 12.5 survives.
    font.setPixelSize(100);
    raw_ = std::make_unique<QRawFont>(QRawFont::fromFont(font));
    raw_->setPixelSize(size_);
  });
  return *raw_;
}

double FontObject::ascent() const { return rawFont().ascent(); }
double FontObject::descent() const { return rawFont().descent(); }
double FontObject::leading() const { return rawFont().leading(); }

// The cast is unchecked: the other object must already be known to be a font.
bool FontObject::isEqual(const cf::CFObject& other) const {
  const auto& o = static_cast<const FontObject&>(other);
  return face_->key() == o.face_->key() && size_ == o.size_;
}

// Size is left out, which keeps equal fonts at equal hashes; two sizes of one face simply share a
// hash.
cf::CFHashCode FontObject::hash() const { return std::hash<std::string>()(face_->key()); }

std::string FontObject::description() const {
  return cf::CFObject::description() + " font name: \"" + face_->postScriptName + "\", size: " + std::to_string(size_);
}

cf::CFTypeID CTFontGetTypeID() {
  static const cf::CFTypeID id = [] {
    // Registration also writes the id into the class record, tying "NSFont" to the CTFont type.
    // The static initializer makes this happen once, at the first font or the first query.
    const cf::CFTypeID registered = cf::CFRuntimeRegisterType("CTFont");
    FontObject::classRecord().typeID = registered;
    return registered;
  }();
  return id;
}

CTFontRef fontWithFace(const FontFacePtr& face, double size) {
  if (!face) return nullptr;
  // NaN fails the comparison and so becomes 12, like 0 and negative sizes; 5000 becomes 4096.
  // Clamping before interning makes 5000 and 4096 the same object.
  return interned(face, size > 0 ? std::min(size, kLargestFontSize) : kDefaultFontSize);
}

CTFontRef fontNamed(const std::string& name, double size) { return fontWithFace(FontCatalog::faceNamed(name), size); }

// Fonts already handed out keep their faces; only later look-ups ask the new source.
void setDesktopFamilySource(DesktopFamilySource source) { desktopFamilySource() = std::move(source); }

FontFacePtr systemFace(int weight, bool fixedPitch) {
  return fixedPitch ? fixedPitchFace(weight) : FontCatalog::familyFace(desktopFamily(false), weight, false);
}

CTFontRef CTFontCreateWithName(cf::CFStringRef name, double size, const void* matrix) {
  if (!name || matrix) return nullptr;
  FontFacePtr face = FontCatalog::faceNamed(name->utf8());
  return fontWithFace(face ? face : fallbackFace(), size);
}

double uiFontDefaultSize(int32_t type) {
  auto it = uiFonts().find(type);
  return it == uiFonts().end() ? 0 : it->second.size;
}

CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType type, double size, cf::CFStringRef) {
  auto it = uiFonts().find(type);
  if (it == uiFonts().end()) return nullptr;
  FontFacePtr face = systemFace(it->second.weight, type == kCTFontUIFontUserFixedPitch);
  // The type's own default must be filled in here, because fontWithFace would turn 0 into 12. For
  // example, kCTFontUIFontEmphasizedSystem with size 0 gives weight 700 at 13 points.
  return fontWithFace(face, size > 0 ? size : it->second.size);
}

double CTFontGetSize(CTFontRef font) { return checked(font, "CTFontGetSize").size(); }
double CTFontGetAscent(CTFontRef font) { return checked(font, "CTFontGetAscent").ascent(); }
double CTFontGetDescent(CTFontRef font) { return checked(font, "CTFontGetDescent").descent(); }
double CTFontGetLeading(CTFontRef font) { return checked(font, "CTFontGetLeading").leading(); }

cf::CFStringRef CTFontCopyPostScriptName(CTFontRef font) {
  return copy(checked(font, "CTFontCopyPostScriptName").face()->postScriptName);
}
cf::CFStringRef CTFontCopyFamilyName(CTFontRef font) {
  return copy(checked(font, "CTFontCopyFamilyName").face()->family);
}
cf::CFStringRef CTFontCopyFullName(CTFontRef font) {
  return copy(checked(font, "CTFontCopyFullName").face()->fullName);
}
cf::CFStringRef CTFontCopyDisplayName(CTFontRef font) {
  return copy(checked(font, "CTFontCopyDisplayName").face()->displayName);
}

}  // namespace coretext
