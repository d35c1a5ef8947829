// The print panel as the card window uses it, driven through its widgets:
// it replaces every other print dialog, shows only what its options ask
// for beside the "Card Options" pane, redraws its preview once per change
// of the card options, prints at best quality or completes false, and the
// card options never show over the window afterwards. A grab of the panel
// is kept as a test artefact.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <set>

#include "platform/framework/ScopeExit.h"
#include "platform/native/NSPrintPanel.h"
#include "platform/native/NSPrinter.h"
#include "platform/native/PdfTwoSidedPreference.h"
#include "platform/native/PrintPanelDialog.h"
#include "tests/platform/native/PrintPaperFixture.h"
#include "tests/print/CardWindowHarness.h"
#include "tests/print/MarkedCard.h"
#include "tests/support/PdfRaster.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

using namespace printtest;

namespace {

// Prints a marked card through the real panel and answers it by its widgets. openPanel starts the
// print and runs the event loop until the panel has drawn a preview; the test then reads or
// changes the widgets, ends the panel with a button or key, and waitForEnd runs the loop until the
// window has recorded enough results. Tests that need certain printers replace the shared printer
// source before the panel opens and put the former one back afterwards. What was printed is judged
// by the output file, and what was previewed by render counts and marker colours.
class PrintPanelTest : public printedCardTest {
 protected:
  // Starts a print with the panel and answers the panel once it shows.
  native::PrintPanelDialog* openPanel() {
    window.printCard(true);
    native::PrintPanelDialog* shown = nullptr;
    const bool found = testing_support::processEventsUntil([&] {
      shown = visiblePrintPanel(window);
      return shown && shown->previewRenders() > 0;
    });
    // The lookup can have found a panel that never drew its preview, so the answer goes by the
    // wait and not by the pointer. A null result means the wait gave up.
    return found ? shown : nullptr;
  }

  // The number is the total since the test began, not the runs still to come: after a second print
  // the caller must pass 2, as 1 would be met at once by the first result.
  bool waitForEnd(size_t runs = 1) {
    return testing_support::processEventsUntil([&] { return window.finished.size() >= runs; });
  }

  static QAbstractButton* button(QWidget* panel, const char* name) { return panel->findChild<QAbstractButton*>(name); }
  static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 6)); }

  // The window as it shows now.
  QImage windowGrab() {
    // Lets pending hides and repaints take effect first, so that two grabs can be compared pixel
    // by pixel.
    QApplication::processEvents();
    return window.grab().toImage();
  }
};

// The marker colours the image shows, with the mean row of each.
std::map<int, double> markerRows(const QImage& picture) {
  // Three bytes a pixel in the order red, green, blue is what the 3 * x step and pageOfColour rely
  // on. Rows are fetched one at a time because QImage pads each to a multiple of four bytes.
  const QImage image = picture.convertToFormat(QImage::Format_RGB888);
  std::map<int, std::pair<double, int>> sums;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int page = pageOfColour(image.constScanLine(y) + 3 * x);
      if (page < 0) continue;
      sums[page].first += y;
      ++sums[page].second;
    }
  std::map<int, double> rows;
  // A colour seen in 20 pixels or fewer is dropped as stray. The mean row is given as a share of
  // the height, 0 at the top: a marker filling rows 0 to 99 of 400 has the mean 49.5 and gives
  // about 0.12.
  for (const auto& [page, sum] : sums)
    if (sum.second > 20) rows[page] = sum.first / sum.second / image.height();
  return rows;
}

void keep(const QImage& image, const std::string& name) {
  // The variable names the folder if set; otherwise the pictures go to test-artefacts under the
  // current directory. The result of saving is not checked, so a picture that cannot be written
  // fails no test.
  const QString folder = qEnvironmentVariable("MERROWICK_TEST_ARTEFACTS", QDir::currentPath() + "/test-artefacts");
  QDir().mkpath(folder);
  image.save(folder + "/" + QString::fromStdString(name));
}

}  // namespace

