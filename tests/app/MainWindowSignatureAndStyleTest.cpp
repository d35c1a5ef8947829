// The window's default signature and save-as-style commands on the real
// preferences, card model and add-graphics dialog, with the style editor
// recorded: the stored signature in the preferences file and on a new
// card's back page, and what saving a style hands on.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFType.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "elements/squarePiece.h"
#include "graphics/CGColor.h"
#include "graphics/GeometrySavedForm.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "images/graphicElement.h"
#include "images/imageCoreElement.h"
#include "images/imageElementKinds.h"
#include "images/imageKinds.h"
#include "images/imageRef.h"
#include "images/openFile.h"
#include "images/photoElement.h"
#include "library/addToLibrary.h"
#include "library/cardAndStyleManager.h"
#include "library/style.h"
#include "model/cardSetup.h"
#include "model/elementFactory.h"
#include "model/page.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/SystemLog.h"
#include "storage/simpleCardDocument.h"
#include "tests/app/MainWindowProbe.h"

namespace {

using main_window_probe::windowSetup;
using cardType = cardSetup::cardTypeOption;

// The window with the style editor recorded: each style it is handed, and
// the answer it gives.
class styleWindow : public main_window_probe::probeWindow {
 public:
  // Grows by one for each run of the editor and is not cleared between the cases of a test, so a
  // test compares sizes before and after a command and reads back() for the latest style.
  std::vector<stylesManagement::stylePtr> edited;
  // The answer runStyleEditor returns. False stands for an editor the user cancelled, and it is
  // the value a test gets unless it sets another.
  bool saves = false;

 protected:
  // Takes the place of the window's own editor, so nothing is shown here and the save-as-style
  // command goes straight on with the answer in saves.
  bool runStyleEditor(const stylesManagement::stylePtr& style) override {
    edited.push_back(style);
    return saves;
  }
};

// Each test gets a fresh windowSetup whose window is replaced by a styleWindow, with a card
// already open in it. Tests that need a certain fold swap that card through showCard or show.
class MainWindowSignatureAndStyleTest : public ::testing::Test {
 protected:
  windowSetup s;
  // Borrowed: s.window owns the object. It is set in SetUp and goes stale if a test resets
  // s.window again.
  styleWindow* window = nullptr;
  testing_support::TempDir folder;

  // Runs once, before the first test of the suite, so that the image and element kinds are
  // registered by the time a test opens a picture or creates an element by its type ID.
  static void SetUpTestSuite() {
    pageLayout::registerImageKinds();
    pageLayout::registerImageElementKinds();
  }
  void SetUp() override {
    // The old window is destroyed before the new one is made. With the create call alone inside
    // reset(), the argument would be evaluated first and two main windows would exist for a
    // moment.
    s.window.reset();
    s.window.reset(::mainWindow::mainWindow::create<styleWindow>());
    // The static cast holds because the line above created exactly a styleWindow.
    window = static_cast<styleWindow*>(s.window.get());
    // Comes after the swap, so that the card is opened with the recording window already in place.
    s.openCard();
  }
  void TearDown() override {
    // The dialog is reached through existing(), not through the fixture, so one left behind by a
    // failed test is deleted here and cannot be found by the next test's timer.
    if (addToLibrary::addToLibrary* left = addToLibrary::addToLibrary::existing()) delete left;
  }

