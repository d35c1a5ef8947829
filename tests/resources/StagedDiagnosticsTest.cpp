// The style diagnostics scan over the staged libraries: no style or element
// finding, with the options off or with the user library's reports on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <string>
#include <vector>

#include "images/imageElementKinds.h"
#include "library/styleDiagnostics.h"
#include "platform/framework/Thread.h"
#include "tests/resources/StagedTreeFixtures.h"

using namespace staged_fixtures;

namespace {

using diagnosticsWindow = styleDiagnostics::styleDiagnostics;

// Runs the scan to its end and lets the window show every queued row.
void scan(diagnosticsWindow* w) {
  w->RunButton()->push();
  ASSERT_TRUE(framework::Thread::waitForAll(120000));
  QElapsedTimer clock;
  clock.start();
  const auto idle = [w] {
    return w->updateTimer()->mode() == framework::Timer::Mode::Off &&
           w->progressBarUpdator()->mode() == framework::Timer::Mode::Off;
  };
  while (!idle() && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The rows that report a finding about a style or one of its elements:
// headers come only before findings.
std::vector<std::string> findings(diagnosticsWindow* w) {
  std::vector<std::string> found;
  for (int32_t r = 0; r < w->Listbox1()->listCount(); ++r) {
    const std::string text = w->Listbox1()->cell(r, 0), kind = w->Listbox1()->cell(r, 1);
    const bool styleNote = text == "Style is in the User database and not the application." ||
                           text == "is a blank message card - adding to the blankMessage theme..." ||
                           text == "Updated preview";
    if (kind == "header" || kind == "error" || styleNote) found.push_back(kind + ": " + text);
  }
  return found;
}

}  // namespace

TEST_F(stagedTreeTest, TheDiagnosticsScanFindsNothingWithTheOptionsOffOrWithTheUserLibrary) {
  pageLayout::registerImageElementKinds();
  struct scanCase {
    const char* name;
    bool userLibrary;
  };
  for (const scanCase& c : {scanCase{"every option off", false}, scanCase{"User Library on", true}}) {
    SCOPED_TRACE(c.name);
    diagnosticsWindow* w = diagnosticsWindow::instance();
    w->userLibrary()->setValue(c.userLibrary);
    ASSERT_NO_FATAL_FAILURE(scan(w));
    ASSERT_GT(w->Listbox1()->listCount(), 0);
    EXPECT_EQ(w->Listbox1()->cell(0, 0), "Starting scan of Snapfit Styles");
    EXPECT_EQ(findings(w), std::vector<std::string>{});
    EXPECT_EQ(w->scanUserLibrary, c.userLibrary);
    delete w;
    framework::Thread::waitForAll(5000);
  }
}