TEST_F(PrintPanelTest, APrintWithThePanelShowsThisPanelOnlyWithCopiesPreviewAndTheCardOptions) {
  native::PrintPanelDialog* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
  EXPECT_EQ(panel->parentWidget(), &window);
  EXPECT_TRUE(window.findChildren<QPrintDialog*>().isEmpty());
  // A dialog without a parent would not be among the window's children, so the top-level widgets
  // are searched as well.
  for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<QPrintDialog*>(top), nullptr);
  // Controls that were not asked for still exist in the panel and are only hidden, so each row
  // must first be found and then have the right visibility.
  const struct {
    const char* name;
    bool shown;
  } rows[] = {{"copies", true},     {"preview", true},      {"fromPage", false},
              {"paperSize", false}, {"orientation", false}, {"scaling", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget* widget = panel->findChild<QWidget*>(row.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->isVisibleTo(panel), row.shown);
  }
  auto* pane = panel->findChild<QGroupBox*>("accessory");
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->title(), "Card Options");
  // The pane holds the window's own options view, not a copy, which is why the tests can click
  // window.myPrintOptions while the panel is open.
  EXPECT_TRUE(pane->isAncestorOf(window.myPrintOptions));
  EXPECT_TRUE(window.myPrintOptions->isVisible());
  EXPECT_EQ(button(panel, "print")->text(), "Print");
  click(button(panel, "cancel"));
  ASSERT_TRUE(waitForEnd());
}

TEST_F(PrintPanelTest, ACardOptionChangeRedrawsThePreviewOnceAtPreviewQuality) {
  native::PrintPanelDialog* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  // A redraw still pending from the opening must happen before the count is taken, or it would be
  // mistaken for one caused by the click.
  QApplication::processEvents();
  const int before = panel->previewRenders();
  auto front = markerOf(window.card, 0);
  const int drawsBefore = front->draws;
  click(window.myPrintOptions->testPage);  // handled as the card window does
  // The wait leaves time for a second redraw too, so the exact count below catches a change drawn
  // twice as well as one not drawn.
  QTest::qWait(50);
  EXPECT_EQ(panel->previewRenders(), before + 1);
  EXPECT_TRUE(window.printableEditor->diagnosticMode);
  // a value written straight into the accessory redraws nothing
  window.printAccessoryView->updatePreviewValue = !window.printAccessoryView->updatePreviewValue;
  QTest::qWait(50);
  EXPECT_EQ(panel->previewRenders(), before + 1);
  // This click leaves the test page, whose drawing carries no markers, so the card's own page is
  // drawn again and the marker's draw count can rise.
  click(window.myPrintOptions->testPage);
  QTest::qWait(50);
  EXPECT_EQ(panel->previewRenders(), before + 2);
  EXPECT_GT(front->draws, drawsBefore);
  EXPECT_EQ(front->drawModeSeen, pageLayout::drawMode::preview);
  click(button(panel, "cancel"));
  ASSERT_TRUE(waitForEnd());
}

TEST_F(PrintPanelTest, PrintPrintsAtBestQualityAndCancelOrEscapeCompleteFalseWithoutOutput) {
  // Print has to be last. It leaves the output file behind, which would break the check that
  // Cancel and Escape write none, and the checks after the loop look at what it printed.
  const struct {
    const char* name;
    int how;  // 0 Print, 1 Cancel, 2 Escape
  } runs[] = {{"Cancel", 1}, {"Escape", 2}, {"Print", 0}};
  size_t ends = 0;
  const QImage before = windowGrab();  // the options lie outside the window
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    native::PrintPanelDialog* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    if (run.how == 0)
      click(button(panel, "print"));
    else if (run.how == 1)
      click(button(panel, "cancel"));
    else
      QTest::keyClick(panel, Qt::Key_Escape);
    ASSERT_TRUE(waitForEnd(++ends));
    EXPECT_EQ(window.finished.back(), run.how == 0);
    EXPECT_EQ(std::filesystem::exists(output), run.how == 0);
    EXPECT_EQ(window.currentPrintOp, nullptr);
    EXPECT_TRUE(window.myPrintOptions->isHidden());
    EXPECT_EQ(windowGrab(), before);  // no option control shows over it
  }
  // The marker remembers only its latest draw, so this tells how the print drew it and not the
  // preview before it.
  EXPECT_EQ(markerOf(window.card, 0)->drawModeSeen, pageLayout::drawMode::fullResolution);
  EXPECT_EQ(pdf_raster::pageCount(testing_support::readFile(output)), 1);
  // A completed print can bring up the fold window, which is a shared instance. It is closed here
  // so that it does not stay for the next test.
  if (auto* sheet = howToFoldWindow::howToFoldWindow::existingInstance()) sheet->close();
}

