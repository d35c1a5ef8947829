#pragma once
// Core Text fonts: one object per face and size, also the native class
// "NSFont" (CTFont and NSFont are one object). Metrics are the face's at a
// pixel size equal to the point size, unhinted; names come from fontconfig,
// or from the substitution table for an alias face.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"
#include "platform/coretext/FontFace.h"

class QFont;
class QRawFont;

namespace coretext {

class FontObject : public corefoundation::CFObject {
 public:
  FontObject(FontFacePtr face, double size);
  ~FontObject() override;
  const FontFacePtr& face() const { return face_; }
  const std::string& postScriptName() const { return face_->postScriptName; }
  double size() const { return size_; }
  double ascent() const;
  double descent() const;  // positive
  double leading() const;
  // The face at this size as Qt lays it out: point size = size on a 72-dpi
  // device, unhinted.
  QFont qtFont() const;
  // The face at pixel size = size, unhinted.
  const QRawFont& rawFont() const;

  bool isEqual(const corefoundation::CFObject& other) const override;
  corefoundation::CFHashCode hash() const override;
  std::string description() const override;

  static native::ClassRecord& classRecord();  // "NSFont"

 private:
  FontFacePtr face_;
  double size_;
  mutable std::once_flag rawOnce_;
  mutable std::unique_ptr<QRawFont> raw_;
};
using CTFontRef = FontObject*;

// Core Text's interface font types (CTFontUIFontType).
enum CTFontUIFontType : int32_t {
  kCTFontUIFontNone = -1,
  kCTFontUIFontUser = 0,
  kCTFontUIFontUserFixedPitch = 1,
  kCTFontUIFontSystem = 2,
  kCTFontUIFontEmphasizedSystem = 3,
  kCTFontUIFontSmallSystem = 4,
  kCTFontUIFontSmallEmphasizedSystem = 5,
  kCTFontUIFontMiniSystem = 6,
  kCTFontUIFontMiniEmphasizedSystem = 7,
  kCTFontUIFontViews = 8,
  kCTFontUIFontApplication = 9,
  kCTFontUIFontLabel = 10,
  kCTFontUIFontMenuTitle = 11,
  kCTFontUIFontMenuItem = 12,
  kCTFontUIFontMenuItemMark = 13,
  kCTFontUIFontMenuItemCmdKey = 14,
  kCTFontUIFontWindowTitle = 15,
  kCTFontUIFontPushButton = 16,
  kCTFontUIFontUtilityWindowTitle = 17,
  kCTFontUIFontAlertHeader = 18,
  kCTFontUIFontSystemDetail = 19,
  kCTFontUIFontEmphasizedSystemDetail = 20,
  kCTFontUIFontToolbar = 21,
  kCTFontUIFontSmallToolbar = 22,
  kCTFontUIFontMessage = 23,
  kCTFontUIFontPalette = 24,
  kCTFontUIFontToolTip = 25,
  kCTFontUIFontControlContent = 26,
};

// The size cards assume for the system font.
constexpr double kSystemFontSize = 13.0;
// The size Core Text uses when none is given.
constexpr double kDefaultFontSize = 12.0;
// Larger sizes (from damaged or hostile card files) are made this size:
// far beyond any page, and within what the glyph rasterizer handles.
constexpr double kLargestFontSize = 4096.0;

corefoundation::CFTypeID CTFontGetTypeID();

// The one object of that face and size, retained for the caller; a size
// of 0 or less (or not a number) means 12 points, one above
// kLargestFontSize means that size. Null for a null face.
CTFontRef fontWithFace(const FontFacePtr& face, double size);
// The font of exactly that name (FontCatalog.h), retained for the caller;
// null when no face has the name.
CTFontRef fontNamed(const std::string& name, double size);
// The face of the desktop's general font nearest the weight (OpenType
// scale), or of its fixed font when that face is fixed-pitch
// (FontFace::fixedPitch), else of the first fixed-pitch family installed of
// DejaVu Sans Mono, Liberation Mono, Noto Sans Mono and FreeMono; the
// desktop's fixed face when none is. Null when the family is unknown.
FontFacePtr systemFace(int weight, bool fixedPitch = false);

// Where the desktop's family names come from: the function answers the
// family of the general font (false) or of the fixed font (true). An empty
// function, the default, asks the desktop itself.
using DesktopFamilySource = std::function<std::string(bool fixedPitch)>;
void setDesktopFamilySource(DesktopFamilySource source);

// The font of that name; an unknown name gives the fallback face (the
// Helvetica alias, else the system face), as Core Text always answers. A
// non-null matrix is not supported: null.
CTFontRef CTFontCreateWithName(corefoundation::CFStringRef name, double size, const void* matrix);
// The interface font of that type (size 0 or less: the type's default
// size); null for a type that has none. The language is not used: the
// desktop's font serves every language.
CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType type, double size, corefoundation::CFStringRef language);
// The default size of a UI type, 0 for a type without a UI font.
double uiFontDefaultSize(int32_t type);

double CTFontGetSize(CTFontRef font);
double CTFontGetAscent(CTFontRef font);
double CTFontGetDescent(CTFontRef font);
double CTFontGetLeading(CTFontRef font);
// New strings, owned by the caller.
corefoundation::CFStringRef CTFontCopyPostScriptName(CTFontRef font);
corefoundation::CFStringRef CTFontCopyFamilyName(CTFontRef font);
corefoundation::CFStringRef CTFontCopyFullName(CTFontRef font);
corefoundation::CFStringRef CTFontCopyDisplayName(CTFontRef font);

}  // namespace coretext
