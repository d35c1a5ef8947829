#pragma once
// The program's handle on a print operation's print panel (from
// NSPrintOperation::printPanel, a new wrapper at each request): its
// accessory controllers, its options bit mask and the title of its
// default button. Each property goes to AppKit at every access; a native
// exception reaches the caller as framework::ObjCException.
#include <cstdint>
#include <memory>
#include <string>

#include "bridge/cocoa/CocoaObject.h"
#include "bridge/cocoa/PrintAccessoryNSViewController.h"

class NSPrintPanel;
using NSPrintPanelPtr = std::shared_ptr<NSPrintPanel>;

class NSPrintPanel : public CocoaObject {
 public:
  // AppKit's print panel options.
  enum : int32_t {
    NSPrintPanelShowsCopies = 1,
    NSPrintPanelShowsPageRange = 2,
    NSPrintPanelShowsPaperSize = 4,
    NSPrintPanelShowsOrientation = 8,
    NSPrintPanelShowsScaling = 16,
    NSPrintPanelShowsPreview = 131072,
  };

  NSPrintPanel(native::Object* id, bool retain);
  std::string className() const override { return "NSPrintPanel"; }

  // A nil controller raises NilObjectException before any message.
  void addAccessoryController(const PrintAccessoryNSViewControllerPtr& controller);
  int32_t options() const;
  void options(int32_t options);
  std::string defaultButtonTitle() const;
  void defaultButtonTitle(const std::string& title);
};