TEST_F(PrintPanelTest, APrintIntoAMissingFolderCompletesFalseAndShowsNoSheet) {
  // The panel's own printer: the print info's save job takes its job.
  native::PrinterSource previous = native::setPrinterSource([] {
    return std::vector<native::PrinterDescription>{{"Office", "Laser", true, {}}};
  });
  // Runs on every way out of the test, including the early return of a failed ASSERT, so the
  // replaced printer source cannot reach another test.
  const framework::ScopeExit restore([&] { native::setPrinterSource(previous); });
  // The folder is never created, so the job has nowhere to write. With a printer chosen the
  // panel's file field is not the destination, so the panel accepts the click and the failure
  // comes from the print itself.
  savingTo(window.card->setup->NSPageSetup, folder.file("missing/card.pdf"));
  native::PrintPanelDialog* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  click(button(panel, "print"));
  ASSERT_TRUE(waitForEnd());
  EXPECT_FALSE(window.finished.back());
  EXPECT_EQ(howToFoldWindow::howToFoldWindow::existingInstance(), nullptr);
}

TEST_F(PrintPanelTest, ThePreviewShowsTheOutsidePanelsAndTheTestPageTheirOutlines) {
  native::PrintPanelDialog* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  auto* preview = panel->findChild<native::PrintPreviewPane*>("preview");
  ASSERT_NE(preview, nullptr);
  QApplication::processEvents();
  keep(panel->grab().toImage(), "print-panel-half-fold.png");
  // side 1 of a portrait half fold: the front above, the back below
  std::map<int, double> rows = markerRows(preview->page());
  ASSERT_EQ(rows.size(), 2u);
  // Both pages are asserted before they are read, because operator[] would add a missing one with
  // the value 0, and that would pass the check for the upper half.
  ASSERT_TRUE(rows.count(0) && rows.count(3));
  EXPECT_LT(rows[0], 0.5);
  EXPECT_GT(rows[3], 0.5);

  click(window.myPrintOptions->testPage);
  QTest::qWait(50);
  keep(panel->grab().toImage(), "print-panel-test-page.png");
  const QImage outlines = preview->page().convertToFormat(QImage::Format_RGB888);
  EXPECT_TRUE(markerRows(outlines).empty());
  // Counts pixels whose red byte is under 128. With no marker colours left on the page, enough
  // dark pixels mean that the outlines were drawn.
  int dark = 0;
  for (int y = 0; y < outlines.height(); ++y)
    for (int x = 0; x < outlines.width(); ++x) dark += outlines.constScanLine(y)[3 * x] < 128;
  EXPECT_GT(dark, 50);
  click(button(panel, "cancel"));
  ASSERT_TRUE(waitForEnd());
}

TEST_F(PrintPanelTest, ThePrinterListOffersEachPrintersTwoSidedSettings) {
  // The default printer is listed second, so finding "Kitchen" chosen shows that the default flag
  // decides and not the order.
  native::PrinterSource previous = native::setPrinterSource([] {
    return std::vector<native::PrinterDescription>{
        {"Office", "Laser", false, {native::TwoSided::LongEdge, native::TwoSided::ShortEdge}},
        {"Kitchen", "Inkjet", true, {}}};
  });
  native::PrintPanelDialog* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  auto* printers = panel->findChild<QComboBox*>("printer");
  auto* twoSided = panel->findChild<QComboBox*>("twoSided");
  ASSERT_NE(printers, nullptr);
  ASSERT_NE(twoSided, nullptr);
  EXPECT_EQ(printers->count(), 3);  // the two printers, then the file
  EXPECT_EQ(printers->itemText(2), "Print to File");
  EXPECT_EQ(printers->currentText(), "Kitchen");  // the default printer
  EXPECT_EQ(twoSided->count(), 1);                // off only
  EXPECT_FALSE(twoSided->isEnabled());
  // Choosing another printer refills the two-sided list from that printer's own settings, with
  // "off" always added: Office has two, so three entries show.
  printers->setCurrentIndex(0);
  EXPECT_EQ(twoSided->count(), 3);  // off, long edge, short edge
  EXPECT_TRUE(twoSided->isEnabled());
  click(button(panel, "cancel"));
  ASSERT_TRUE(waitForEnd());
  native::setPrinterSource(previous);
}