  // A new card of the type.
  static pageLayout::cardDocumentPtr makeCard(cardType type) {
    // The order matters: CreateNew comes first, then the type is set, and only then are the pages
    // and the card size worked out again, so that both follow the new type.
    auto card = std::make_shared<pageLayout::cardDocument>();
    card->CreateNew();
    card->setup->cardType = type;
    card->setup->calcPages();
    card->changeCardSize();
    return card;
  }
  // The card in the window's editor.
  void show(const pageLayout::cardDocumentPtr& card) {
    // The setup, the open document and the editor each hold the card. All three are switched
    // together, or a command could read a different card from the one the editor shows.
    s.card = card;
    s.open->myCard = card;
    window->myEditor()->myCard(card);
    // Page 0 is the front, so each shown card starts there whatever page was selected on the card
    // before it.
    window->myEditor()->SelectPage(0);
  }
  pageLayout::cardDocumentPtr showCard(cardType type) {
    pageLayout::cardDocumentPtr card = makeCard(type);
    show(card);
    return card;
  }
  static std::shared_ptr<pageLayout::squarePiece> addRectangle(const pageLayout::pagePtr& page,
                                                               const CoreGraphics::rect& rect, double r, double g,
                                                               double b) {
    auto shape = std::make_shared<pageLayout::squarePiece>();
    shape->setSizeFromRect(rect);
    // The shape may have no fill of its own yet. One is made first because the next line calls
    // through the pointer.
    if (!shape->fill) shape->fill = std::make_shared<pageLayout::fillSetter>();
    shape->fill->fillColor(CGColor::RGB(r, g, b, 1));
    page->addElement(shape);
    return shape;
  }
  // The "defaultSignature" dictionary of the preferences file; nil when
  // the file or the value is missing.
  static CFDictionaryPtr storedSignature() {
    // Reads the file itself and not the preferences in memory, so a value that was set but never
    // written shows up as nil.
    const std::string bytes = testing_support::readFile(testing_support::ScopedPreferences::file());
    if (bytes.empty()) return nullptr;
    corefoundation::CFTypeRef root = corefoundation::propertyListFromBytes(
        std::vector<uint8_t>(bytes.begin(), bytes.end()), corefoundation::kCFPropertyListMutableContainersAndLeaves,
        nullptr, nullptr);
    if (!root) return nullptr;
    const CFDictionaryPtr all = CoreFoundation::wrapperCast<CFDictionary>(CFType::CreateCorrectCFType(root, false));
    // A root that is not a dictionary and a dictionary without the key both end as nil, so the
    // callers' single ASSERT_TRUE covers every way the signature can be absent.
    if (!all || !all->HasKey("defaultSignature")) return nullptr;
    return CoreFoundation::wrapperCast<CFDictionary>(
        CoreFoundation::CFValue(all, "defaultSignature", framework::Variant()));
  }
  // A PNG of one colour in the test's folder; its path.
  std::string writePicture(const std::string& name, const QColor& colour) {
    const std::string path = folder.file(name);
    QImage pixels(40, 30, QImage::Format_RGB32);
    // A QImage made from a size has uninitialised pixels, so the fill is what makes the picture
    // one even colour.
    pixels.fill(colour);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // returns the path.
    EXPECT_TRUE(pixels.save(QString::fromStdString(path), "PNG"));
    return path;
  }
  static imageManagement::imageRefPtr userImage(const std::string& path) {
    return imageManagement::openFile(framework::FolderItem::create(path), "file", false);
  }
  std::shared_ptr<pageLayout::graphicElement> addGraphic(const imageManagement::imageRefPtr& image) {
    auto graphic = std::make_shared<pageLayout::graphicElement>();
    graphic->setSizeFromRect(CoreGraphics::makeRect(10, 10, 50, 50));
    graphic->image = image;
    // The graphic goes on the front page after whatever is there, which lets the style test keep
    // the photo at index 0 and cut off the rest.
    s.front()->addElement(graphic);
    return graphic;
  }
  // Saves the card as a style; the add-graphics dialog's rows while it
  // shows (-1 when it did not show), closed with Escape.
  int32_t saveAsStyle() {
    int32_t rows = -1;
    // Queued before the command starts, because the dialog holds up the command until it closes.
    // The timer then fires while the dialog is showing and can count its rows from inside.
    QTimer::singleShot(0, [&rows] {
      addToLibrary::addToLibrary* dialog = addToLibrary::addToLibrary::existing();
      // No dialog, or one that exists but is hidden, leaves rows at -1, which the table of cases
      // uses for "no dialog".
      if (!dialog || !dialog->isVisible()) return;
      rows = dialog->fileCount();
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(window->_FileSaveCardasSnapfitStyle_Action());
    // The lambda holds rows by reference. If the command showed no dialog the timer is still
    // waiting, and it must run here, while rows exists, and not after the function has returned.
    QApplication::processEvents();  // a timer the command did not use
    return rows;
  }
};

TEST_F(MainWindowSignatureAndStyleTest, TheBackPageStoredTwiceLeavesTheSecondInThePreferencesFile) {
  // Both cards made before either is stored, so neither starts with a signature.
  const pageLayout::cardDocumentPtr first = makeCard(cardType::halfFold);
  const pageLayout::cardDocumentPtr second = makeCard(cardType::quarterFold);
  show(first);
  // The first card gets two rectangles and the second only one. A store that added to the old
  // signature would then hold three items and one that kept the old would hold two, so the count
  // of 1 below tells them apart.
  addRectangle(first->pages[3], CoreGraphics::makeRect(10, 10, 30, 30), 0, 0, 1);
  addRectangle(first->pages[3], CoreGraphics::makeRect(50, 10, 30, 30), 0, 0, 1);
  EXPECT_TRUE(window->_FileUsetheBackPageasmydefaultsignature_Action());
  ASSERT_TRUE(storedSignature());

  show(second);
  const auto shape = addRectangle(second->pages[3], CoreGraphics::makeRect(40, 60, 80, 50), 1, 0, 0);
  EXPECT_TRUE(window->_FileUsetheBackPageasmydefaultsignature_Action());
  const CFDictionaryPtr stored = storedSignature();
  ASSERT_TRUE(stored);
  const CFDictionaryPtr pageInfo =
      CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(stored, "pageInfo", framework::Variant()));
  ASSERT_TRUE(pageInfo);
  // The page's ID ties the stored dictionary to the second card's back page, and the item's
  // _objectID below ties its one item to the very rectangle added, not just to some rectangle.
  EXPECT_EQ(CoreFoundation::Value(pageInfo, "ID", {}).stringValue(), second->pages[3]->ID);
  EXPECT_TRUE(pageInfo->HasKey("_objectID"));
  const auto items =
      CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(pageInfo, "items", framework::Variant()));
  ASSERT_TRUE(items);
  ASSERT_EQ(items->Count(), 1) << "the second card's one rectangle";
  const auto item = CoreFoundation::wrapperCast<CFDictionary>(CFType::CreateCorrectCFType(items->GetValue(0), true));
  ASSERT_TRUE(item);
  EXPECT_EQ(CoreFoundation::Value(item, "_objectID", {}).stringValue(),
            CoreFoundation::Value(shape->settings(), "_objectID", {}).stringValue());
  // The size of the page the signature was drawn on is stored with it. A card with another page
  // size needs it to work out the scale.
  const CoreGraphics::sizePtr original = CoreGraphics::sizeSetting(stored, "originalPageSize");
  ASSERT_TRUE(original);
  // Compared at float precision, so that small rounding on the way through the file does not count
  // as a difference.
  EXPECT_FLOAT_EQ(float(original->width), float(second->pageSize()->width));
  EXPECT_FLOAT_EQ(float(original->height), float(second->pageSize()->height));
}

TEST_F(MainWindowSignatureAndStyleTest, AnUnwritablePreferencesFileLogsAndKeepsTheSignaturePending) {
  const pageLayout::cardDocumentPtr card = showCard(cardType::halfFold);
  addRectangle(card->pages[3], CoreGraphics::makeRect(10, 10, 30, 30), 0, 0, 1);
  // A directory now stands at the file's own path, so writing a file there fails whatever the
  // permissions of the user running the test.
  std::filesystem::create_directories(testing_support::ScopedPreferences::file());  // no file can go there
  framework::SystemLog::Capture log;
  // The action still returns true: the failed write is reported in the log and not through the
  // return value.
  EXPECT_TRUE(window->_FileUsetheBackPageasmydefaultsignature_Action());
  EXPECT_EQ(log.count("mainWindow._FileUsetheBackPageasmydefaultsignature_Action unable to save the default signature"),
            1);
  // Nothing could reach the file, so a signature on this new card can only come from the
  // preferences held in memory.
  const simpleCardDocumentPtr made = simpleCardDocument::createBlank(nullptr);
  ASSERT_TRUE(made && made->myCard);
  EXPECT_EQ(made->myCard->pages[3]->item.size(), 1u) << "the value is pending in this run";
}

TEST_F(MainWindowSignatureAndStyleTest, ANewCardHoldsTheStoredBackPageScaledToItsPageSize) {
  // A quarter-fold card is the source because a blank document is made half-fold. The two page
  // sizes differ, so an unscaled copy would be caught; the ASSERT_NE on the widths guards that
  // premise.
  const pageLayout::cardDocumentPtr quarter = showCard(cardType::quarterFold);
  const CoreGraphics::sizePtr from = quarter->pageSize();
  addRectangle(quarter->pages[3], CoreGraphics::makeRect(40, 60, 80, 50), 1, 0, 0);
  // Goes in by the command's name and not by the action method, so the way from the menu to the
  // action is tested too.
  ASSERT_TRUE(window->handleMenuCommand("FileUsetheBackPageasmydefaultsignature"));

  const simpleCardDocumentPtr made = simpleCardDocument::createBlank(nullptr);
  ASSERT_TRUE(made && made->myCard);
  const pageLayout::cardDocumentPtr card = made->myCard;
  ASSERT_EQ(card->setup->cardType, cardType::halfFold);
  const CoreGraphics::sizePtr to = card->pageSize();
  ASSERT_NE(to->width, from->width);
  // Width and height have their own factors, since the two page shapes need not share proportions.
  const double sx = to->width / from->width, sy = to->height / from->height;
  ASSERT_EQ(card->pages.size(), 4u);
  ASSERT_EQ(card->pages[3]->item.size(), 1u);
  const pageLayout::elementPtr back = card->pages[3]->item[0];
  // The rectangle starts at (40, 60) and is 80 by 50, so its right edge is 40 + 80 = 120 and its
  // bottom edge 60 + 50 = 110. Each edge is multiplied by the factor of its own axis.
  EXPECT_NEAR(back->topLeft->X, 40 * sx, 0.01);
  EXPECT_NEAR(back->topLeft->Y, 60 * sy, 0.01);
  EXPECT_NEAR(back->bottomRight->X, 120 * sx, 0.01);
  EXPECT_NEAR(back->bottomRight->Y, 110 * sy, 0.01);
  EXPECT_TRUE(card->pages[0]->item.empty());

  const int width = int(to->width), height = int(to->height);
  const CoreGraphics::contextPtr bitmap =
      CoreGraphics::createContext(width, height, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  ASSERT_TRUE(bitmap);
  card->pages[3]->drawPage(bitmap, 1, pageLayout::drawMode::editing);
  // The bitmap's rows go up from the bottom.
  const QImage drawn = coregraphics::CGBitmapContextGetQImage(bitmap->ID()).mirrored();
  const std::string shots = std::string(MERROWICK_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(shots);
  // The picture is kept in the build folder for a person to look at. The result of save is
  // ignored, so a failed write does not fail the test.
  drawn.save(QString::fromStdString(shots + "/default-signature-back-page.png"));
  // The points are given in the source page's units and then scaled. (80, 85) is the centre of 40
  // to 120 by 60 to 110, x = 30 lies 10 left of the rectangle, and y = 130 lies 20 below it.
  EXPECT_EQ(drawn.pixelColor(int(80 * sx), int(85 * sy)), QColor(Qt::red)) << "the rectangle, scaled";
  EXPECT_EQ(drawn.pixelColor(int(30 * sx), int(85 * sy)), QColor(Qt::white)) << "left of it";
  EXPECT_EQ(drawn.pixelColor(int(80 * sx), int(130 * sy)), QColor(Qt::white)) << "below it";
}

TEST_F(MainWindowSignatureAndStyleTest, SavingAsAStyleHandsTheCardOnAndOffersItsOwnImagesOnce) {
  const QColor photoColour(0, 200, 0);
  // A margin of 80 over both other channels allows for smoothing and colour conversion. The
  // photo's (0, 200, 0) passes, while white and the blue of the graphics fail.
  const auto photoGreen = [](const QColor& p) { return p.green() > p.red() + 80 && p.green() > p.blue() + 80; };
  auto holder = std::dynamic_pointer_cast<pageLayout::photoElement>(
      pageLayout::createElementWithTypeID("pageLayout.photoFrameElement"));
  ASSERT_TRUE(holder);
  holder->setSizeFromRect(CoreGraphics::makeRect(0, 0, 400, 600));
  const imageManagement::imageRefPtr picture = userImage(writePicture("photo.png", photoColour));
  ASSERT_TRUE(picture);
  holder->setPhoto(picture);
  // The page is emptied first so that the photo holder sits at index 0, which the resize at the
  // start of each case relies on.
  s.front()->item.clear();
  s.front()->addElement(holder);
  // A cancelled editor offers no dialog even though the card has a user image. Library art alone
  // offers none either, and two graphics sharing one image give a single row. The shelf is marked
  // for a rebuild only when the style was saved.
  const struct {
    const char* name;
    bool saves;
    std::vector<std::string> graphics;  // "library" or a user file's name
    int32_t rows;                       // -1: no dialog
    bool rebuild;
  } cases[] = {
      {"cancelled", false, {"mine.png"}, -1, false},
      {"library clip-art only", true, {"library"}, -1, true},
      {"one user image in two graphics", true, {"mine.png", "mine.png"}, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the graphics of the case before and keeps the photo holder at index 0.
    s.front()->item.resize(1);
    // Made once per case and shared, so that "mine.png" listed twice writes one file and gives
    // both graphics the same image reference.
    imageManagement::imageRefPtr mine;
    for (const std::string& g : c.graphics) {
      if (g == "library") {
        auto image = std::make_shared<imageManagement::imageRef>();
        image->file = framework::FolderItem::create(writePicture("library.png", Qt::blue));
        // The file lies in the same folder as the user's pictures, so only the UUID and the
        // location set here mark the image as belonging to the library.
        image->UUID = "library-image";
        image->location = "library";
        addGraphic(image);
      } else {
        if (!mine) mine = userImage(writePicture(g, Qt::blue));
        addGraphic(mine);
      }
    }
    // Cleared for each case, so that a true value afterwards was set by this case's command.
    window->cardShelf()->rebuild = false;
    window->saves = c.saves;
    const size_t before = window->edited.size();
    // The photo in the holder was opened the same way as a user image, yet it is not offered: the
    // library case expects no dialog with the photo on the page.
    EXPECT_EQ(saveAsStyle(), c.rows);
    EXPECT_EQ(window->cardShelf()->rebuild, c.rebuild);
    // The editor runs exactly once per command, in the cancelled case too.
    ASSERT_EQ(window->edited.size(), before + 1);
    const stylesManagement::stylePtr style = window->edited.back();
    EXPECT_EQ(style->name.toUTF8(), window->title());
    EXPECT_TRUE(style->styleData);
  }

  // The preview: the front page 256 pixels long, without the photo.
  const CoreGraphics::imagePtr preview = window->edited.back()->preview();
  ASSERT_TRUE(preview);
  const QImage shown = coregraphics::CGImageGetQImage(static_cast<coregraphics::CGImageRef>(preview->Handle()));
  // Only the longer side is fixed at 256; the other follows from the page's proportions, so the
  // test takes the larger of the two.
  EXPECT_EQ(std::max(shown.width(), shown.height()), 256);
  int photoPixels = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QColor p = shown.pixelColor(x, y);
      photoPixels += photoGreen(p);
    }
  EXPECT_EQ(photoPixels, 0);
  // The counterpart to the count of 0: the same card at the same size, this time with the photo.
  // Without it, a photo that never drew at all would pass the check above.
  const CoreGraphics::imagePtr withPhoto = s.card->generateCardImage(256, false, false);
  ASSERT_TRUE(withPhoto);
  const QImage full = coregraphics::CGImageGetQImage(static_cast<coregraphics::CGImageRef>(withPhoto->Handle()));
  EXPECT_TRUE(photoGreen(full.pixelColor(full.width() / 2, full.height() / 2))) << "the photo, when not left out";
}

}  // namespace
