#pragma once
// The program's wrapper of one AppKit print info: the paper a card is
// printed on, its imageable area, orientation and centring. The wrapper
// keeps nothing but the native object: every read asks the print info
// again and every write goes straight to it. Classes and selectors are
// looked up by name at each call, and a native exception raised by a
// message reaches the caller as framework::ObjCException, the wrapper
// unchanged. A wrapper that holds no object answers zeros, false and nil,
// and its setters change nothing.
//
// Geometry comes back in points, origin at the lower left of the paper,
// widened exactly from AppKit's single precision (printableBounds alone
// measures y from the top of the paper). Margins and the scaling factor
// are single precision in AppKit: a value written reads back as the
// nearest 32-bit float. The page range and collation are integers 0 or 1
// under the dictionary keys "NSMustCollate", "NSPrintAllPages",
// "NSFirstPage" and "NSLastPage"; an absent key reads 0.
#include <cstdint>
#include <memory>
#include <string>

#include "bridge/cocoa/NSPrinter.h"

#include "bridge/cocoa/CocoaObject.h"
#include "bridge/cocoa/Mervane2015Geometry.h"
#include "platform/runtime/Object.h"

class NSPrintInfo;
using NSPrintInfoPtr = std::shared_ptr<NSPrintInfo>;

class NSPrintInfo : public CocoaObject {
 public:
  // AppKit's paper orientations, passed unchanged.
  enum NSPrintingOrientation : int32_t {
    NSPortraitOrientation = 0,
    NSLandscapeOrientation = 1,
  };
  // AppKit's pagination modes, passed unchanged.
  enum NSPrintingPaginationMode : int32_t {
    NSAutoPagination = 0,
    NSFitPagination = 1,
    NSClipPagination = 2,
  };

  // Constructor (object, retain), destructor: those of CocoaObject.
  using CocoaObject::CocoaObject;

  // The application's shared print info in a new wrapper (retained), nil
  // when AppKit gives none. Every call wraps the one shared object again.
  static NSPrintInfoPtr sharedPrintInfo();
  // Makes the print info the application's shared one. Nil raises
  // NilObjectException, the shared print info unchanged.
  static void sharedPrintInfo(const NSPrintInfoPtr& info);
  // A new print info made by alloc and initWithDictionary: with the
  // dictionary unchanged, in a wrapper that takes over its one reference;
  // nil when AppKit refuses the dictionary.
  static NSPrintInfoPtr initWithDictionary(native::Object* dictionary);

  // The print info's mutable attribute dictionary (not copied, not
  // retained: it lives as long as the print info).
  native::Object* dictionary() const;
  Mervane2015::TQRect64 imageablePageBounds() const;
  Mervane2015::TQSize64 paperSize() const;
  NSPrintingOrientation orientation() const;
  // The orientation is exactly 1 (landscape).
  bool landscape() const;
  bool horizontallyCentered() const;
  void horizontallyCentered(bool centered);
  bool verticallyCentered() const;
  void verticallyCentered(bool centered);

  double bottomMargin() const;
  void bottomMargin(double value);
  double leftMargin() const;
  void leftMargin(double value);
  double rightMargin() const;
  void rightMargin(double value);
  double topMargin() const;
  void topMargin(double value);
  void orientation(NSPrintingOrientation orientation);
  // The paper's name in the printing system's words; "" when AppKit gives
  // no text.
  std::string localizedPaperName() const;
  NSPrintingPaginationMode verticalPagination() const;
  void verticalPagination(NSPrintingPaginationMode mode);
  NSPrintingPaginationMode horizontalPagination() const;
  void horizontalPagination(NSPrintingPaginationMode mode);
  double scalingFactor() const;
  void scalingFactor(double factor);
  // The printer the print info names, in a new wrapper; nil when the
  // printing system knows none.
  NSPrinterPtr printer() const;
  // The imageable bounds with y measured from the top of the paper.
  Mervane2015::TQRect64 printableBounds() const;
  // The printing system's settings (not retained).
  native::Object* printSettings() const;
  bool mustCollate() const;
  void mustCollate(bool collate);
  bool printAllPages() const;
  void printAllPages(bool all);
  int32_t firstPage() const;
  void firstPage(int32_t page);
  int32_t lastPage() const;
  void lastPage(int32_t page);
  // "NSPrintSpoolJob" or "NSPrintSaveJob"; "" when AppKit gives no text.
  std::string jobDisposition() const;
  void jobDisposition(const std::string& disposition);
  // The imageable area is at least as wide and as high as the paper.
  bool borderless() const;

  std::string className() const override { return "NSPrintInfo"; }

 private:
  double floatProperty(const char* getter) const;
  void floatProperty(const char* setter, double value);
  int32_t dictionaryInteger(const char* key) const;
  void dictionaryInteger(const char* key, int32_t value);
};