TEST_F(PrintPanelTest, ATwoSidedJobBindsOnTheLongEdgeUnlessTheUserPicksOtherwise) {
  // The short edge is listed first on purpose: "Long edge binding" can then be chosen only by
  // preference, not by being the first entry.
  native::PrinterSource previous = native::setPrinterSource([] {
    return std::vector<native::PrinterDescription>{
        {"Office", "Laser", true, {native::TwoSided::ShortEdge, native::TwoSided::LongEdge}}};
  });
  for (const bool duplexing : {true, false}) {
    SCOPED_TRACE(duplexing ? "both sides in one job" : "one side at a time");
    // Set before the panel opens, since the two-sided choice it starts with depends on this
    // setting.
    printOptions::printOptions::setDuplexing(duplexing);
    native::PrintPanelDialog* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    auto* twoSided = panel->findChild<QComboBox*>("twoSided");
    ASSERT_NE(twoSided, nullptr);
    EXPECT_EQ(twoSided->currentText().toStdString(), duplexing ? "Long edge binding" : "Off");
    click(button(panel, "cancel"));
    ASSERT_TRUE(waitForEnd(duplexing ? 1 : 2));
  }
  printOptions::printOptions::setDuplexing(false);
  native::setPrinterSource(previous);
}

TEST_F(PrintPanelTest, APrinterAddedSinceTheLastPanelJoinsTheListOnceThePreviewShows) {
  std::vector<native::PrinterDescription> printers{{"Office", "Laser", true, {}}};
  // The source refers to the vector and does not copy it, so a printer added later is in the next
  // answer. The former source is put back before the vector goes out of scope.
  native::PrinterSource previous = native::setPrinterSource([&printers] { return printers; });
  native::PrintPanelDialog* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->findChild<QComboBox*>("printer")->count(), 2);  // the printer and the file
  click(button(panel, "cancel"));
  ASSERT_TRUE(waitForEnd());

  printers.push_back({"Studio", "Photo", false, {native::TwoSided::LongEdge}});
  panel = openPanel();
  ASSERT_NE(panel, nullptr);
  auto* list = panel->findChild<QComboBox*>("printer");
  ASSERT_NE(list, nullptr);
  // The panel can open with the list known from last time and take in the new printer a little
  // later, so the count is waited for and not read once.
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return list->count() == 3; }));
  EXPECT_EQ(list->currentText(), "Office");  // still the chosen printer
  list->setCurrentIndex(1);
  EXPECT_EQ(panel->findChild<QComboBox*>("twoSided")->count(), 2);  // off, long edge
  click(button(panel, "cancel"));
  ASSERT_TRUE(waitForEnd(2));
  native::setPrinterSource(previous);
}

