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
//   "NSLeftMargin", "NSRightMargin", "NSTopMargin", "NSBottomMargin"
//                             32-bit floats, points (72, 72, 90, 90 when
//                             absent)
//   "NSHorizontalPagination", "NSVerticalPagination"
//                             numbers: 0 automatic, 1 fit, 2 clip (clip and
//                             automatic when absent)
//   "NSScalingFactor"         a 32-bit float (1 when absent)
//   "NSMustCollate", "NSPrintAllPages", "NSFirstPage", "NSLastPage"
//                             numbers, read and written by key
//   "NSPrinterName"           the name of the chosen printer
//   "NSJobDisposition"        "NSPrintSpoolJob" (when absent) or
//                             "NSPrintSaveJob"
//   "NSPrintJobSavingURL"     the file URL a save job writes its PDF to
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
// -setVerticallyCentered:, +setSharedPrintInfo:, -leftMargin, -rightMargin,
// -topMargin, -bottomMargin and their setters, -horizontalPagination,
// -verticalPagination and their setters, -scalingFactor,
// -setScalingFactor:, -localizedPaperName, -printer, -printSettings,
// -jobDisposition, -setJobDisposition:.
//
// A save job is honoured only when this process asked for it through
// -setJobDisposition: on this print info: initWithDictionary: drops the
// disposition and the saving URL, so a card file never decides where or
// whether its print is written.
#include <cstdint>
#include <functional>

#include "platform/corefoundation/CFDictionary.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/NSPrinter.h"
#include "platform/runtime/Registry.h"

namespace native {

inline constexpr const char* kNSPaperSizeKey = "NSPaperSize";
inline constexpr const char* kNSOrientationKey = "NSOrientation";
inline constexpr const char* kNSHorizontallyCenteredKey = "NSHorizontallyCentered";
inline constexpr const char* kNSVerticallyCenteredKey = "NSVerticallyCentered";
inline constexpr const char* kNSPaperNameKey = "NSPaperName";
inline constexpr const char* kNSLeftMarginKey = "NSLeftMargin";
inline constexpr const char* kNSRightMarginKey = "NSRightMargin";
inline constexpr const char* kNSTopMarginKey = "NSTopMargin";
inline constexpr const char* kNSBottomMarginKey = "NSBottomMargin";
inline constexpr const char* kNSHorizontalPaginationKey = "NSHorizontalPagination";
inline constexpr const char* kNSVerticalPaginationKey = "NSVerticalPagination";
inline constexpr const char* kNSScalingFactorKey = "NSScalingFactor";
inline constexpr const char* kNSMustCollateKey = "NSMustCollate";
inline constexpr const char* kNSPrintAllPagesKey = "NSPrintAllPages";
inline constexpr const char* kNSFirstPageKey = "NSFirstPage";
inline constexpr const char* kNSLastPageKey = "NSLastPage";
inline constexpr const char* kNSPrinterNameKey = "NSPrinterName";
inline constexpr const char* kNSJobDispositionKey = "NSJobDisposition";
inline constexpr const char* kNSPrintJobSavingURLKey = "NSPrintJobSavingURL";
inline constexpr const char* kNSPrintSpoolJob = "NSPrintSpoolJob";
inline constexpr const char* kNSPrintSaveJob = "NSPrintSaveJob";

// AppKit's pagination modes.
enum NSPrintingPaginationMode : int32_t { NSAutoPagination = 0, NSFitPagination = 1, NSClipPagination = 2 };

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

  // The process's shared print info (not retained for the caller), made on
  // first use: the default printer's paper, else Letter in a locale of US
  // measures and A4 elsewhere; portrait, centring off.
  static NSPrintInfo* shared();
  // Makes another print info the shared one (retained; the previous one is
  // released). Nil changes nothing.
  static void setShared(NSPrintInfo* info);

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

  // The margins, as AppKit keeps them: 32-bit floats.
  float margin(const char* key) const;
  void setMargin(const char* key, float value);
  int32_t pagination(const char* key) const;
  void setPagination(const char* key, int32_t mode);
  float scalingFactor() const;
  void setScalingFactor(float factor);
  // The integer under a key; `absent` when it is missing or no number.
  int32_t integer(const char* key, int32_t absent) const;
  // The print settings' page selection: all pages (true when the key is
  // absent, as AppKit's default is), else firstPage…lastPage.
  bool printsAllPages() const { return integer(kNSPrintAllPagesKey, 1) == 1; }
  // Qt's name of the paper ("" without a paper).
  std::string localizedPaperName() const;
  // The printer's name under "NSPrinterName", "" when none is chosen.
  std::string printerName() const;
  void setPrinterName(const std::string& name);
  // "NSPrintSpoolJob" unless "NSJobDisposition" holds a string.
  std::string jobDisposition() const;
  // Stores the disposition; "NSPrintSaveJob" also marks the save job as
  // asked for in this process.
  void setJobDisposition(const std::string& disposition);
  // The path a save job writes to: set through setJobDisposition: in this
  // process, "NSPrintSaveJob" under "NSJobDisposition" and a file URL under
  // "NSPrintJobSavingURL"; "" otherwise (the job spools to a printer).
  std::string honouredSavePath() const;
  // Print settings of the printing system (a mutable dictionary, not saved).
  corefoundation::CFMutableDictionaryRef printSettings();
  // The two-sided setting the print panel last chose, kept among the print
  // settings under "sides" in the printing system's words ("one-sided",
  // "two-sided-long-edge", "two-sided-short-edge"); Off when none is.
  TwoSided twoSided();
  void setTwoSided(TwoSided setting);

 private:
  bool flag(const char* key) const;
  void setFlag(const char* key, bool on);
  NSSize32 portraitPaper() const;

  corefoundation::CFMutableDictionaryRef attributes_;
  corefoundation::CFMutableDictionaryRef printSettings_ = nullptr;
  bool saveJobAsked_ = false;
};

// The attributes as a card saves them: a copy without the job disposition
// and the saving URL (owned by the caller).
corefoundation::CFMutableDictionaryRef printInfoAttributesForArchiving(corefoundation::CFDictionaryRef attributes);

// Registers "NSPrintInfo" once; later calls do nothing.
void registerPrintInfoClass();

}  // namespace native
