// The print operation: the page loop over a view that paginates itself,
// the page selection, placing pages on paper, where the output goes (and
// that a failed run leaves the old file), runs on a window with their
// completion routed to the wrapper that started them, and the print panel
// that decides a run on a window.
#include "bridge/cocoa/NSPrintOperation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProgressDialog>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSGraphicsContext.h"
#include "platform/native/NSPrintOperation.h"
#include "tests/platform/native/PrintPaperFixture.h"
#include "tests/support/PdfRaster.h"
#include "tests/support/TestSupport.h"

using printtest::LetterPaper;
using testing_support::TempDir;

namespace {

// A native view that paginates itself: pages 1 and 2 of 576 × 756 points,
// each filling a red square of 72 points at its page's origin.
struct PagedView {
  // The first page and the number of pages that knowsPageRange: reports, so the defaults mean
  // pages 1 and 2.
  uint32_t location = 1;
  uint32_t length = 2;
  bool throwOnDraw = false;
  // Presses Cancel on the progress panel while a page is drawn.
  bool cancelOnDraw = false;
  // What one drawRect: call found around it: the current operation's page (0 without an
  // operation), whether there was a current operation, whether its context was also the current
  // graphics context, and whether that context draws to the screen.
  struct Visit {
    int32_t page;
    bool current;
    bool context;
    bool toScreen;
  };
  std::vector<Visit> visits;
};

// One state for the whole process, because the class's methods are lambdas without captures and
// have nowhere else to look. Tests assign a fresh PagedView before a further run to clear the
// visits and switches of the last one.
PagedView& pagedView() {
  static PagedView view;
  return view;
}

// Registers the class once but resets the shared state on every call, so each fixture starts with
// two pages, no visits and no switches on. The caller owns the returned object; the fixture puts
// it into an Owned.
native::Object* newPagedView() {
  static native::ClassRecord* cls = nullptr;
  if (!cls) {
    cls = native::allocateClassPair(native::classNamed("NSObject"), "PrintOperationTestView");
    native::registerClassPair(cls);
    native::addMethod(cls, "knowsPageRange:", "B@:@",
                      [](const native::Value&, native::SEL, const native::Arguments& args) -> native::Value {
                        // The argument points to a range of two 32-bit numbers, location and then
                        // length. Returning true tells the operation that the view does its own
                        // pagination.
                        auto* range = static_cast<uint32_t*>(args[0].pointerValue());
                        range[0] = pagedView().location;
                        range[1] = pagedView().length;
                        return true;
                      });
    // The page number is ignored, so both pages have the same rectangle. The four f in the
    // encoding are 32-bit floats and have to agree with the NSRect32 that is returned.
    native::addMethod(cls, "rectForPage:", "{NSRect=ffff}@:L",
                      [](const native::Value&, native::SEL, const native::Arguments&) -> native::Value {
                        return native::Structure::of(native::kNSRectType, native::NSRect32{0, 0, 576, 756});
                      });
    native::addMethod(
        cls, "printJobTitle", "@@:", [](const native::Value&, native::SEL, const native::Arguments&) -> native::Value {
          return Mervane2015::objectOf(
              native::Value(native::autoreleased(Mervane2015::createString(framework::String("Paged view")))));
        });
    native::addMethod(cls, "drawRect:", "v@:{NSRect=ffff}",
                      [](const native::Value&, native::SEL, const native::Arguments&) -> native::Value {
                        NSPrintOperationPtr current = NSPrintOperation::currentOperation();
                        native::Object* context = tarnwell::NSGContextCurrent();
                        // Recorded before the page can throw or cancel, so the page that ends a
                        // run still shows up in the visits.
                        pagedView().visits.push_back({current ? current->currentPage() : 0, current != nullptr,
                                                      current && current->context() == context,
                                                      tarnwell::NSGContextIsDrawingToScreen(context)});
                        if (pagedView().throwOnDraw) throw std::runtime_error("the page cannot be drawn");
                        if (pagedView().cancelOnDraw) {
                          // Finds the panel among the application's top-level widgets, so it has
                          // an effect only in a run that shows its progress panel; otherwise the
                          // loop matches nothing and the page draws as usual.
                          for (QWidget* widget : QApplication::topLevelWidgets())
                            if (auto* panel = qobject_cast<QProgressDialog*>(widget)) panel->cancel();
                        }
                        auto* cg =
                            reinterpret_cast<coregraphics::CGContextRef>(tarnwell::NSGContextGetCGContext(context));
                        coregraphics::CGContextSetRGBFillColor(cg, 1, 0, 0, 1);
                        // The square sits at the page's origin, the lower left, so the raster
                        // tests can tell from a few pixels where a page was placed.
                        coregraphics::CGContextFillRect(cg, coregraphics::CGRectMake(0, 0, 72, 72));
                        return native::Value();
                      });
  }
  pagedView() = PagedView();
  return Mervane2015::init(Mervane2015::alloc(cls));
}

// A print info of its own on the test's Letter paper, saving into `path`.
NSPrintInfoPtr savingTo(const std::string& path) {
  // A copy of the shared print info, so the destination and disposition set here stay with this
  // one job. The disposition has to go through the setter: written into the dictionary like the
  // URL, it would not be honoured.
  NSPrintInfoPtr info = NSPrintInfo::initWithDictionary(nullptr);
  Mervane2015::setValueForKey(info->dictionary(), framework::Variant(framework::FolderItem::create(path)),
                              "NSPrintJobSavingURL");
  info->jobDisposition("NSPrintSaveJob");
  return info;
}

// Takes a pixel's first three bytes as red, green and blue, with some room on either side for
// rounding in the rasterizer.
bool isRed(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

std::vector<int32_t> visitedPages() {
  std::vector<int32_t> pages;
  for (const auto& visit : pagedView().visits) pages.push_back(visit.page);
  return pages;
}

class PrintOperationTest : public ::testing::Test {
 protected:
  LetterPaper paper;
  TempDir folder;
  // Adopts the reference newPagedView returns. As the last member it is released first, while the
  // paper setup and the folder are still there.
  native::Owned<native::Object> view{newPagedView()};
};

}  // namespace

TEST_F(PrintOperationTest, EachSelectedPageDrawsInsideTheLoopIntoItsOwnPrinterContext) {
  // There is a current operation only while one runs, so it must be nil here and again after the
  // run.
  EXPECT_EQ(NSPrintOperation::currentOperation(), nullptr);
  const std::string path = folder.file("card.pdf");
  NSPrintOperationPtr operation = NSPrintOperation::printOperationWithViewprintInfo(view.get(), savingTo(path));
  ASSERT_NE(operation, nullptr);
  operation->showsPrintPanel(false);
  operation->showsProgressPanel(false);
  // Page 0 and a nil context are the state before the loop starts; inside it the page numbers
  // begin at 1.
  EXPECT_EQ(operation->currentPage(), 0);
  EXPECT_EQ(operation->context(), nullptr);
  EXPECT_TRUE(operation->runOperation());
  EXPECT_EQ(NSPrintOperation::currentOperation(), nullptr);
  ASSERT_EQ(visitedPages(), (std::vector<int32_t>{1, 2}));
  for (const auto& visit : pagedView().visits) {
    EXPECT_TRUE(visit.current);
    EXPECT_TRUE(visit.context);
    EXPECT_FALSE(visit.toScreen);
  }
  EXPECT_EQ(operation->pageRange().location, 1);
  EXPECT_EQ(operation->pageRange().length, 2);
  EXPECT_EQ(pdf_raster::pageCount(testing_support::readFile(path)), 2);
  // an operation runs once
  EXPECT_THROW(operation->runOperation(), framework::ObjCException);
}

TEST_F(PrintOperationTest, NoPrintInfoRaisesAndMakesNoOperation) {
  EXPECT_THROW(NSPrintOperation::printOperationWithViewprintInfo(view.get(), nullptr), framework::NilObjectException);
  EXPECT_THROW(NSPrintOperation::PDFOperationWithView(view.get(), std::make_shared<framework::ui::Rect>(0, 0, 1, 1),
                                                      framework::FolderItem::create(folder.file("x.pdf")), nullptr),
               framework::NilObjectException);
  // The missing print info is noticed before the output is touched, so not even an empty file
  // appears.
  EXPECT_FALSE(std::filesystem::exists(folder.file("x.pdf")));
}

TEST_F(PrintOperationTest, TheRangeIsCutToThePrintInfosPagesAndAnEmptySelectionLeavesTheOldFile) {
  const std::string path = folder.file("card.pdf");
  struct Case {
    const char* name;
    int32_t first, last;
    std::vector<int32_t> pages;
  } cases[] = {{"page 2 alone", 2, 2, {2}}, {"page 1 alone", 1, 1, {1}}, {"past the view's pages", 3, 3, {}}};
  // The view offers pages 1 to 2. Asking for 2 to 2 leaves one page, while 3 to 3 has nothing in
  // common with them, so no page is drawn and the run answers false.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pagedView() = PagedView();
    // Written anew for each case, so that the last one finds this text and not the PDF of the case
    // before it.
    testing_support::writeFile(path, "the old print");
    NSPrintInfoPtr info = savingTo(path);
    info->printAllPages(false);
    info->firstPage(c.first);
    info->lastPage(c.last);
    NSPrintOperationPtr operation = NSPrintOperation::printOperationWithViewprintInfo(view.get(), info);
    operation->showsProgressPanel(false);
    EXPECT_EQ(operation->runOperation(), !c.pages.empty());
    EXPECT_EQ(visitedPages(), c.pages);
    if (c.pages.empty()) {
      EXPECT_EQ(testing_support::readFile(path), "the old print");
    } else {
      EXPECT_EQ(pdf_raster::pageCount(testing_support::readFile(path)), 1);
    }
  }
}

