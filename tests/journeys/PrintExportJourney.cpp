// Print and export: a card from a folded blank format, a shape moved up to
// the front's upper left and a text box moved down the inside message, printed
// through the print panel to a PDF file named in the panel's own field, on
// both sides of the sheet. The file holds the two sheet sides a half fold
// promises, each showing the card's pages in its halves turned a quarter as
// the imposition puts them (the ink of each page image, found again there),
// asks whoever prints it to bind on the long edge, and no fold
// instructions ask for a second pass. File > Export... then writes the
// printed sheet as a PDF of the same sides and shows it in the file
// manager. (A person cannot ask the program for a JPEG of a chosen size:
// its one JPEG is the share panel's picture, which the sharing journey
// reads.)
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRectF>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/mainWindow.h"
#include "platform/native/PdfTwoSidedPreference.h"
#include "platform/native/PrintPanelDialog.h"
#include "print/howToFoldWindow.h"
#include "tests/journeys/Program.h"
#include "tests/support/PdfRaster.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 4;
// How far a page's ink may lie from where its page image puts it, as a
// fraction of the half sheet (the printer's margins shrink the panel a
// little inside its half).
constexpr double kPlaceTolerance = 0.06;

// Where a half fold's sheet sides show the card's pages: the sheet side
// (0 the first), its upper or lower half, the page, and whether the page is
// turned a quarter clockwise (else anticlockwise) as the sheet is seen.
struct Placed {
  int side;
  bool upperHalf;
  int page;
  bool clockwise;
};
const Placed kHalfFold[] = {{0, true, 0, false}, {0, false, 3, false}, {1, true, 1, true}, {1, false, 2, true}};

// The box of the pixels that pass `test`, inside `within` (the whole image
// when null).
QRect boxOf(const QImage& picture, const std::function<bool(QRgb)>& test, QRect within = QRect()) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  if (within.isNull()) within = image.rect();
  QRect box;
  for (int y = within.top(); y <= within.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = within.left(); x <= within.right(); ++x)
      if (test(row[x])) box |= QRect(x, y, 1, 1);
  }
  return box;
}
bool paper(QRgb c) { return qRed(c) >= 252 && qGreen(c) >= 252 && qBlue(c) >= 252; }
bool ink(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) < 160; }

// The box of the ink inside `area`, in fractions of the area; null when
// the area shows none.
QRectF inkIn(const QImage& image, const QRect& area) {
  const QRect box = boxOf(image, ink, area);
  if (box.isNull()) return QRectF();
  return QRectF(double(box.left() - area.left()) / area.width(), double(box.top() - area.top()) / area.height(),
                double(box.width()) / area.width(), double(box.height()) / area.height());
}

// A box of a page turned a quarter, in fractions of the turned page.
QRectF turned(const QRectF& box, bool clockwise) {
  if (box.isNull()) return box;
  if (clockwise) return QRectF(1 - box.bottom(), box.left(), box.height(), box.width());
  return QRectF(box.top(), 1 - box.right(), box.height(), box.width());
}

bool near(const QRectF& a, const QRectF& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return std::abs(a.left() - b.left()) <= kPlaceTolerance && std::abs(a.right() - b.right()) <= kPlaceTolerance &&
         std::abs(a.top() - b.top()) <= kPlaceTolerance && std::abs(a.bottom() - b.bottom()) <= kPlaceTolerance;
}

std::string text(const QRectF& box) {
  if (box.isNull()) return "no ink";
  return QString("(%1, %2)-(%3, %4)")
      .arg(box.left(), 0, 'f', 3)
      .arg(box.top(), 0, 'f', 3)
      .arg(box.right(), 0, 'f', 3)
      .arg(box.bottom(), 0, 'f', 3)
      .toStdString();
}