TEST_F(PrintPanelTest, PrintToFileFollowsThePrintersAndWritesTheFileNamedInThePanel) {
  // Without printers the file is entry 0 and already chosen. With one printer it is entry 1 and
  // has to be picked.
  const struct {
    const char* name;
    std::vector<native::PrinterDescription> printers;
  } machines[] = {{"no printer: the file is the destination", {}},
                  {"a printer: the file is chosen after it", {{"Office", "Laser", true, {}}}}};
  size_t ends = 0;
  for (const auto& machine : machines) {
    SCOPED_TRACE(machine.name);
    const std::vector<native::PrinterDescription> printers = machine.printers;
    native::PrinterSource previous = native::setPrinterSource([printers] { return printers; });
    native::PrintPanelDialog* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    std::vector<bool> told;
    // Registered once the panel is open, so it hears only of later switches. It refers to a local
    // of this pass, and the print ends within the same pass.
    window.currentPrintOp->onDestinationChange([&told](bool toFile) { told.push_back(toFile); });
    auto* destination = panel->findChild<QComboBox*>("printer");
    auto* file = panel->findChild<QLineEdit*>("outputFile");
    auto* twoSided = panel->findChild<QComboBox*>("twoSided");
    ASSERT_TRUE(destination && file && twoSided);
    ASSERT_EQ(destination->count(), int(printers.size()) + 1);
    EXPECT_EQ(destination->itemText(destination->count() - 1), "Print to File");
    EXPECT_EQ(destination->currentIndex(), 0);
    EXPECT_EQ(file->isVisible(), printers.empty()) << "the file's row shows with the file only";
    if (!printers.empty()) {
      destination->setCurrentIndex(1);
      EXPECT_TRUE(file->isVisible());
      // Exactly one notice, for the move from the printer to the file.
      EXPECT_EQ(told, std::vector<bool>{true});
    }
    EXPECT_EQ(file->text().toStdString(), output) << "the print info's file is offered";
    EXPECT_EQ(twoSided->count(), 3);  // off, long edge, short edge
    EXPECT_TRUE(twoSided->isEnabled());
    file->selectAll();
    QTest::keyClick(file, Qt::Key_Delete);
    EXPECT_FALSE(button(panel, "print")->isEnabled()) << "no file named, nowhere to print";
    // The counter is read before it is raised, so the passes write "named 0.pdf" and "named
    // 1.pdf". The second is the name the field is expected to offer after the loop.
    const std::string named = folder.file(std::string("named ") + std::to_string(ends) + ".pdf");
    QTest::keyClicks(file, QString::fromStdString(named));
    EXPECT_TRUE(button(panel, "print")->isEnabled());
    twoSided->setCurrentIndex(twoSided->findText("Long edge binding"));
    const int rendersBefore = panel->previewRenders();
    click(button(panel, "print"));
    ASSERT_TRUE(waitForEnd(++ends));
    EXPECT_TRUE(window.finished.back());
    EXPECT_GE(rendersBefore, 1);
    EXPECT_FALSE(std::filesystem::exists(output)) << "the file named in the panel takes the job";
    const std::string pdf = testing_support::readFile(named);
    EXPECT_EQ(pdf_raster::pageCount(pdf), 1);
    // The binding picked in the panel travels with the file, as the duplex entry of the PDF's
    // viewer preferences.
    EXPECT_EQ(native::twoSidedPreferenceOf(pdf), "DuplexFlipLongEdge");
    native::setPrinterSource(previous);
  }

  SCOPED_TRACE("without a save job the field offers the file last printed to");
  // With a spool job the print info no longer names a file to offer, so the field falls back to
  // the last one printed to.
  window.card->setup->NSPageSetup->jobDisposition("NSPrintSpoolJob");
  native::PrintPanelDialog* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->findChild<QLineEdit*>("outputFile")->text().toStdString(), folder.file("named 1.pdf"));
  click(button(panel, "cancel"));
  ASSERT_TRUE(waitForEnd(++ends));

  SCOPED_TRACE("a file in the home folder shows as ~/ and a file typed so prints there");
  // The home folder becomes the test's own folder for the rest of the test, so "named 1.pdf" now
  // lies directly in it and shows in the short form.
  const testing_support::ScopedEnv home("HOME", folder.path().c_str());
  panel = openPanel();
  ASSERT_NE(panel, nullptr);
  auto* file = panel->findChild<QLineEdit*>("outputFile");
  EXPECT_EQ(file->text().toStdString(), "~/named 1.pdf");
  file->setText("~/from home.pdf");
  click(button(panel, "print"));
  ASSERT_TRUE(waitForEnd(++ends));
  // The typed ~ was expanded to the home folder and not taken as part of a file name.
  EXPECT_TRUE(std::filesystem::exists(folder.file("from home.pdf")));
}