TEST_F(PrintOperationTest, AFailedRunAnswersFalseAndLeavesNoFileBehind) {
  // into a missing folder
  NSPrintOperationPtr missing =
      NSPrintOperation::printOperationWithViewprintInfo(view.get(), savingTo(folder.file("gone/card.pdf")));
  missing->showsProgressPanel(false);
  // The run reports an output it cannot create by its answer, not by an exception, and does not
  // create the missing folder either.
  EXPECT_FALSE(missing->runOperation());
  EXPECT_FALSE(std::filesystem::exists(folder.file("gone")));

  // a page that raises: the run ends, the old file stays, then the error passes on
  const std::string path = folder.file("card.pdf");
  testing_support::writeFile(path, "the old print");
  // Switched on after the first operation, and thrown from inside drawRect:, so the error has to
  // pass through the page loop.
  pagedView().throwOnDraw = true;
  NSPrintOperationPtr raising = NSPrintOperation::printOperationWithViewprintInfo(view.get(), savingTo(path));
  raising->showsProgressPanel(false);
  EXPECT_THROW(raising->runOperation(), std::runtime_error);
  // The current operation is cleared even when the loop is left by an exception; otherwise later
  // code would find an operation that is no longer running.
  EXPECT_EQ(NSPrintOperation::currentOperation(), nullptr);
  EXPECT_EQ(testing_support::readFile(path), "the old print");
  // Counts whatever lies in the folder, so a leftover under any name is noticed; card.pdf is the
  // one entry expected.
  size_t entries = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder.path())) entries += entry.exists() ? 1 : 0;
  EXPECT_EQ(entries, 1u);  // no temporary file left
}

