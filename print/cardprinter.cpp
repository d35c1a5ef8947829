/*
 * Prints a card through the native print system. The native view's questions about page range,
 * page rectangle and job title reach static functions, which find the live cardprinter and pass
 * them on to its methods. When a page is drawn, Paint checks that a print operation is running and
 * paintSheet recomputes the card for its print info, sets up an upright frame, asks cardImposition
 * for the panels and draws them, then the marks. A print page number stands for a sheet side, 1 or
 * 2.
 */
#include "print/cardprinter.h"

#include <cstring>
#include <utility>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/NSPrintOperation.h"
#include "bridge/cocoa/OSEvents.h"
#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "graphics/printErrorMessages.h"
#include "model/element.h"
#include "model/page.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Thread.h"
#include "platform/native/AppKitFunctions.h"

namespace {

using cardImposition::pageContainer;
using cardImposition::sheetLayout;

// The print view recorded for a native view; nil when none is live.
cardprinter* printViewOf(const native::Value& receiver) {
  // The cast also gives nil when the control found is of another class, so callers test one result
  // for both cases.
  return dynamic_cast<cardprinter*>(OSEvents::findControl(receiver.object()));
}

// Puts the shared shadow offset back to 0 however the drawing ends.
struct ShadowOffsetReset {
  // The offset is static, shared by all elements; a destructor resets it even when a page's
  // drawing throws.
  ~ShadowOffsetReset() { pageLayout::element::shadowOffset = 0; }
};

// What one sheet side draws with.
struct Sheet {
  // The print area, standing upright, points.
  double printWidth = 0;
  double printHeight = 0;
  // One card page, points.
  double pageWidth = 0;
  double pageHeight = 0;
  bool landscapeSheet = false;
  pageLayout::drawMode mode = pageLayout::drawMode::fullResolution;
};

void drawPanel(const pageContainer& panel, const Sheet& sheet, const pageLayout::pagePtr& page,
               const CoreGraphics::contextPtr& context, bool outlinesOnly) {
  coregraphics::CGContextRef cg = context->ID();
  context->saveState();
  // Restores the graphics state on the early return for outlines and on an exception too, so one
  // panel's transform and clip do not leak into the next.
  struct Restore {
    const CoreGraphics::contextPtr& context;
    ~Restore() { context->restoreState(); }
  } restore{context};
  // The order matters: the origin goes to the panel's centre, the frame turns there, and then
  // moves back by half a page. The page thus turns about its own middle, and its point (pageWidth
  // / 2, pageHeight / 2) lands on the centre at any rotation.
  RAWCoreGraphics::CGContextTranslateCTM(cg, panel.center.x, panel.center.y);
  if (panel.rotation != 0) RAWCoreGraphics::CGContextRotateCTM(cg, Mervane2015::radian(panel.rotation));
  RAWCoreGraphics::CGContextTranslateCTM(cg, -sheet.pageWidth * 0.5, -sheet.pageHeight * 0.5);
  if (outlinesOnly) {
    RAWCoreGraphics::CGContextStrokeRect(cg, 0, 0, sheet.pageWidth, sheet.pageHeight);
    return;
  }
  // Flips the y axis for the page's drawing: the origin is now the page's top left corner and y
  // grows downwards.
  RAWCoreGraphics::CGContextTranslateCTM(cg, 0, sheet.pageHeight);
  RAWCoreGraphics::CGContextScaleCTM(cg, 1, -1);
  RAWCoreGraphics::CGContextClipToRect(cg, 0, 0, sheet.pageWidth, sheet.pageHeight);
  // Must be set before drawPage. It adds up the panel's turn and the sheet's quarter turn and is
  // not reduced: 270 on a landscape sheet gives 360.
  pageLayout::element::shadowOffset = panel.rotation + (sheet.landscapeSheet ? 90 : 0);
  page->drawPage(context, 1.0, sheet.mode);
}

void strokeMarks(coregraphics::CGContextRef cg, const sheetLayout& layout) {
  const std::vector<cardImposition::markSegment> marks = cardImposition::guideMarks(layout);
  if (marks.empty()) return;
  // Width, dash and colour are not put back afterwards, so the marks are stroked after the panels.
  RAWCoreGraphics::CGContextSetLineWidth(cg, 0.25);
  RAWCoreGraphics::CGContextSetLineDash(cg, 0, 5, 5);
  RAWCoreGraphics::CGContextSetRGBStrokeColor(cg, 0, 0, 0, 0.25);
  RAWCoreGraphics::CGContextBeginPath(cg);
  for (size_t i = 0; i < marks.size(); ++i) {
    RAWCoreGraphics::CGContextMoveToPoint(cg, marks[i].x1, marks[i].y1);
    RAWCoreGraphics::CGContextAddLineToPoint(cg, marks[i].x2, marks[i].y2);
    if (i % 2 == 1) framework::Thread::yieldNow();  // after each edge's two marks
  }
  RAWCoreGraphics::CGContextStrokePath(cg);
}

}  // namespace

