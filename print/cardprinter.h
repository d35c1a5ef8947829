#pragma once
// The print view: the canvas whose native view the print operation prints
// and the PDF export renders. It answers the print system's three questions
// of the printed view ("knowsPageRange:", "rectForPage:", "printJobTitle")
// and its Paint is the card imposition: for the sheet side being printed it
// places the card's pages on the print area (cardImposition), draws them
// through the page drawing, or only their outlines in diagnostic mode, and
// adds the dashed fold or crop marks.
//
// Paint draws only into a print run's graphics context: on the screen, or
// with no print operation running, it draws nothing. Each sheet side first
// empties the drawing-problem collector, then takes the running operation's
// print info as the card setup's (recomputing its geometry and the card's
// page size, which stay so afterwards, previews and cancelled runs
// included).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/Mervane2015Geometry.h"
#include "bridge/cocoa/NSPrintInfo.h"
#include "model/cardDocument.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/runtime/Registry.h"
#include "print/cardImposition.h"

class NSPrintOperation;

class cardprinter : public framework::ui::Canvas {
 public:
  // The choice of sheet sides; the value is the index of the side chosen
  // in the print options.
  enum printSides : int32_t {
    // Both sides of the sheet.
    bothSides = 0,
    // The outside of the sheet (job page 1).
    frontOnly = 1,
    // The inside of the sheet (job page 2).
    backOnly = 2,
  };

  // What the print view asks of the main window, which fills it: the open
  // card's file (nil when no card is open or it has none yet) and the
  // window's title.
  struct windowAccess {
    std::function<framework::FolderItemPtr()> documentFile;
    std::function<std::string()> windowTitle;
  };

  // The page range and collation a print of the chosen sides gives the
  // print info: both sides print all pages from 1 to 2 with duplexing,
  // else not all, 1 to 1; the front not all, 1 to 1; the back not all, 2
  // to 2. Collation follows duplexing in every case. Another side leaves
  // the range as it was. A nil print info raises NilObjectException.
  static void applyPrintSides(const NSPrintInfoPtr& printInfo, int32_t whichSide, bool duplexing);
  // The PDF export's range: all pages, from 1 to 2 for a double-sided card,
  // else 1 to 1. A nil print info raises NilObjectException.
  static void applyExportRange(const NSPrintInfoPtr& printInfo, bool doubleSided);

  explicit cardprinter(QWidget* parent = nullptr);
  ~cardprinter() override;

  // The card to print; set before each print run or export.
  std::shared_ptr<pageLayout::cardDocument> card;
  // Outlines instead of pages (the print panel's test page).
  bool diagnosticMode = false;
  windowAccess mainWindow;

  // Location 1 and length 2 for a double-sided card, else 1; true.
  virtual bool knowsPageRange(Mervane2015::NSRange& range);
  // The card file's name without its extension, else the window's title.
  virtual std::string printJobTitle();
  // (0, 0, print size) while a print operation runs, else all zero; the
  // page number is not used.
  virtual Mervane2015::TQRect64 rectForPage(int32_t page);

  // The native entry points of the three questions: the receiver is the
  // native view. A view without a live print view gets the neutral
  // answers: false with the range untouched, the zero rectangle, nil.
  static native::Value fwKnowsPageRange(const native::Value& receiver, native::SEL selector,
                                        const native::Arguments& args);
  static native::Value fwRectForPage32(const native::Value& receiver, native::SEL selector,
                                       const native::Arguments& args);
  static native::Value fwPrintJobTitle(const native::Value& receiver, native::SEL selector,
                                       const native::Arguments& args);

 protected:
  // Registers the three questions on the native view's class.
  void Open() override;
  // The imposition of the current sheet side; the arguments are not used.
  void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>& areas) override;

 private:
  // Records this view for the three questions and installs them on its
  // native view's class (once per class).
  void registerQuestions();
  void paintSheet(NSPrintOperation& operation, coregraphics::CGContextRef cg);
};