// A save job and a PDF export, each into a folder of its own holding an
// earlier output file, cancelled from the progress panel on their first page.
class CancelledPrintJob : public PrintOperationTest {
 protected:
  // Its folder is the path of the job's own directory, not the fixture's TempDir of the same name.
  struct Job {
    const char* name;
    NSPrintOperationPtr operation;
    std::string folder;
    std::string output;
  };

  // Prepares one job without running it. The name doubles as the directory's name, so names within
  // a test must differ or two jobs would share an output.
  Job job(const char* name, bool pdfExport) {
    const std::string own = folder.file(name);
    std::filesystem::create_directory(own);
    const std::string output = own + "/card.pdf";
    testing_support::writeFile(output, "the old print");
    // The two kinds learn their output differently: an export takes the file as an argument and
    // gets a plain print info, while a save job finds it in the print info.
    NSPrintOperationPtr operation =
        pdfExport ? NSPrintOperation::PDFOperationWithView(
                        view.get(), std::make_shared<framework::ui::Rect>(0, 0, 576, 756),
                        framework::FolderItem::create(output), NSPrintInfo::initWithDictionary(nullptr))
                  : NSPrintOperation::printOperationWithViewprintInfo(view.get(), savingTo(output));
    operation->showsPrintPanel(false);
    // Needed for the cancel: the view presses the button on this panel and can do nothing if it is
    // not shown.
    operation->showsProgressPanel(true);
    return Job{name, operation, own, output};
  }
};

TEST_F(CancelledPrintJob, LeavesTheOldOutputFileAndNoTemporaryBesideIt) {
  // Both jobs are made before the first one runs, so the shared view state is reset inside the
  // loop, not when a job is made.
  for (const Job& j : {job("save job", false), job("PDF export", true)}) {
    SCOPED_TRACE(j.name);
    pagedView() = PagedView();
    pagedView().cancelOnDraw = true;
    EXPECT_FALSE(j.operation->runOperation());
    // The page being drawn is finished, but the cancel is seen before page 2 begins.
    EXPECT_EQ(visitedPages(), std::vector<int32_t>{1});
    EXPECT_EQ(testing_support::readFile(j.output), "the old print");
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(j.folder)) names.push_back(entry.path().filename());
    // Lists the names rather than checking card.pdf alone, so a partly written file beside it
    // would fail the test.
    EXPECT_EQ(names, std::vector<std::string>{"card.pdf"});
  }
}

