/*
 * Runs a job that draws a view page by page, to a printer or into a PDF, and reports whether it
 * succeeded. runOperation() and runModalForWindow() both pass startOnce() and reach execute(),
 * which selects the pages, opens a device and has printPages() call drawPage(). The modal form may
 * ask a print panel first, and tells a delegate the result. File output goes to a temporary
 * sibling that replaces the target as the last step, so a failed drawing leaves the old file in
 * place. While pages are drawn, the operation sits in a process-wide slot that +currentOperation
 * reads.
 */
#include "platform/native/NSPrintOperation.h"

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/coregraphics/CGContext.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/UnhandledException.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSGraphicsContext.h"
#include "platform/native/NSPrintInfo.h"
#include "platform/native/NSPrintPanel.h"
#include "platform/native/NSWindow.h"
#include "platform/native/PdfTwoSidedPreference.h"
#include "platform/native/PrintInfoPaper.h"

namespace native {

using namespace corefoundation;

namespace {

// Answers a reference so that CurrentOperation can swap the pointer in place. The slot holds no
// reference count: whoever runs the operation must keep it alive.
NSPrintOperation*& currentSlot() {
  static NSPrintOperation* current = nullptr;
  return current;
}

// Makes the operation current for the length of a scope.
class CurrentOperation {
 public:
  // Keeps the outer operation, so jobs can nest: when a page of A runs operation B while drawing,
  // the slot goes from A to B and back to A.
  explicit CurrentOperation(NSPrintOperation* operation) : previous_(std::exchange(currentSlot(), operation)) {}
  ~CurrentOperation() { currentSlot() = previous_; }
  // A copy would put the previous operation back a second time, possibly while another job is
  // current.
  CurrentOperation(const CurrentOperation&) = delete;
  CurrentOperation& operator=(const CurrentOperation&) = delete;

