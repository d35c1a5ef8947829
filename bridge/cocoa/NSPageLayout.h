#pragma once
// The program's handle on AppKit's page setup panel for a print info,
// shown application-modally or as a sheet on a window. A confirmed panel
// changes the print info in place. Native exceptions reach the caller as
// framework::ObjCException.
#include <memory>

#include "bridge/cocoa/CocoaObject.h"
#include "bridge/cocoa/NSPrintInfo.h"

namespace framework::ui {
class Window;
}

class NSPageLayout;
using NSPageLayoutPtr = std::shared_ptr<NSPageLayout>;

class NSPageLayout : public CocoaObject {
 public:
  using CocoaObject::CocoaObject;

  // Always a new wrapper (holding nil when AppKit answers none).
  static NSPageLayoutPtr pageLayout();

  // On the shared print info; true only when AppKit answers 1 (confirmed).
  bool runModal();
  void addAccessoryController(native::Object* controller);
  // A nil print info raises NilObjectException before any panel shows.
  bool runModalWithPrintInfo(const NSPrintInfoPtr& printInfo);
  // Returns while the sheet is up; its end is not reported. A nil print
  // info or window raises NilObjectException.
  void beginSheetWithPrintInfo(const NSPrintInfoPtr& printInfo, framework::ui::Window* window);

  std::string className() const override { return "NSPageLayout"; }
};