// Turns the choice of sides into a page range, where page 1 is the front and page 2 the back. Both
// sides with duplexing gives all pages, 1 to 2; without duplexing it gives page 1 alone.
void cardprinter::applyPrintSides(const NSPrintInfoPtr& printInfo, int32_t whichSide, bool duplexing) {
  if (!printInfo) throw framework::NilObjectException("cardprinter.applyPrintSides no print info");
  struct Range {
    bool all;
    int32_t first, last;
  };
  Range range{};
  switch (whichSide) {
    case bothSides: range = {duplexing, 1, duplexing ? 2 : 1}; break;
    case frontOnly: range = {false, 1, 1}; break;
    case backOnly: range = {false, 2, 2}; break;
    // An unknown choice leaves the page range as it was and sets just the collation.
    default: printInfo->mustCollate(duplexing); return;
  }
  printInfo->printAllPages(range.all);
  printInfo->firstPage(range.first);
  printInfo->lastPage(range.last);
  printInfo->mustCollate(duplexing);
}

// Leaves the collation setting alone, unlike applyPrintSides.
void cardprinter::applyExportRange(const NSPrintInfoPtr& printInfo, bool doubleSided) {
  if (!printInfo) throw framework::NilObjectException("cardprinter.applyExportRange no print info");
  printInfo->printAllPages(true);
  printInfo->firstPage(1);
  printInfo->lastPage(doubleSided ? 2 : 1);
}

cardprinter::cardprinter(QWidget* parent) : Canvas(parent) {
  // The print view is printed without being shown, and canvases raise Open
  // only when first shown: it registers as it is made, too.
  registerQuestions();
}

// The kinds given here must match what the static functions answer and read: a Boolean for a range
// pointer, a rectangle for a page number, an object for no argument.
void cardprinter::registerQuestions() {
  OSEvents::Register(this, "knowsPageRange:", fwKnowsPageRange, OSEvents::kBoolean, {OSEvents::kPointer});
  OSEvents::Register(this, "rectForPage:", fwRectForPage32, OSEvents::kRect, {OSEvents::kUnsignedLong});
  OSEvents::Register(this, "printJobTitle", fwPrintJobTitle, OSEvents::kObject, {});
}

cardprinter::~cardprinter() = default;

// Pages count from 1, and the number later comes back as the operation's current page, which
// paintSheet takes as the sheet side. The card must be set before printing, as it is used without
// a check.
bool cardprinter::knowsPageRange(Mervane2015::NSRange& range) {
  range.location = 1;
  range.length = card->setup->doubleSided() ? 2 : 1;
  return true;
}

// The document's file name comes first, then the window title, then an empty text. Either callback
// of mainWindow may be unset.
std::string cardprinter::printJobTitle() {
  framework::FolderItemPtr file = mainWindow.documentFile ? mainWindow.documentFile() : nullptr;
  if (file) return Mervane2015::nameWithoutExtension(file).toUTF8();
  return mainWindow.windowTitle ? mainWindow.windowTitle() : std::string();
}

// Both sides have the same size, so the page number is ignored. Outside a print operation the
// rectangle is empty.
Mervane2015::TQRect64 cardprinter::rectForPage(int32_t) {
  if (!NSPrintOperation::currentOperation()) return Mervane2015::NSMakeRect(0, 0, 0, 0);
  const Mervane2015::TQSize64 size = card->setup->printSize;
  return Mervane2015::NSMakeRect(0, 0, size.width, size.height);
}

native::Value cardprinter::fwKnowsPageRange(const native::Value& receiver, native::SEL, const native::Arguments& args) {
  cardprinter* view = printViewOf(receiver);
  auto* native = static_cast<uint32_t*>(args.empty() ? nullptr : args[0].pointerValue());
  // Answers false when no print view is live or no range pointer was passed, before reading
  // through it.
  if (!view || !native) return false;
  Mervane2015::NSRange range{int32_t(native[0]), int32_t(native[1])};
  const bool answer = view->knowsPageRange(range);
  auto* bytes = reinterpret_cast<uint8_t*>(native);
  const uint32_t location = uint32_t(range.location), length = uint32_t(range.length);
  std::memcpy(bytes, &location, sizeof location);
  std::memcpy(bytes + Mervane2015::NSIntSize(), &length, sizeof length);
  return answer;
}

native::Value cardprinter::fwRectForPage32(const native::Value& receiver, native::SEL, const native::Arguments& args) {
  cardprinter* view = printViewOf(receiver);
  Mervane2015::TQRect32 rect;
  if (view) rect = Mervane2015::narrow(view->rectForPage(args.empty() ? 0 : args[0].int32Value()));
  return native::Structure::of(native::kNSRectType, rect);
}