// Each sheet side of the PDF, rendered back, shows the ink of each page
// image in the half the imposition puts it, turned as it turns it.
void expectImposedPages(const std::string& pdf, const std::vector<QImage>& pages) {
  ASSERT_EQ(pdf_raster::pageCount(pdf), 2);
  for (const Placed& placed : kHalfFold) {
    SCOPED_TRACE("sheet side " + std::to_string(placed.side + 1) + ", page " + std::to_string(placed.page));
    const pdf_raster::Page rendered = pdf_raster::render(pdf, 72, placed.side);
    ASSERT_GT(rendered.width, 0);
    const QImage sheet(rendered.rgba.data(), rendered.width, rendered.height, rendered.width * 4,
                       QImage::Format_RGBA8888);
    const int half = sheet.height() / 2;
    const QRect panel(0, placed.upperHalf ? 0 : half, sheet.width(), placed.upperHalf ? half : sheet.height() - half);
    const QImage& page = pages[size_t(placed.page)];
    const QRectF expected = turned(inkIn(page, boxOf(page, paper)), placed.clockwise);
    const QRectF found = inkIn(sheet, panel);
    EXPECT_TRUE(near(found, expected)) << "found " << text(found) << ", the page image puts " << text(expected);
  }
}

// The editor with nothing selected (a click beside the page).
QImage pageShown() {
  journey::clickAt(journey::window().myEditor()->widget(), QPoint(3, 3));
  journey::wait(300);
  return journey::grabEditor();
}

// Each page in the editor, chosen on the toolbar's page selector.
std::vector<QImage> grabPages() {
  mainWindow::mainWindow& window = journey::window();
  std::vector<QImage> pages;
  for (int page = 0; page < kPages; ++page) {
    journey::clickSegment(window.tbPageSelector(), page);
    journey::wait(300);
    pages.push_back(pageShown());
  }
  journey::clickSegment(window.tbPageSelector(), 0);
  return pages;
}

// Drags with the mouse, in steps, from one point of the widget to another.
void drag(QWidget* widget, QPoint from, QPoint to) {
  journey::moveMouse(widget, from);
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  for (int step = 1; step <= 10; ++step) journey::moveMouse(widget, from + (to - from) * step / 10);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
  journey::wait(700);  // the drag's undo step is taken once the button is up
}

// The print panel the window shows now; nil when none is.
native::PrintPanelDialog* shownPrintPanel() {
  for (auto* panel : journey::window().findChildren<native::PrintPanelDialog*>())
    if (panel->isVisible()) return panel;
  return nullptr;
}

// Opens the list and clicks its entry of that text; false when it has
// none or the list did not take the click.
bool chooseInList(QComboBox* list, const QString& entryText) {
  const int index = list->findText(entryText);
  if (index < 0) return false;
  journey::clickAt(list, list->rect().center());
  QAbstractItemView* entries = list->view();
  if (!journey::waitFor([&] { return entries->isVisible(); }, 5000)) return false;
  // The open list takes no click for a moment after it shows (a double
  // click's time), as a person's eye needs one too.
  journey::wait(QApplication::doubleClickInterval() + 200);
  const QRect entry = entries->visualRect(list->model()->index(index, 0));
  QTest::mouseClick(entries->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
  return journey::waitFor([&] { return !entries->isVisible() && list->currentIndex() == index; }, 5000);
}

// A dbus-send that writes its arguments to "<folder>/file-manager" (the
// program asks the file manager to show a file through it).
void writeRecordingBus(const std::string& bin, const std::string& folder) {
  fs::create_directories(bin);
  const std::string tool = bin + "/dbus-send";
  testing_support::writeFile(tool, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + folder + "/file-manager'\nexit 0\n");
  ::chmod(tool.c_str(), 0755);
}

bool foldInstructionsShown() {
  auto* fold = howToFoldWindow::howToFoldWindow::existingInstance();
  return fold && fold->isVisible();
}

}  // namespace

