#pragma once
// AppKit's print info: the sheet of paper a card is printed on. Its whole
// state is one mutable attribute dictionary under AppKit's key names, so
// that the dictionary is what a card saves (as a keyed archive) and what a
// new print info is made from:
//   "NSPaperSize"             an NSValue size in points (the portrait sides)
//   "NSOrientation"           a number, 0 portrait or 1 landscape
//   "NSHorizontallyCentered"  a Boolean
//   "NSVerticallyCentered"    a Boolean
//   "NSPaperName"             a string
// Other keys are kept as they come. Every value is one the keyed archiver
// takes, so that the print settings always save (a value stored into the
// dictionary directly is its writer's responsibility).
//
// The imageable area is the paper less the printer's margins, which come
// from one replaceable source (setPrinterMarginSource).
//
// Messages: +sharedPrintInfo, -initWithDictionary:, -dictionary,
// -paperSize, -imageablePageBounds, -orientation, -setOrientation:,
// -horizontallyCentered, -setHorizontallyCentered:, -verticallyCentered,
// -setVerticallyCentered:.
#include <cstdint>
#include <functional>

#include "platform/corefoundation/CFDictionary.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace native {

inline constexpr const char* kNSPaperSizeKey = "NSPaperSize";
inline constexpr const char* kNSOrientationKey = "NSOrientation";
inline constexpr const char* kNSHorizontallyCenteredKey = "NSHorizontallyCentered";
inline constexpr const char* kNSVerticallyCenteredKey = "NSVerticallyCentered";
inline constexpr const char* kNSPaperNameKey = "NSPaperName";

// The largest paper side initWithDictionary: accepts, in points (200 inches).
inline constexpr double kNSPrintInfoMaximumPaperSide = 14400;

// The printer's margins around its imageable area on a portrait sheet, in
// points.
struct PrinterMargins {
  double left = 18;
  double bottom = 18;
  double right = 18;
  double top = 18;
};
// Answers the margins for a paper given by its portrait sides.
using PrinterMarginSource = std::function<PrinterMargins(NSSize32 portraitPaper)>;

// Replaces the margin source of every print info and answers the one it
// replaces (empty for the default). Empty puts the default back: the default
// printer's minimum margins for the paper, or 18 points on each side when
// there is no printer (or no GUI application to ask through).
PrinterMarginSource setPrinterMarginSource(PrinterMarginSource source);

class NSPrintInfo : public Object {
 public:
  // Takes over one reference to a mutable attribute dictionary.
  explicit NSPrintInfo(corefoundation::CFMutableDictionaryRef attributes);
  ~NSPrintInfo() override;
  static ClassRecord& classRecord();

  // The process's one shared print info, made on first use and kept for
  // the whole process (not retained for the caller): the default printer's
  // paper, else Letter in a locale of US measures and A4 elsewhere;
  // portrait, centring off.
  static NSPrintInfo* shared();

  // Replaces the attributes by a copy of the dictionary without the values
  // the keyed archiver refuses, taking the paper and the orientation from
  // the shared print info when it lacks them; a nil dictionary copies the
  // shared one. False, changing nothing, when
  // "NSPaperSize" is no size with finite sides in (0, 14,400] or
  // "NSOrientation" is not the number 0 or 1.
  bool initWithDictionary(corefoundation::CFDictionaryRef dictionary);

  // The attribute dictionary itself (mutable, not copied).
  corefoundation::CFMutableDictionaryRef dictionary() const { return attributes_; }
  // "NSOrientation" as an integer; 0 when it is missing or no number.
  int32_t orientation() const;
  void setOrientation(int32_t orientation);
  // The portrait sides of "NSPaperSize" (the shorter one first), exchanged
  // in landscape; zero when it is missing or no size.
  NSSize32 paperSize() const;
  // The paper less the printer's margins, origin at the lower left. In
  // landscape the margins turn with the sheet: left, bottom, right and top
  // are the portrait top, left, bottom and right. Never negative.
  NSRect32 imageablePageBounds() const;
  bool horizontallyCentered() const;
  void setHorizontallyCentered(bool centered);
  bool verticallyCentered() const;
  void setVerticallyCentered(bool centered);

 private:
  bool flag(const char* key) const;
  void setFlag(const char* key, bool on);
  NSSize32 portraitPaper() const;

  corefoundation::CFMutableDictionaryRef attributes_;
};

// Registers "NSPrintInfo" once; later calls do nothing.
void registerPrintInfoClass();

}  // namespace native