native::Value cardprinter::fwPrintJobTitle(const native::Value& receiver, native::SEL, const native::Arguments&) {
  cardprinter* view = printViewOf(receiver);
  if (!view) return native::Value();
  native::Object* title = Mervane2015::createString(framework::String(view->printJobTitle()));
  // The new string is handed to the autorelease pool, so the caller gets it without having to
  // release it.
  return native::autoreleased(title);
}

void cardprinter::Open() { registerQuestions(); }

// Draws for a print run alone: with no current context, a screen context or no running operation
// it leaves without drawing. The graphics object passed in is unused; drawing goes straight to the
// native context's CGContext.
void cardprinter::Paint(const framework::ui::GraphicsPtr&, const std::vector<QRect>&) {
  native::Object* current = tarnwell::NSGContextCurrent();
  if (!current || tarnwell::NSGContextIsDrawingToScreen(current)) return;
  NSPrintOperationPtr operation = NSPrintOperation::currentOperation();
  if (!operation) return;
  auto* cg = reinterpret_cast<coregraphics::CGContextRef>(tarnwell::NSGContextGetCGContext(current));
  paintSheet(*operation, cg);
}

void cardprinter::paintSheet(NSPrintOperation& operation, coregraphics::CGContextRef cg) {
  // The card takes the print info the run uses (the print panel's).
  printErrorMessages::clearMessages();
  const cardSetupPtr& setup = card->setup;
  NSPrintInfoPtr printInfo = operation.printInfo();
  // Order matters: the setup gets the run's print info before calcPages, and the page and print
  // sizes are read after both calls, so that whatever these update is used below.
  setup->NSPageSetup = printInfo;
  setup->calcPages();
  card->changeCardSize();

  Sheet sheet;
  sheet.pageWidth = setup->pageSize.width;
  sheet.pageHeight = setup->pageSize.height;
  sheet.printWidth = setup->printSize.width;
  sheet.printHeight = setup->printSize.height;
  sheet.landscapeSheet = printInfo->landscape();
  // Turns the frame about the sheet's centre so that the layout can treat it as upright. For a
  // print area of 792 by 612, the new origin falls on the lower right corner (792, 0), and the
  // swap then gives 612 by 792. The swap must follow the translations, which need the old sizes.
  if (sheet.landscapeSheet) {
    RAWCoreGraphics::CGContextTranslateCTM(cg, sheet.printWidth / 2, sheet.printHeight / 2);
    RAWCoreGraphics::CGContextRotateCTM(cg, Mervane2015::radian(90));
    RAWCoreGraphics::CGContextTranslateCTM(cg, -sheet.printHeight / 2, -sheet.printWidth / 2);
    std::swap(sheet.printWidth, sheet.printHeight);
  }
  if (operation.preferredRenderingQuality() == NSPrintOperation::NSPrintRenderingQualityResponsive) {
    sheet.mode = pageLayout::drawMode::preview;
    if (setup->marginOption == cardSetup::thinnestPrinterMargin) {
      Mervane2015::TQSize64 b = printInfo->imageablePageBounds().size;
      // The bounds are exchanged like the print area, as the clip is set in the upright frame. The
      // clip is centred across and flush with the top: with widths 612 and 576 it starts at x 18.
      if (sheet.landscapeSheet) std::swap(b.width, b.height);
      RAWCoreGraphics::CGContextClipToRect(cg, (sheet.printWidth - b.width) / 2, sheet.printHeight - b.height, b.width,
                                           b.height);
    }
  }

  cardImposition::sheetRequest request;
  request.cardType = setup->cardType;
  request.cardOrientation = setup->cardOrientation;
  request.landscapeCard = setup->landscape();
  request.side = operation.currentPage();
  request.printWidth = sheet.printWidth;
  request.printHeight = sheet.printHeight;
  request.pageWidth = sheet.pageWidth;
  request.pageHeight = sheet.pageHeight;
  request.margin = setup->margin;
  // Taken from the list itself, so that impose drops panels without a page and the index in the
  // loop below stays in range.
  request.pageCount = int32_t(card->pages.size());
  const sheetLayout layout = cardImposition::impose(request);

  {
    // Declared ahead of the context and the loop, so the offset is back to 0 when this block ends,
    // before the marks are stroked.
    ShadowOffsetReset reset;
    const CoreGraphics::contextPtr context = CoreGraphics::createContextWithCGContext(cg);
    for (const pageContainer& panel : layout.panels) {
      drawPanel(panel, sheet, card->pages[size_t(panel.page)], context, diagnosticMode);
      framework::Thread::yieldNow();
    }
  }
  // The panels have restored their state by now, so the marks are drawn in the upright working
  // frame the layout was computed in.
  strokeMarks(cg, layout);
}