 private:
  NSPrintOperation* previous_;
};

void log(const std::string& line) { framework::SystemLog::log("NSPrintOperation." + line); }

void removeTemporary(const std::string& temporary) {
  // An empty name means the job spools to a printer and has no file to remove.
  if (temporary.empty()) return;
  ::unlink(temporary.c_str());
  framework::letGoOfTemporary(temporary);
}

// The printing system's printer for a job: the one chosen in the print
// panel, else the print info's, else the default; full page, on the print
// info's paper.
void configurePrinter(QPrinter& printer, const NSPrintInfo& info) {
  const std::string name = info.printerName();
  // With no name the printer keeps the one it has; a name in the print info replaces it, also on a
  // printer handed over by the panel.
  if (!name.empty()) printer.setPrinterName(QString::fromStdString(name));
  // Full page puts the painter's origin at the corner of the paper, not of the printable area.
  // placement() adds the imageable offset itself, so without this the margins would count twice.
  printer.setFullPage(true);
  printer.setPageLayout(pageLayoutOf(info, QMarginsF()));
}

// ----------------------------------------------------------- print panel

PrintPanelRunner& panelRunner() {
  // An empty runner means that the operation's own NSPrintPanel asks the user.
  static PrintPanelRunner runner;
  return runner;
}

// ------------------------------------------------------- progress panel

class ProgressPanel {
 public:
  ProgressPanel(bool shown, const std::string& title, int pages) {
    // A QProgressDialog is a widget and needs a QApplication. Under a plain QCoreApplication, or
    // none, dialog_ stays null and the job runs without a panel.
    if (!shown || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    dialog_ = std::make_unique<QProgressDialog>(QString::fromStdString(title), QObject::tr("Cancel"), 0, pages);
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setValue(0);
  }
  void pageDone(int done) {
    if (dialog_) dialog_->setValue(done);
  }
  // False without a dialog, so a job with a hidden panel runs to its last page.
  bool cancelled() const { return dialog_ && dialog_->wasCanceled(); }

 private:
  std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace

// Answers the runner it replaces, so that a caller can put it back later.
PrintPanelRunner setPrintPanelRunner(PrintPanelRunner runner) {
  return std::exchange(panelRunner(), std::move(runner));
}

// Holds a reference to the view and to the print info until the destructor. Either may be null:
// execute() refuses to run without a view, and a missing print info leaves the device's own page
// setup.
NSPrintOperation::NSPrintOperation(Object* view, NSPrintInfo* info, Kind kind)
    : Object(&classRecord()), view_(view), printInfo_(info), kind_(kind) {
  if (view_) view_->retain();
  if (printInfo_) printInfo_->retain();
  if (kind_ == Kind::PDF) showsPrintPanel = showsProgressPanel = false;
}

NSPrintOperation::~NSPrintOperation() {
  if (view_) view_->release();
  if (printInfo_) printInfo_->release();
  if (panel_) panel_->release();
}

// Makes the panel on first use and keeps it, so settings put on it before the run are still there
// when it is shown. The caller gets no reference of its own.
NSPrintPanel* NSPrintOperation::printPanel() {
  if (!panel_) panel_ = new NSPrintPanel();
  return panel_;
}

void NSPrintOperation::setPrintPanel(NSPrintPanel* panel) {
  if (!panel || panel == panel_) return;
  // Retained before the old panel is released, in case the old one holds the last other reference
  // to the new one.
  panel->retain();
  if (panel_) panel_->release();
  panel_ = panel;
}

// Asks the view again on each call, which also refreshes pageRange_.
NSPrintOperation::PageSelection NSPrintOperation::selectedPages() { return selectPages(); }

ClassRecord& NSPrintOperation::classRecord() {
  static ClassRecord record{"NSPrintOperation"};
  return record;
}

NSPrintOperation* NSPrintOperation::current() { return currentSlot(); }

void NSPrintOperation::setPDFTarget(NSRect32 rect, std::string path) {
  // execute() takes the width and height as the size of the PDF's pages in points; where the
  // drawing starts comes from rectForPage().
  pdfRect_ = rect;
  pdfPath_ = std::move(path);
}

void NSPrintOperation::setPrintInfo(NSPrintInfo* info) {
  // Nil is ignored, so an operation that has a print info cannot lose it.
  if (!info || info == printInfo_) return;
  info->retain();
  if (printInfo_) printInfo_->release();
  printInfo_ = info;
}

// An explicit title wins, then the view's printJobTitle if it answers that message, else the title
// is empty.
std::string NSPrintOperation::effectiveJobTitle() const {
  if (!jobTitle.empty()) return jobTitle;
  SEL selector = selectorNamed("printJobTitle");
  if (!view_ || !respondsToSelector(view_, selector)) return "";
  return stringText(sendMessage(view_, selector).object());
}

void NSPrintOperation::startOnce(const char* selector) {
  if (started_)
    raiseNativeException(kNSInternalInconsistencyException,
                         std::string("-[NSPrintOperation ") + selector + "]: an operation runs only once");
  // Set before the job runs, so a job that fails or raises counts as run, and starting the
  // operation again from its own drawing raises too.
  started_ = true;
}

bool NSPrintOperation::runOperation() {
  startOnce("runOperation");
  // No printer is passed, as this form asks no print panel whatever showsPrintPanel says;
  // execute() makes the device itself.
  return execute(nullptr);
}

void NSPrintOperation::runModalForWindow(QWidget* window, Object* delegate, SEL didRun, void* contextInfo) {
  startOnce("runOperationModalForWindow:delegate:didRunSelector:contextInfo:");
  // The job can run after this method has returned, when the caller's references may be gone.
  // These two references last until complete() takes them over.
  retain();
  if (delegate) delegate->retain();
  auto runJob = [this, delegate, didRun, contextInfo](bool accepted, QPrinter* printer) {
    // If execute() raises, the delegate still hears of a failure and the references are dropped.
    // It is dismissed before the ordinary complete(), because a second call would release both
    // objects twice.
    framework::ScopeExit failed([&] { complete(delegate, didRun, contextInfo, false); });
    const bool success = accepted && execute(printer);
    failed.dismiss();
    complete(delegate, didRun, contextInfo, success);
  };
  if (showsPrintPanel) {
    // The answer may arrive from Qt's event loop, which exceptions must not cross, hence the guard
    // around the job.
    auto decided = [runJob](bool accepted, QPrinter* printer) {
      framework::UnhandledException::guard([&] { runJob(accepted, printer); });
    };
    // A replacement runner takes precedence, and then printPanel() is not called and makes no
    // panel.
    if (panelRunner())
      panelRunner()(this, window, decided);
    else
      printPanel()->run(this, window, decided);
    return;
  }
  // Without a panel the job starts from the event loop, so the caller regains control before the
  // delegate is told.
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [runJob] { framework::UnhandledException::guard([&] { runJob(true, nullptr); }); });
}

void NSPrintOperation::complete(Object* delegate, SEL didRun, void* contextInfo, bool success) {
  // Declared in this order so that the delegate goes first.
  const Owned<NSPrintOperation> operation(this);
  const Owned<Object> heldDelegate(delegate);
  // Without a delegate or a selector nothing is sent, but both references are still given up on
  // return.
  if (delegate && didRun) guardedSend(delegate, selectorName(didRun), {this, success, Value::pointer(contextInfo)});
}

// Asks the view for its range and narrows it to the print info's selection. Location 1 and length
// 5 give pages 1 to 5; with "NSFirstPage" 2 and "NSLastPage" 3, pages 2 to 3 remain.
NSPrintOperation::Selection NSPrintOperation::selectPages() {
  NSRange32 range;
  SEL knows = selectorNamed("knowsPageRange:");
  const bool paginates =
      view_ && respondsToSelector(view_, knows) && sendMessage(view_, knows, {Value::pointer(&range)}).boolValue();
  // A view that does not paginate prints as one page, number 1, also if it wrote into the range
  // before answering false.
  if (!paginates) range = NSRange32{1, 1};
  // Holds the view's whole range, before the user's selection narrows it.
  pageRange_ = range;
  Selection pages;
  pages.first = int32_t(std::min<uint32_t>(range.location, INT32_MAX));
  // Added in 64 bits and capped, since views may give a huge length to mean no limit: 1 +
  // 4294967295 is capped at 2147483648, so last becomes 2147483647. Length 0 at location 1 gives
  // last 0, before first.
  pages.last = int32_t(std::min<uint64_t>(uint64_t(range.location) + range.length, uint64_t(INT32_MAX) + 1) - 1);
  if (printInfo_ && !printInfo_->printsAllPages()) {
    pages.first = std::max(pages.first, printInfo_->integer(kNSFirstPageKey, 0));
    // A missing "NSLastPage" counts as 0, which puts last before page 1, so execute() finds
    // nothing to print.
    pages.last = std::min(pages.last, printInfo_->integer(kNSLastPageKey, 0));
  }
  return pages;
}

NSRect32 NSPrintOperation::rectForPage(int32_t page) const {
  SEL selector = selectorNamed("rectForPage:");
  const bool answers = respondsToSelector(view_, selector);
  // A view without rectForPage: prints its whole bounds, whatever the page number.
  const Value answer = answers ? sendMessage(view_, selector, {Value::int64(page)}) : sendMessage(view_, "bounds");
  NSRect32 rect{};
  answer.structure().read(rect);
  return rect;
}

// Finds the page's lower left corner on the paper, in points. On 612 by 792 paper with 18 point
// margins, a 500 by 700 page goes to x 18 and y 18 + 756 - 700 = 74, its top against the top
// margin. Centred both ways it goes to 56, 46. A PDF page has no margins, so it starts at 0, 0.
NSPoint32 NSPrintOperation::placement(NSRect32 page) const {
  if (kind_ == Kind::PDF || !printInfo_) return NSPoint32{0, 0};
  const NSSize32 paper = printInfo_->paperSize();
  const NSRect32 imageable = printInfo_->imageablePageBounds();
  const float x = printInfo_->horizontallyCentered() ? (paper.width - page.width) / 2 : imageable.x;
  const float y = printInfo_->verticallyCentered() ? (paper.height - page.height) / 2
                                                   : imageable.y + imageable.height - page.height;
  return NSPoint32{x, y};
}

void NSPrintOperation::drawPage(QPainter& painter, int32_t page, double scale) {
  const NSRect32 rect = rectForPage(page);
  coregraphics::CGContextRef cg = coregraphics::CGContextCreateWithPainter(&painter);
  if (!cg) throw framework::IOException("NSPrintOperation.drawPage the device gives no context");
  auto* graphicsContext = new NSGraphicsContext(cg, false);
  coregraphics::CGContextRelease(cg);  // the graphics context holds it
  // Everything the page set up ends before the next page starts, also when
  // its drawing raises.
  struct PageScope {
    NSPrintOperation& operation;
    NSGraphicsContext* graphicsContext;
    coregraphics::CGContextRef cg;
    // Undoes the set-up in reverse. The painter is detached before the release because drawing
    // code may have retained the graphics context, which would then outlive the painter.
    ~PageScope() {
      coregraphics::CGContextRestoreGState(cg);
      NSGraphicsContext::restoreGraphicsState();
      coregraphics::CGContextDetachPainter(cg);
      graphicsContext->release();
      operation.context_ = nullptr;
      operation.currentPage_ = 0;
    }
  };
  // Saved before setCurrent(), so that the restore brings back whichever context was current
  // before this page.
  NSGraphicsContext::saveGraphicsState();
  NSGraphicsContext::setCurrent(graphicsContext);
  coregraphics::CGContextSaveGState(cg);
  // Built once both states are saved, as its destructor restores both.
  PageScope scope{*this, graphicsContext, cg};
  currentPage_ = page;
  context_ = graphicsContext;
  // Scaled before the translation, so that the offsets below stay in page points: at scale 2 an
  // offset of 18 becomes 36 on the device.
  if (scale != 1) coregraphics::CGContextScaleCTM(cg, coregraphics::CGFloat(scale), coregraphics::CGFloat(scale));
  const NSPoint32 at = placement(rect);
  // Moves the page's own origin onto its place. A page whose rect starts at y 700 and belongs at
  // 74 is shifted by -626.
  coregraphics::CGContextTranslateCTM(cg, at.x - rect.x, at.y - rect.y);
  sendMessage(view_, "drawRect:", {Structure::of(kNSRectType, rect)});
}

bool NSPrintOperation::printPages(QPainter& painter, QPagedPaintDevice& device, const Selection& pages) {
  ProgressPanel progress(showsProgressPanel, effectiveJobTitle(), pages.last - pages.first + 1);
  CurrentOperation current(this);
  for (int32_t page = pages.first; page <= pages.last; ++page) {
    // An opened device already has its first page, so new pages are asked for between pages: pages
    // 2 to 4 need two calls.
    if (page > pages.first && !device.newPage()) {
      log("printPages the device refused a new page");
      return false;
    }
    drawPage(painter, page);
    progress.pageDone(page - pages.first + 1);
    // Tested after the last page as well, so a late cancel still fails the job and execute()
    // discards the file.
    if (progress.cancelled()) return false;
  }
  return true;
}

bool NSPrintOperation::execute(QPrinter* chosen) {
  if (!view_) {
    log("execute no view to print");
    return false;
  }
  // Chosen before any file or device is opened, so an empty selection leaves nothing to undo.
  const Selection pages = selectPages();
  if (pages.empty()) {
    log("execute no page of the view is selected");
    return false;
  }
  const std::string panelFile = chosen ? chosen->outputFileName().toStdString() : "";
  // A PDF operation writes to its own path. Otherwise a file chosen in the panel comes before the
  // print info's save job, and an empty target means spooling.
  const std::string target = kind_ == Kind::PDF   ? pdfPath_
                             : !panelFile.empty() ? panelFile
                                                  : (printInfo_ ? printInfo_->honouredSavePath() : "");
  const bool toFile = kind_ == Kind::PDF || !target.empty();
  std::string temporary;
  if (toFile) {
    // Made beside the target so that it can take the target's place once it is complete.
    temporary = framework::createTemporarySibling(target);
    if (temporary.empty()) {
      log("execute unable to write beside " + target);
      return false;
    }
  }
  const std::string title = effectiveJobTitle();
  std::unique_ptr<QPagedPaintDevice> owned;
  QPrinter* printer = nullptr;
  if (kind_ == Kind::PDF) {
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(temporary));
    writer->setTitle(QString::fromStdString(title));
    // ExactMatch keeps a rect that is merely close to a standard paper at its own size.
    writer->setPageLayout(QPageLayout(
        QPageSize(QSizeF(pdfRect_.width, pdfRect_.height), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    owned = std::move(writer);
  } else {
    // The panel's printer serves a spooled job directly. A file job gets a printer of its own,
    // whose output name can be set to the temporary file.
    if (!toFile && chosen) {
      printer = chosen;
    } else {
      owned = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer = static_cast<QPrinter*>(owned.get());
    }
    if (printInfo_) configurePrinter(*printer, *printInfo_);
    if (toFile) {
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(QString::fromStdString(temporary));
    }
    printer->setDocName(QString::fromStdString(title));
  }
  // When the printer was made here, owned and printer are the same object; for a PDF operation
  // printer stays null.
  QPagedPaintDevice& device = owned ? *owned : *printer;
  QPainter painter;
  if (!painter.begin(&device)) {
    log("execute the device did not open");
    removeTemporary(temporary);
    return false;
  }
  // Covers drawing that raises. The order matters: the painter ends while its device still exists,
  // and the device closes its file before the file is removed.
  framework::ScopeExit abandon([&] {
    painter.end();
    owned.reset();
    removeTemporary(temporary);
  });
  const bool printed = printPages(painter, device, pages);
  // From here the same steps are done one by one, because their results decide whether the job
  // succeeded.
  abandon.dismiss();
  const bool ended = painter.end();
  // Read after the painter has ended but before owned.reset(), which destroys a printer made here
  // and leaves the pointer dangling.
  const bool failed = printer && printer->printerState() == QPrinter::Error;
  owned.reset();  // the file is complete once its device has gone
  if (!printed || !ended || failed) {
    log("execute the job did not complete");
    removeTemporary(temporary);
    return false;
  }
  // Applies to a file chosen in the panel, and comes before the replacement so that the target
  // appears with the preference in it. A failure here is logged and the job still succeeds.
  if (!panelFile.empty() && printInfo_ && !addTwoSidedPreference(temporary, printInfo_->twoSided()))
    log("execute the PDF carries no two-sided preference");
  if (toFile && !framework::replaceWithTemporary(temporary, target)) {
    log("execute unable to replace " + target);
    return false;
  }
  return true;
}

// Draws one page on the caller's open painter and leaves it open. It does not touch started_, so
// previews can be drawn repeatedly and before the job runs.
void NSPrintOperation::drawPreviewPage(int32_t page, QPainter* painter, double scale) {
  if (!painter || !painter->isActive()) return;
  // Puts the rendering quality back also when drawing raises, so that a later print does not run
  // at preview quality.
  struct Restore {
    int32_t& slot;
    int32_t value;
    ~Restore() { slot = value; }
  } restore{quality_, std::exchange(quality_, NSPrintRenderingQualityResponsive)};
  CurrentOperation current(this);
  drawPage(*painter, page, scale);
}

void registerPrintOperationClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  registerPrintInfoClass();
  ClassRecord* cls = registerClass(NSPrintOperation::classRecord(), "NSObject");
  addClassMethod(cls, "currentOperation", "@#:", [](ClassRecord*) -> Object* { return NSPrintOperation::current(); });
  addClassMethod(cls, "printOperationWithView:", "@#:@", [](ClassRecord*, Object* view) -> Object* {
    return autoreleased(new NSPrintOperation(view, NSPrintInfo::shared(), NSPrintOperation::Kind::Print));
  });
  addClassMethod(cls, "printOperationWithView:printInfo:", "@#:@@",
                 [](ClassRecord*, Object* view, NSPrintInfo* info) -> Object* {
                   // The shared print info is used itself, not a copy: changes made through this
                   // operation's printInfo show up in later jobs that use it.
                   NSPrintInfo* used = info ? info : NSPrintInfo::shared();
                   return autoreleased(new NSPrintOperation(view, used, NSPrintOperation::Kind::Print));
                 });
  addClassMethod(cls, "PDFOperationWithView:insideRect:toPath:printInfo:", "@#:@{NSRect=ffff}@@",
                 [](ClassRecord*, Object* view, const Value& rect, Object* path, NSPrintInfo* info) -> Object* {
                   NSPrintInfo* used = info ? info : NSPrintInfo::shared();
                   auto* operation = new NSPrintOperation(view, used, NSPrintOperation::Kind::PDF);
                   operation->setPDFTarget(geometryArgument<NSRect32>(rect, kNSRectType), stringText(path));
                   return autoreleased(operation);
                 });
  addInstanceMethod(cls, "runOperation", "c@:", [](NSPrintOperation* self) { return self->runOperation(); });
  addInstanceMethod(cls, "runOperationModalForWindow:delegate:didRunSelector:contextInfo:", "v@:@@:^v",
                    [](NSPrintOperation* self, Object* window, Object* delegate, SEL didRun, void* contextInfo) {
                      // Another kind of object, or nil, gives a null widget, and the panel then
                      // runs without a parent window.
                      auto* nativeWindow = dynamic_cast<NSWindow*>(window);
                      self->runModalForWindow(nativeWindow ? nativeWindow->widget() : nullptr, delegate, didRun,
                                              contextInfo);
                    });
  addInstanceMethod(cls, "printInfo", "@@:", [](NSPrintOperation* self) -> Object* { return self->printInfo(); });
  addInstanceMethod(cls, "setPrintInfo:", "v@:@",
                    [](NSPrintOperation* self, NSPrintInfo* info) { self->setPrintInfo(info); });
  addInstanceMethod(cls, "showsPrintPanel", "c@:", [](NSPrintOperation* self) { return self->showsPrintPanel; });
  addInstanceMethod(cls, "setShowsPrintPanel:", "v@:c",
                    [](NSPrintOperation* self, bool shows) { self->showsPrintPanel = shows; });
  addInstanceMethod(cls, "showsProgressPanel", "c@:", [](NSPrintOperation* self) { return self->showsProgressPanel; });
  addInstanceMethod(cls, "setShowsProgressPanel:", "v@:c",
                    [](NSPrintOperation* self, bool shows) { self->showsProgressPanel = shows; });
  addInstanceMethod(cls, "jobTitle", "@@:", [](NSPrintOperation* self) { return makeString(self->jobTitle); });
  // Takes the raw message because stringArgument needs the selector; the receiver arrives
  // unchecked and is tested here.
  addInstanceMethod(cls, "setJobTitle:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    auto* operation = self.objectAs<NSPrintOperation>();
    if (!operation) detail::raiseWrongReceiver(cmd, self);
    operation->jobTitle = stringArgument(args.empty() ? Value() : args[0], cmd);
    return Value();
  });
  addInstanceMethod(cls, "currentPage", "i@:", [](NSPrintOperation* self) { return self->currentPage(); });
  addInstanceMethod(cls, "pageRange", "{NSRange=II}@:", [](NSPrintOperation* self) {
    return Structure::of(kNSRangeType, self->pageRange());
  });
  addInstanceMethod(cls, "context", "@@:", [](NSPrintOperation* self) -> Object* { return self->context(); });
  addInstanceMethod(cls, "preferredRenderingQuality",
                    "i@:", [](NSPrintOperation* self) { return self->preferredRenderingQuality(); });
  addInstanceMethod(cls, "view", "@@:", [](NSPrintOperation* self) { return self->view(); });
  registerPrintPanelClass();
  addInstanceMethod(cls, "printPanel", "@@:", [](NSPrintOperation* self) -> Object* { return self->printPanel(); });
  addInstanceMethod(cls, "setPrintPanel:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    Object* panel = args.empty() ? nullptr : args[0].object();
    // Rejects other objects, so the static_cast below holds. Nil passes, and setPrintPanel() then
    // keeps the present panel.
    if (panel && !dynamic_cast<NSPrintPanel*>(panel))
      raiseNativeException(kNSInvalidArgumentException,
                           "-[NSPrintOperation " + selectorName(cmd) + "]: no print panel");
    self.objectAs<NSPrintOperation>()->setPrintPanel(static_cast<NSPrintPanel*>(panel));
    return Value();
  });
}

}  // namespace native