TEST(Journey, PrintAndExport) {
  testing_support::TempDir run;
  const std::string recorded = run.file("recorded");
  fs::create_directories(recorded);
  writeRecordingBus(run.file("bin"), recorded);
  const journey::FolderFirstOnPath tools(run.file("bin"));
  ASSERT_TRUE(journey::startProgram());
  mainWindow::mainWindow& window = journey::window();
  std::vector<QImage> pages;
  {
    SCOPED_TRACE("a folded blank format, a shape moved up on the front, a text box inside");
    ASSERT_TRUE(journey::clickOnShelf(".item.blank a"));
    ASSERT_TRUE(journey::waitFor([&] { return window.myEditor()->widget()->isVisible(); }));
    QWidget* canvas = window.myEditor()->widget();
    journey::clickSegment(window.tbPanelSwitcher(), 0);
    journey::wait(300);
    const QImage blank = pageShown();
    ASSERT_TRUE(journey::addFromAddPanel(0));
    const QImage shaped = pageShown();
    const QRect shape = boxOf(shaped, ink, boxOf(shaped, paper));
    ASSERT_FALSE(shape.isNull()) << "the shape shows";
    drag(canvas, shape.center(), shape.center() - QPoint(shape.width(), 3 * shape.height() / 2));
    journey::clickSegment(window.tbPageSelector(), 2);
    journey::wait(300);
    ASSERT_TRUE(journey::addFromAddPanel(8));
    const QImage written = pageShown();
    const QRect words = boxOf(written, ink, boxOf(written, paper));
    ASSERT_FALSE(words.isNull()) << "the text box shows";
    drag(canvas, words.center(), words.center() + QPoint(words.width() / 2, 4 * words.height()));
    pages = grabPages();
    const QRect front = boxOf(pages[0], ink, boxOf(pages[0], paper));
    EXPECT_LT(front.center().y(), shape.center().y()) << "the shape moved up";
    const QRect inside = boxOf(pages[2], ink, boxOf(pages[2], paper));
    EXPECT_GT(inside.center().y(), words.center().y()) << "the text box moved down";
  }
  const std::string printed = run.file("Birthday card.pdf");
  {
    SCOPED_TRACE("File > Print...: Print to File, the file named in the panel, both sides");
    ASSERT_TRUE(journey::chooseMenu("FileMenu", "FilePrint"));
    native::PrintPanelDialog* panel = nullptr;
    ASSERT_TRUE(journey::waitFor([&] { return (panel = shownPrintPanel()) && panel->previewRenders() > 0; }));
    auto* destination = panel->findChild<QComboBox*>("printer");
    auto* file = panel->findChild<QLineEdit*>("outputFile");
    auto* twoSided = panel->findChild<QComboBox*>("twoSided");
    auto* pageNumber = panel->findChild<QLabel*>("pageNumber");
    auto* print = panel->findChild<QPushButton*>("print");
    ASSERT_TRUE(destination && file && twoSided && pageNumber && print);
    ASSERT_TRUE(chooseInList(destination, "Print to File"));
    ASSERT_TRUE(journey::waitFor([&] { return file->isVisible(); }, 5000));
    journey::clickAt(file, file->rect().center());
    QTest::keyClick(file, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(file, QString::fromStdString(printed));
    EXPECT_EQ(file->text().toStdString(), printed);
    EXPECT_TRUE(journey::waitFor([&] { return pageNumber->text() == "1 of 2"; }, 5000))
        << "the preview shows " << pageNumber->text().toStdString();
    EXPECT_EQ(twoSided->currentText().toStdString(), "Long edge binding");
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_TRUE(journey::waitFor([&] { return !shownPrintPanel() && fs::exists(printed); }, 60000));
    EXPECT_FALSE(journey::waitFor(foldInstructionsShown, 1000)) << "the file holds both sides already";
  }
  {
    SCOPED_TRACE("the PDF: the two sheet sides, bound on the long edge");
    const std::string pdf = testing_support::readFile(printed);
    EXPECT_EQ(native::twoSidedPreferenceOf(pdf), "DuplexFlipLongEdge");
    expectImposedPages(pdf, pages);
  }
  const std::string exported = run.file("Birthday sheet.pdf");
  {
    SCOPED_TRACE("File > Export... as a PDF of the printed sheet");
    journey::answerNextFileDialog(exported);
    ASSERT_TRUE(journey::chooseMenu("FileMenu", "FileExport"));
    ASSERT_TRUE(journey::waitFor([&] { return fs::exists(exported); }, 60000));
    expectImposedPages(testing_support::readFile(exported), pages);
    EXPECT_TRUE(journey::waitFor([&] { return fs::exists(recorded + "/file-manager"); }, 10000));
    EXPECT_NE(testing_support::readFile(recorded + "/file-manager").find("Birthday%20sheet.pdf"), std::string::npos)
        << "the file manager is asked to show the file";
  }
}
