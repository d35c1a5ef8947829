#pragma once
// AppKit's print operation: prints a view through Qt's printing (QPrinter,
// full page) or writes it as PDF (QPdfWriter).
//
// A run asks the view, through the registry, "knowsPageRange:" (a pointer
// to two unsigned 32-bit fields, location then length; a view that does
// not answer true prints one page) and takes that range cut to the print
// info's firstPage…lastPage unless it prints all pages. It opens the device
// under one painter for the whole job. For each page it makes a Core
// Graphics context on that painter, an NSGraphicsContext on it (current,
// not drawing to the screen), places the page rectangle the view answers
// to "rectForPage:" (its bounds when it does not answer) and sends
// "drawRect:" with it; the page's contexts end before the next page, so
// no clip or transform crosses pages.
//
// Placing a page: a PDF page is the page rectangle itself. On paper, along
// an axis the print info centres, the page rectangle is centred on the
// paper; otherwise it sits at the imageable area's left or top edge. Clip
// pagination never scales: the paper's edge clips what falls outside.
//
// Where the output goes: a PDF operation writes its file, a job the print
// panel sends to a file ("Print to File") the file named there, with the
// panel's two-sided choice as the PDF's print preference, a save job
// (NSPrintInfo::honouredSavePath) its URL's file, each through a temporary
// file beside the target renamed over it at the end; a failed run, or one
// whose page selection is empty, answers false and leaves the old file.
// Every other job goes to the print info's printer (or the one chosen in
// the print panel); a device that does not open or fails gives false.
//
// An error raised while a page draws ends the run as failed (painter
// ended, temporary file removed, completion false) and then passes on.
// An operation runs once: a second run raises
// NSInternalInconsistencyException.
//
// Messages: +currentOperation, +printOperationWithView:,
// +printOperationWithView:printInfo:,
// +PDFOperationWithView:insideRect:toPath:printInfo:, -runOperation,
// -runOperationModalForWindow:delegate:didRunSelector:contextInfo:,
// -printInfo, -setPrintInfo:, -showsPrintPanel, -setShowsPrintPanel:,
// -showsProgressPanel, -setShowsProgressPanel:, -jobTitle, -setJobTitle:,
// -currentPage, -pageRange, -context, -preferredRenderingQuality, -view,
// -printPanel, -setPrintPanel:.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace native {

class NSGraphicsContext;
class NSPrintInfo;
class NSPrintPanel;

// The 32-bit Cocoa range.
struct NSRange32 {
  uint32_t location = 0;
  uint32_t length = 0;
};
inline constexpr const char* kNSRangeType = "NSRange";

class NSPrintOperation : public Object {
 public:
  enum class Kind { Print, PDF };
  // AppKit's rendering qualities.
  enum RenderingQuality : int32_t { NSPrintRenderingQualityBest = 0, NSPrintRenderingQualityResponsive = 1 };

  // Retains the view and the print info.
  NSPrintOperation(Object* view, NSPrintInfo* info, Kind kind);
  ~NSPrintOperation() override;
  static ClassRecord& classRecord();

  // The operation whose pages are being drawn now (not retained), nil
  // outside a run's page loop.
  static NSPrintOperation* current();

  // A PDF operation's rectangle of the view (its page size) and file.
  void setPDFTarget(NSRect32 rect, std::string path);
  Object* view() const { return view_; }
  NSPrintInfo* printInfo() const { return printInfo_; }
  void setPrintInfo(NSPrintInfo* info);
  // Called while the print panel is open: once as it opens and again
  // whenever its destination changes between a printer and a file, with
  // whether it is a file, before the panel shows the job's pages again, so
  // that the view's owner can fit the job's pages to where they go.
  std::function<void(bool toFile)> destinationChanged;
  bool showsPrintPanel = true;
  bool showsProgressPanel = true;
  std::string jobTitle;
  // The page being drawn; 0 outside the page loop.
  int32_t currentPage() const { return currentPage_; }
  // The page's graphics context; nil outside the page loop.
  NSGraphicsContext* context() const { return context_; }
  int32_t preferredRenderingQuality() const { return quality_; }
  // The view's range as the run found it; (0, 0) before.
  NSRange32 pageRange() const { return pageRange_; }

  // Runs the job now; true when every selected page was printed.
  bool runOperation();
  // Runs the job for the window and returns at once: through the print
  // panel when it shows one (accepting runs the job on the printer chosen
  // there, rejecting completes false), else on the next turn of the event
  // loop. The end sends `didRun` to the delegate (both retained until then)
  // with this operation, the success flag and the context pointer.
  void runModalForWindow(QWidget* window, Object* delegate, SEL didRun, void* contextInfo);

  // For a print panel's preview: draws one page of the view, placed on the
  // paper as a print places it, through an active painter on a device whose
  // logical size is the paper in points times `scale` (an image of the
  // paper's size in points with a device pixel ratio for the screen, or one
  // `scale` times that size to show the paper smaller). The operation is
  // current meanwhile and prefers responsive rendering.
  void drawPreviewPage(int32_t page, QPainter* painter, double scale = 1);

  // The title the job carries: jobTitle, else the view's printJobTitle.
  std::string effectiveJobTitle() const;

  // The pages a run prints: the view's range cut to the print info's
  // firstPage…lastPage unless it prints all pages.
  struct PageSelection {
    int32_t first = 1;
    int32_t last = 0;
    bool empty() const { return first > last; }
  };
  PageSelection selectedPages();

  // The panel a run on a window shows, made on first use (not retained for
  // the caller).
  NSPrintPanel* printPanel();
  // Nil changes nothing.
  void setPrintPanel(NSPrintPanel* panel);

 private:
  using Selection = PageSelection;
  void startOnce(const char* selector);
  bool execute(QPrinter* chosen);
  Selection selectPages();
  bool printPages(QPainter& painter, QPagedPaintDevice& device, const Selection& pages);
  NSRect32 rectForPage(int32_t page) const;
  // Where the page rectangle's origin goes in the device's y-up points.
  NSPoint32 placement(NSRect32 page) const;
  // `scale` maps the page's points onto the device's logical units.
  void drawPage(QPainter& painter, int32_t page, double scale = 1);
  void complete(Object* delegate, SEL didRun, void* contextInfo, bool success);

  Object* view_;
  NSPrintInfo* printInfo_;
  Kind kind_;
  NSRect32 pdfRect_;
  std::string pdfPath_;
  bool started_ = false;
  int32_t currentPage_ = 0;
  NSGraphicsContext* context_ = nullptr;
  int32_t quality_ = NSPrintRenderingQualityBest;
  NSRange32 pageRange_;
  NSPrintPanel* panel_ = nullptr;  // retained
};

// Shows the print panel of a run on a window and, once the user has
// decided, calls done(accepted, the printer chosen). The default is the
// operation's own print panel (NSPrintPanel), window-modal on the window.
using PrintPanelDone = std::function<void(bool accepted, QPrinter* printer)>;
using PrintPanelRunner = std::function<void(NSPrintOperation* operation, QWidget* window, PrintPanelDone done)>;
// Replaces the print panel and answers the one it replaces (empty for the
// default); empty puts the default back.
PrintPanelRunner setPrintPanelRunner(PrintPanelRunner runner);

// Registers "NSPrintOperation" once; later calls do nothing.
void registerPrintOperationClass();

}  // namespace native