TEST_F(PrintPanelTest, ChoosingBetweenAPrinterAndTheFileTellsTheOperationAndRedrawsThePreview) {
  native::PrinterSource previous = native::setPrinterSource([] {
    return std::vector<native::PrinterDescription>{{"Office", "Laser", true, {native::TwoSided::LongEdge}},
                                                   {"Kitchen", "Inkjet", false, {}}};
  });
  native::PrintPanelDialog* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  std::vector<bool> told;
  window.currentPrintOp->onDestinationChange([&told](bool toFile) { told.push_back(toFile); });
  auto* destination = panel->findChild<QComboBox*>("printer");
  ASSERT_NE(destination, nullptr);
  QApplication::processEvents();
  const int renders = panel->previewRenders();
  destination->setCurrentIndex(1);  // another printer: not another destination
  destination->setCurrentIndex(2);  // the file
  destination->setCurrentIndex(0);  // a printer again
  // Three selections give two notices: entry 0 to 1 stays among printers and tells nothing, 1 to 2
  // tells true, and 2 to 0 tells false.
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  // Only asks for more renders than before, not for a number, as redraws for quick changes may be
  // joined.
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return panel->previewRenders() > renders; }));
  click(button(panel, "cancel"));
  ASSERT_TRUE(waitForEnd());
  EXPECT_FALSE(window.finished.back());
  native::setPrinterSource(previous);
}

TEST_F(PrintPanelTest, AFileThatExistsIsReplacedOnlyWhenTheUserAgrees) {
  native::PrintPanelDialog* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  auto* file = panel->findChild<QLineEdit*>("outputFile");
  ASSERT_NE(file, nullptr);
  const std::string existing = folder.file("kept.pdf");
  testing_support::writeFile(existing, "what was there");
  file->setText(QString::fromStdString(existing));
  // Cancel has to come first: it leaves both the panel and the file as they were, so the same
  // panel can be asked again, while Replace ends the print.
  for (const char* answer : {"Cancel", "Replace"}) {
    SCOPED_TRACE(answer);
    QString asked;
    // Scheduled before the click because a modal box can hold the click until it is answered; the
    // timer then fires in the box's own event loop. If no box is up, nothing is recorded and the
    // wait below fails with "nothing asked".
    QTimer::singleShot(50, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      asked = box->text();
      for (QAbstractButton* each : box->buttons())
        if (each->text() == answer) each->click();
    });
    click(button(panel, "print"));
    EXPECT_TRUE(testing_support::processEventsUntil([&] { return !asked.isEmpty(); })) << "nothing asked";
    EXPECT_TRUE(asked.contains("\"kept.pdf\" already exists")) << asked.toStdString();
    if (std::string(answer) == "Cancel") {
      EXPECT_TRUE(panel->isVisible());
      EXPECT_TRUE(window.finished.empty());
      EXPECT_EQ(testing_support::readFile(existing), "what was there");
    }
  }
  ASSERT_TRUE(waitForEnd());
  EXPECT_TRUE(window.finished.back());
  // The old content was plain text, so one countable PDF page shows that the file was really
  // replaced.
  EXPECT_EQ(pdf_raster::pageCount(testing_support::readFile(existing)), 1);
}

TEST_F(PrintPanelTest, AFileInNoFolderOrAFolderIsRefusedWithAMessageAndThePanelStaysOpen) {
  native::PrintPanelDialog* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  auto* file = panel->findChild<QLineEdit*>("outputFile");
  ASSERT_NE(file, nullptr);
  const struct {
    const char* name;
    std::string path;
    const char* says;
  } refused[] = {{"a missing folder", folder.file("missing/card.pdf"), "There is no folder"},
                 {"a folder", folder.path(), "is a folder"}};
  for (const auto& each : refused) {
    SCOPED_TRACE(each.name);
    file->setText(QString::fromStdString(each.path));
    QString said;
    // As the message may block the click, its dismissal is set up beforehand. The text is copied
    // before the box is accepted, and the wait below keeps the local alive until the timer has
    // run.
    QTimer::singleShot(50, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        said = box->text();
        box->accept();
      }
    });
    click(button(panel, "print"));
    EXPECT_TRUE(testing_support::processEventsUntil([&] { return !said.isEmpty(); })) << "no message";
    EXPECT_TRUE(said.contains(each.says)) << said.toStdString();
    // A refusal ends neither the panel nor the print, so the next row uses the same panel and the
    // only result recorded is the false from the final Cancel.
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(window.finished.empty());
  }
  click(button(panel, "cancel"));
  ASSERT_TRUE(waitForEnd());
  EXPECT_FALSE(window.finished.back());
}