TEST_F(PrintOperationTest, APageIsCentredOnThePaperOrSetAtTheImageableAreasTopLeft) {
  // The paper's margins are 18, 36, 24, 36 (left, bottom, right, top).
  struct Case {
    const char* name;
    bool centred;
    int redX, redY;  // a pixel inside the square, from the paper's lower left at 72 dpi
    // On 612 by 792 paper a centred page starts at ((612 - 576) / 2, (792 - 756) / 2) = (18, 18),
    // so the square covers 18 to 90 both ways: 20 is inside and 10 outside. Not centred, the left
    // edge is 18 and the bottom is the imageable top 792 - 36 = 756 less the height 756, so 0.
    // Then (20, 2) is red, which it would not be on a centred page.
    int clearX, clearY;
  } cases[] = {{"centred: the page's origin at (18, 18)", true, 20, 20, 10, 10},
               {"not centred: at the imageable left edge, its top on the imageable top", false, 20, 2, 10, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pagedView() = PagedView();
    const std::string path = folder.file(std::string(c.centred ? "centred" : "edge") + ".pdf");
    NSPrintInfoPtr info = savingTo(path);
    info->horizontallyCentered(c.centred);
    info->verticallyCentered(c.centred);
    NSPrintOperationPtr operation = NSPrintOperation::printOperationWithViewprintInfo(view.get(), info);
    operation->showsProgressPanel(false);
    ASSERT_TRUE(operation->runOperation());
    const pdf_raster::Page sheet = pdf_raster::render(testing_support::readFile(path), 72);
    ASSERT_EQ(sheet.width, 612);
    ASSERT_EQ(sheet.height, 792);
    // The raster counts rows from the top, the table from the bottom, so y = 20 is row 792 - 1 -
    // 20 = 771.
    EXPECT_TRUE(isRed(sheet.at(c.redX, 792 - 1 - c.redY)));
    EXPECT_FALSE(isRed(sheet.at(c.clearX, 792 - 1 - c.clearY)));
  }
}

TEST_F(PrintOperationTest, APDFOperationWritesPagesOfItsRectanglesSize) {
  const std::string path = folder.file("export.pdf");
  NSPrintOperationPtr operation = NSPrintOperation::PDFOperationWithView(
      view.get(), std::make_shared<framework::ui::Rect>(0, 0, 576, 756), framework::FolderItem::create(path),
      NSPrintInfo::initWithDictionary(nullptr));
  ASSERT_NE(operation, nullptr);
  // Nothing switched the panel off here: an export starts without one.
  EXPECT_FALSE(operation->showsPrintPanel());
  ASSERT_TRUE(operation->runOperation());
  const std::string pdf = testing_support::readFile(path);
  ASSERT_EQ(pdf_raster::pageCount(pdf), 2);
  const pdf_raster::Page page = pdf_raster::render(pdf, 72, 1);
  // The sheet takes the size of the rectangle, not the 612 by 792 of the paper, so at 72 dpi one
  // point is one pixel.
  EXPECT_EQ(page.width, 576);
  EXPECT_EQ(page.height, 756);
  EXPECT_TRUE(isRed(page.at(2, 756 - 3)));  // the square at the page's lower left
}

TEST_F(PrintOperationTest, EachWindowRunReachesOnlyItsOwnCompletion) {
  framework::ui::Window window;
  window.show();
  NSPrintOperationPtr good =
      NSPrintOperation::printOperationWithViewprintInfo(view.get(), savingTo(folder.file("good.pdf")));
  NSPrintOperationPtr bad =
      NSPrintOperation::printOperationWithViewprintInfo(view.get(), savingTo(folder.file("gone/bad.pdf")));
  // The handlers append to this by reference, so it has to stay alive until both completions have
  // arrived.
  std::vector<std::pair<std::string, bool>> calls;
  for (auto [operation, name] : {std::pair{good, "good"}, std::pair{bad, "bad"}}) {
    operation->showsPrintPanel(false);
    operation->showsProgressPanel(false);
    // A copy with a name of its own, since before C++20 a lambda cannot capture a structured
    // binding.
    const std::string label = name;
    // Captures the plain pointer. A captured shared pointer would make the operation own a handler
    // that owns the operation, and neither would be freed.
    operation->completed = [&calls, label, raw = operation.get()](const NSPrintOperationPtr& finished, bool success) {
      EXPECT_EQ(finished.get(), raw);
      calls.push_back({label, success});
    };
    operation->runOperationModalForWindow(&window);
  }
  // The completions come through the event loop, which has not turned since the runs were started.
  EXPECT_TRUE(calls.empty());  // both return at once
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return calls.size() == 2; }));
  // The results arrive in the order the runs were started, and the failure of the second does not
  // reach the first one's handler.
  EXPECT_EQ(calls[0], (std::pair<std::string, bool>{"good", true}));
  EXPECT_EQ(calls[1], (std::pair<std::string, bool>{"bad", false}));
  // one run-time class serves both
  native::ClassRecord* delegateClass = native::classNamed("NSTQPrintingBridgeDelegate");
  ASSERT_NE(delegateClass, nullptr);
  std::string types;
  EXPECT_TRUE(native::instanceMethodFor(delegateClass,
                                        native::selectorNamed("printOperationDidRun:success:contextInfo:"), &types));
  // A void return, self and the selector, then the operation as an object, the success flag as a
  // BOOL and the context information, which is passed as an object here.
  EXPECT_EQ(types, "v@:@B@");
}

