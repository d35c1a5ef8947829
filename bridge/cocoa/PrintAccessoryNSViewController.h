#pragma once
// The program's pane in the print panel: the holder of one instance of the
// run-time class "PrintAccessoryNSViewControllerOSDelegate" (a subclass of
// AppKit's view controller, made once per process), which carries a view
// and the pane's title, tells the print panel that its value
// "updatePreview" affects the preview, and answers that value.
//
// The instance's three methods reach the holder through a shared map from
// the instance's address to a weak reference to the holder; the map keeps
// its entries for the life of the process, so a message to an instance
// whose holder has ended finds no holder and answers nil or false,
// changing nothing. Native exceptions reach the caller as
// framework::ObjCException.
#include <memory>
#include <string>

#include "bridge/cocoa/CocoaObject.h"

class PrintAccessoryNSViewController;
using PrintAccessoryNSViewControllerPtr = std::shared_ptr<PrintAccessoryNSViewController>;

class PrintAccessoryNSViewController : public CocoaObject {
 public:
  // The construction: makes the native instance (taking over the
  // reference its "alloc" gave), enters it in the map, moves the view's
  // frame to the origin keeping its whole-number size, makes it the
  // instance's view, sets the title unless it is empty and makes the set
  // of key paths. A construction that fails after the map entry was made
  // leaves that entry.
  static PrintAccessoryNSViewControllerPtr constructor(native::Object* view, const std::string& title);

  // Takes over the instance's one reference (use `constructor`).
  explicit PrintAccessoryNSViewController(native::Object* instance);
  ~PrintAccessoryNSViewController() override;
  std::string className() const override { return "PrintAccessoryNSViewController"; }

  // Flips "updatePreview" through the instance's native setter, so that a
  // print panel observing it redraws its preview: true, false, true, ...
  void updatePrintPreview();

  // The native set of the key paths that affect the preview (the one string
  // "updatePreview"); nil until the construction has made it.
  std::shared_ptr<CocoaObject> keyPaths;
  // The current value of the native property "updatePreview". Writing it
  // here tells no print panel.
  bool updatePreviewValue = false;
};
