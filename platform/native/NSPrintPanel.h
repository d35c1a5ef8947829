#pragma once
// AppKit's print panel, the dialog a print operation run on a window shows
// before it prints: window-modal on that window, it offers the printer
// (the printers of NSPrinter's source, then "Print to File": a PDF file
// named in the panel, chosen when there is no printer) and its two-sided
// setting (off, long edge or short edge, as the printer supports them;
// all three for the file), the number of
// copies, and, as the options ask, the page range, paper size,
// orientation and scaling, a live preview of the job's pages with a page
// switch, and one pane per accessory controller under the controller's
// title. Cancel (or Escape) rejects the panel; the default button, titled
// `defaultButtonTitle`, accepts it.
//
// The preview is drawn by the operation's own page drawing at responsive
// quality (NSPrintOperation::drawPreviewPage), once when the panel opens
// and once more, on the next turn of the event loop, after any number of
// changes reported together: a change of the page shown, a choice in the
// panel that moves the pages, or a key path of an accessory controller
// ("keyPathsForValuesAffectingPreview") that changed (key-value
// observing), after which the panel reads the controller's "updatePreview".
//
// An accessory's view moves into its pane while the panel is open and goes
// back to the view it came from when the panel closes, hidden, so that it
// never shows there.
//
// Messages: -addAccessoryController:, -accessoryControllers, -options,
// -setOptions:, -defaultButtonTitle, -setDefaultButtonTitle:,
// -observeValueForKeyPath:ofObject:change:context:.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Registry.h"

class QDialog;
class QPrinter;
class QWidget;

namespace native {

class NSPrintOperation;

class NSPrintPanel : public Object {
 public:
  // AppKit's print panel options.
  enum Options : int32_t {
    NSPrintPanelShowsCopies = 1,
    NSPrintPanelShowsPageRange = 2,
    NSPrintPanelShowsPaperSize = 4,
    NSPrintPanelShowsOrientation = 8,
    NSPrintPanelShowsScaling = 16,
    NSPrintPanelShowsPreview = 1 << 17,
  };

  NSPrintPanel();
  ~NSPrintPanel() override;
  static ClassRecord& classRecord();

  int32_t options = NSPrintPanelShowsCopies | NSPrintPanelShowsPageRange | NSPrintPanelShowsPreview;
  std::string defaultButtonTitle = "Print";

  // Retains the controller and observes the key paths it names as
  // affecting the preview. Nil adds nothing.
  void addAccessoryController(Object* controller);
  const std::vector<Object*>& accessoryControllers() const { return controllers_; }

  // Shows the panel for the operation on the window and returns at once.
  // `done` runs once the user has decided, after the panel has closed, with
  // whether the panel was accepted and the printer chosen in it (copies and
  // two-sided setting included; printing to the file named in the panel
  // when that is the destination; nil when rejected). Accepting also takes
  // the printer, the page range, the paper, the orientation and the
  // scaling shown in the panel into the operation's print info.
  using Done = std::function<void(bool accepted, QPrinter* printer)>;
  void run(NSPrintOperation* operation, QWidget* window, Done done);

  // The panel's dialog while it is open; nil otherwise.
  QDialog* dialog() const;

  // A key path of an accessory controller has changed.
  void accessoryChanged(Object* controller);

 private:
  void observe(Object* controller);

  std::vector<Object*> controllers_;  // retained
  // The key paths observed on each controller, removed when the panel goes.
  std::vector<std::pair<Object*, std::string>> observed_;
  QPointer<QDialog> dialog_;
};

// Registers "NSPrintPanel" (and "NSViewController") once; later calls do
// nothing.
void registerPrintPanelClass();

}  // namespace native
