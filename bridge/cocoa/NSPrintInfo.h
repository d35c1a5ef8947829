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
// widened exactly from AppKit's single precision.
#include <cstdint>
#include <memory>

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

  // Constructor (object, retain), destructor: those of CocoaObject.
  using CocoaObject::CocoaObject;

  // The application's shared print info in a new wrapper (retained), nil
  // when AppKit gives none. Every call wraps the one shared object again.
  static NSPrintInfoPtr sharedPrintInfo();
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

  std::string className() const override { return "NSPrintInfo"; }
};