TEST_F(PrintOperationTest, ALateCompletionOrOneWithoutAHandlerCallsNothing) {
  framework::ui::Window window;
  // Declared outside the block, so that a handler called too late would still write to a live
  // variable and be caught by the check below.
  bool called = false;
  {
    NSPrintOperationPtr late =
        NSPrintOperation::printOperationWithViewprintInfo(view.get(), savingTo(folder.file("late.pdf")));
    late->showsPrintPanel(false);
    late->showsProgressPanel(false);
    late->completed = [&called](const NSPrintOperationPtr&, bool) { called = true; };
    // Returns at once. The wrapper then goes away at the end of the block, but the native run
    // carries on and still writes late.pdf.
    late->runOperationModalForWindow(&window);
  }  // the wrapper ends before the run does
  NSPrintOperationPtr silent =
      NSPrintOperation::printOperationWithViewprintInfo(view.get(), savingTo(folder.file("silent.pdf")));
  silent->showsPrintPanel(false);
  silent->showsProgressPanel(false);
  silent->runOperationModalForWindow(&window);
  // Neither run has a handler that could report its end, so the files themselves are the signal.
  ASSERT_TRUE(testing_support::processEventsUntil([&] {
    return std::filesystem::exists(folder.file("late.pdf")) && std::filesystem::exists(folder.file("silent.pdf"));
  }));
  // One more turn of the event loop gives a completion that was queued behind the file a chance to
  // arrive before the flag is checked.
  QApplication::processEvents();
  EXPECT_FALSE(called);
  EXPECT_THROW(silent->runOperationModalForWindow(&window), framework::ObjCException);  // it ran already
  // This operation has run already, yet the nil window is what gets reported, so the window is
  // checked before the state of the run.
  EXPECT_THROW(silent->runOperationModalForWindow(nullptr), framework::NilObjectException);
}

TEST_F(PrintOperationTest, ThePrintPanelOpensOnTheWindowAndDecidesTheRun) {
  framework::ui::Window window;
  window.show();
  // Nothing turns the print panel off in these runs, so it opens by itself; the progress panel is
  // off to leave a single dialog to deal with.
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "accepted" : "rejected");
    pagedView() = PagedView();
    const std::string path = folder.file(accept ? "accepted.pdf" : "rejected.pdf");
    NSPrintOperationPtr operation = NSPrintOperation::printOperationWithViewprintInfo(view.get(), savingTo(path));
    operation->showsProgressPanel(false);
    // A list and not a flag, so that a completion delivered twice would show as a second entry.
    std::vector<bool> results;
    operation->completed = [&results](const NSPrintOperationPtr&, bool success) { results.push_back(success); };
    operation->runOperationModalForWindow(&window);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(testing_support::processEventsUntil([&] {
      // Cleared on every poll, so that a dialog seen in an earlier turn is not used after it has
      // been hidden.
      dialog = nullptr;
      // Searched by object name among the window's children. The visibility check passes over a
      // closed panel that may still be a child of the window from the round before.
      for (QDialog* shown : window.findChildren<QDialog*>("NSPrintPanel"))
        if (shown->isVisible()) dialog = shown;
      return dialog != nullptr;
    }));
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // An open panel holds the run back: no completion is reported until the user has decided.
    EXPECT_TRUE(results.empty());
    if (accept)
      dialog->accept();
    else
      dialog->reject();
    ASSERT_TRUE(testing_support::processEventsUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{accept});
    // Rejecting the panel ends the run with false and without creating the output file.
    EXPECT_EQ(std::filesystem::exists(path), accept);
  }
}
