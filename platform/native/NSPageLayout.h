#pragma once
// AppKit's page setup panel over Qt's page setup dialog (QPageSetupDialog).
//
// -runModal and -runModalWithPrintInfo: run the dialog application-modally
// (exec) on the shared or the given print info; accepting takes the
// dialog's paper, orientation and margins into the print info in place and
// answers 1, rejecting changes nothing and answers 0.
// -beginSheetWithPrintInfo:modalForWindow:delegate:didEndSelector:contextInfo:
// opens the dialog window-modally on the window (open) and returns at once;
// accepting changes the print info as above, and the end is reported to
// nobody. -addAccessoryController: records the controller (retained),
// shown nowhere: Qt's dialog has no accessory pane. +pageLayout answers a
// new panel.
#include <functional>
#include <vector>

#include "platform/runtime/Registry.h"

class QWidget;

namespace native {

class NSPrintInfo;

class NSPageLayout : public Object {
 public:
  NSPageLayout();
  ~NSPageLayout() override;
  static ClassRecord& classRecord();

  // Runs the dialog modally on the print info: true when accepted.
  bool runModal(NSPrintInfo* info);
  // Opens the dialog on the window's widget and returns.
  void beginSheet(NSPrintInfo* info, QWidget* window);
  void addAccessoryController(Object* controller);
  const std::vector<Object*>& accessoryControllers() const { return accessories_; }

 private:
  std::vector<Object*> accessories_;  // retained
};

// Runs the page layout panel modally on a print info, which a confirmed
// panel edits in place, and answers whether it was confirmed. The default
// is Qt's page setup dialog (runModal above).
using PageLayoutRunner = std::function<bool(NSPrintInfo* info)>;
// Replaces the modal panel and answers the one it replaces (empty for the
// default); empty puts the default back.
PageLayoutRunner setPageLayoutRunner(PageLayoutRunner runner);

// Registers "NSPageLayout" once; later calls do nothing.
void registerPageLayoutClass();

}  // namespace native
