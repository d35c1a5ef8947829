// The window's clipboard and element commands on the real editor, model,
// undo engine and offscreen clipboard: copy and paste through the
// shortcuts, refused clipboard data, text pastes, duplicate, the stacking
// moves, cut with undo and redo, and the image commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "app/elementClipboard.h"
#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015VelaValue.h"
#include "elements/textCaptionElement.h"
#include "elements/textCoreElement.h"
#include "graphics/GeometrySavedForm.h"
#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "images/graphicElement.h"
#include "images/imageElementKinds.h"
#include "images/imageRef.h"
#include "images/openFile.h"
#include "inspector/propertyEditor.h"
#include "library/addToLibrary.h"
#include "model/elementFactory.h"
#include "model/selectedPiece.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/native/NSPageLayout.h"
#include "platform/native/NSPrintInfo.h"
#include "platform/runtime/Registry.h"
#include "tests/app/MainWindowProbe.h"
#include "tests/app/RevealRecorder.h"

namespace {

using main_window_probe::windowSetup;
constexpr const char* kType = ::mainWindow::mainWindow::kElementClipboardType;

// GoogleTest builds a new fixture for each test, so the window setup and the folder start afresh,
// while the clipboard belongs to the whole process and has to be emptied in SetUp.
class MainWindowClipboardTest : public ::testing::Test {
 protected:
  // The tests count on the opened card having five elements on its front page and a page of 400 ×
  // 600. The totals of 5, 6 and 7 and the centre at 200, 300 follow from that.
  windowSetup s;
  void SetUp() override {
    s.openCard();
    // Without this, data left by an earlier test could satisfy a check that expects this test's
    // own copy.
    QApplication::clipboard()->clear();
  }
  // Makes the element the card's selection by replacing the whole selection object, the way the
  // menu commands find their target. The page ID has to go with it, and the front page's is used,
  // so the element must be on that page.
  void select(const pageLayout::elementPtr& e) {
    s.card->selItem = std::make_shared<pageLayout::selectedPiece>();
    s.card->selItem->piece = e;
    s.card->selItem->pageID = s.front()->ID;
  }
  // Null when the card has no selection, so a comparison with an expected element fails instead of
  // crashing.
  pageLayout::elementPtr selected() const { return s.card->selItem ? s.card->selItem->piece : nullptr; }
  // Adds a text box straight to the front page, without going through a command. The box gets the
  // undo engine last, after its size and text are set and it is on the page.
  pageLayout::elementPtr addTextBox(const char* text) {
    auto box = std::dynamic_pointer_cast<pageLayout::textCoreElement>(
        pageLayout::createElementWithTypeID("pageLayout.textElement"));
    box->setSizeFromRect(CoreGraphics::makeRect(50, 300, 120, 80));
    box->Text(text);
    s.front()->addElement(box);
    box->undoEngine(s.engine());
    return box;
  }
  // Puts bytes on the clipboard under the element format without any encoding, so malformed data
  // can reach the paste command. The explicit length keeps zero bytes in the middle of an archive.
  void putRawData(const std::string& bytes) {
    auto* data = new QMimeData;
    data->setData(kType, QByteArray(bytes.data(), qsizetype(bytes.size())));
    // The clipboard takes ownership of the QMimeData, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
  }
  // Archives any root object, including ones the copy command would not write. The result is a
  // copy of the block's bytes, taken by length, so it outlives the block and may contain zero
  // bytes.
  static std::string archiveOf(native::Object* root) {
    auto block =
        Mervane2015::VelaValue(Mervane2015::NSArchiveDataWithRootObject(root)).objectAs<framework::MemoryBlock>();
    return std::string(reinterpret_cast<const char*>(block->data()), block->size());
  }
  // Reads the ID out of the element's settings, the same key that the copied dictionary carries,
  // so the two can be compared directly.
  static framework::String id(const pageLayout::elementPtr& e) {
    return CoreFoundation::Value(e->settings(), "_objectID", framework::Variant()).stringValue();
  }
  // Compares by value with a tolerance of 0.001 on each axis. Comparing the pointers themselves
  // would only tell whether both elements share one point object.
  static bool samePoint(const CoreGraphics::pointPtr& a, const CoreGraphics::pointPtr& b) {
    return std::abs(a->X - b->X) < 1e-3 && std::abs(a->Y - b->Y) < 1e-3;
  }
  // A 40 × 30 PNG of that name in the test's folder; its path.
  std::string writePicture(const std::string& name) {
    // The file lies in the fixture's own folder, so the same name in two tests does not collide. A
    // failed save is reported but the path is still returned.
    const std::string path = folder.file(name);
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(QColor(30, 160, 90));
    EXPECT_TRUE(pixels.save(QString::fromStdString(path), "PNG"));
    return path;
  }
  // A user file's reference as the program opens one, else a library image's.
  static imageManagement::imageRefPtr reference(const std::string& path, const char* location) {
    // The location picks the route: "file" goes through openFile, while any other value gets a
    // reference built by hand. For example, "library" gives the UUID "library-image" and the
    // location "library".
    if (std::string(location) == "file")
      return imageManagement::openFile(framework::FolderItem::create(path), "file", false);
    auto image = std::make_shared<imageManagement::imageRef>();
    image->file = framework::FolderItem::create(path);
    image->UUID = framework::String(std::string(location) + "-image");
    image->location = location;
    return image;
  }
  // A clip-art graphic of the image on the front page.
  pageLayout::elementPtr addGraphic(const imageManagement::imageRefPtr& image) {
    // The graphic is put on the page directly, so tests that use it start from a finished element
    // and not from the import command.
    auto graphic = std::make_shared<pageLayout::graphicElement>();
    graphic->setSizeFromRect(CoreGraphics::makeRect(10, 10, 50, 50));
    graphic->image = image;
    s.front()->addElement(graphic);
    return graphic;
  }
  testing_support::TempDir folder;
};

TEST_F(MainWindowClipboardTest, CopyAndPasteShortcutsLayACopyOnTop) {
  native::AutoreleasePool pool;
  s.show();
  const pageLayout::elementPtr box = addTextBox("Hello");
  // A rotation other than zero, so that the comparison after the paste shows that the angle
  // travelled with the data.
  box->rotation(30);
  select(box);
  QWidget* canvas = s.window->myEditor()->widget();
  // Key events are sent to the canvas, and shortcuts depend on the active window and the focus, so
  // both are set before the first key.
  s.window->activateWindow();
  canvas->setFocus();
  QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->formats(), QStringList{kType}) << "one format, no text or picture form";
  const QByteArray raw = data->data(kType);
  std::string reason;
  const CFDictionaryPtr decoded =
      ::mainWindow::elementClipboard::decode(std::string(raw.constData(), size_t(raw.size())), reason);
  // The decoder fills in the reason when it refuses, and an early stop here keeps the lines below
  // from using a null dictionary.
  ASSERT_TRUE(decoded) << reason;
  // The same number of keys on both sides shows that the round trip through the archive neither
  // dropped nor added a setting.
  EXPECT_TRUE(decoded->DictionaryValue()->count() == box->settings()->DictionaryValue()->count());
  // The clipboard still holds the original's ID. The new ID checked further down must therefore
  // come from the paste and not from the copy.
  EXPECT_EQ(CoreFoundation::Value(decoded, "_objectID", framework::Variant()).stringValue(), id(box));

  QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
  // Five elements of the card, the text box and the pasted copy make seven. The copy is last in
  // the list, which is the top of the stack.
  ASSERT_EQ(s.front()->item.size(), 7u);
  const pageLayout::elementPtr pasted = s.front()->item.back();
  EXPECT_EQ(CoreFoundation::Value(pasted->settings(), "type", framework::Variant()).stringValue(),
            framework::String("pageLayout.textElement"));
  EXPECT_TRUE(samePoint(pasted->topLeft, box->topLeft));
  EXPECT_TRUE(samePoint(pasted->bottomRight, box->bottomRight));
  EXPECT_FLOAT_EQ(pasted->rotation(), box->rotation());
  EXPECT_NE(id(pasted), id(box));
  EXPECT_EQ(selected(), pasted);
  EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Paste Text Box\""));
  // One undo goes from seven elements back to six, with the source box on top again.
  s.window->_EditUndo_Action();
  EXPECT_EQ(s.front()->item.size(), 6u);
  EXPECT_EQ(s.front()->item.back(), box) << "only the paste is taken away";
}

TEST_F(MainWindowClipboardTest, PasteKeepsCoordinatesOnAnotherPageSize) {
  native::AutoreleasePool pool;
  for (const char* typeID : {"pageLayout.ovalCaption"}) {
    SCOPED_TRACE(typeID);
    pageLayout::elementPtr source = pageLayout::createElementWithTypeID(typeID);
    ASSERT_TRUE(source);
    source->setSizeFromRect(CoreGraphics::makeRect(300, 500, 200, 150));
    s.front()->addElement(source);
    source->undoEngine(s.engine());
    select(source);
    // A new point with the same numbers, not a second pointer to the source's corner, so a change
    // to that corner during the page resize could not alter the expected value.
    const CoreGraphics::pointPtr before = CoreGraphics::makePoint(source->topLeft->X, source->topLeft->Y);
    s.window->_EditCopy_Action();
    // The page shrinks between copy and paste. The pasted corner must still be at 300, 500,
    // neither scaled nor pulled onto the 200 × 300 page.
    s.card->adjustPageSize(CoreGraphics::makeSize(200, 300));
    s.window->myEditor()->SelectPage(0);
    ASSERT_TRUE(s.window->_EditPaste_Action());
    const pageLayout::elementPtr pasted = s.front()->item.back();
    EXPECT_TRUE(samePoint(pasted->topLeft, before)) << "the archived position, partly off the smaller page";
    // Restores the page so that a further type added to the list would start from the same size.
    s.card->adjustPageSize(CoreGraphics::makeSize(400, 600));
  }
}

TEST_F(MainWindowClipboardTest, RefusedClipboardDataPastesNothing) {
  native::AutoreleasePool pool;
  // Starts from the settings of a real element and replaces one value. The rest stays plausible,
  // so the refusal can be tied to that key, whose quoted name is the expected reason.
  const auto settingsWith = [&](const char* key, const framework::Variant& value) {
    const CFDictionaryPtr d = s.rectangle(0)->settings();
    CoreFoundation::Value(d, key) = value;
    return archiveOf(d->Handle());
  };
  auto array = std::make_shared<CFArray>();
  array->AddValue(std::make_shared<CFString>("x"));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each row pairs clipboard bytes with a fragment that the logged reason must contain. The rows
  // cover different stages: bytes that do not decode, a root of the wrong kind, single bad values
  // in a good dictionary, and sheer size, where 9 << 20 gives 9,437,184 bytes.
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } table[] = {
      {"random bytes", std::string("\x13\x37 not an archive at all", 24), "damaged"},
      {"an array root", archiveOf(array->Handle()), "no dictionary"},
      {"an unknown type", settingsWith("type", framework::Variant(framework::String("pageLayout.noSuchThing"))),
       "\"type\""},
      {"a NaN corner",
       settingsWith("topLeft", framework::Variant(CoreGraphics::asCFArray(CoreGraphics::makePoint(nan, 4)))),
       "\"topLeft\""},
      {"an infinite rotation", settingsWith("rotation", framework::Variant(std::numeric_limits<double>::infinity())),
       "\"rotation\""},
      {"9 MiB", std::string(size_t(9) << 20, 'x'), "more than"},
      {"a class outside the allow-list",
       testing_support::readFile(testing_support::fixturesPath() + "/clipboard/rootOutsideAllowList.bplist"),
       "nothing that can be read"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    putRawData(row.bytes);
    // A new capture for each row, so a message logged for an earlier row cannot satisfy this one.
    framework::SystemLog::Capture log;
    const size_t records = s.engine()->undoStack.size();
    EXPECT_FALSE(s.window->_EditPaste_Action());
    // Nothing is added by any row, so the count stays at the card's five throughout the loop. The
    // undo stack must not grow either, or the user would get an undo step that does nothing.
    EXPECT_EQ(s.front()->item.size(), 5u);
    EXPECT_EQ(s.engine()->undoStack.size(), records);
    EXPECT_TRUE(log.contains("mainWindow._EditPaste_Action refused the clipboard data: ")) << log.lines().size();
    EXPECT_TRUE(log.contains(row.reason));
  }
}

TEST_F(MainWindowClipboardTest, TextMakesACentredTextBoxUnlessTheTextEditorHasFocus) {
  native::AutoreleasePool pool;
  QApplication::clipboard()->setText("Many happy returns");
  // The result does not tell whether something was pasted: false comes back here although a text
  // box is added, as the next check shows.
  EXPECT_FALSE(s.window->_EditPaste_Action()) << "a text paste answers false";
  ASSERT_EQ(s.front()->item.size(), 6u);
  const auto box = std::dynamic_pointer_cast<pageLayout::textCoreElement>(s.front()->item.back());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Text(), framework::String("Many happy returns"));
  // The middle of the 400 × 600 page is 200, 300. The tolerance of 0.5 allows for rounding of the
  // box's size.
  EXPECT_NEAR(box->center()->X, 200, 0.5);
  EXPECT_NEAR(box->center()->Y, 300, 0.5);
  EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Paste Text Box\""));

  s.show();
  s.window->myTextEditor()->setVisible(true);
  s.window->activateWindow();
  s.window->myTextEditor()->setFocus();
  // Focus arrives through the event loop, so the test waits for it. Pasting earlier would take the
  // branch that adds a text box.
  ASSERT_TRUE(testing_support::processEventsUntil(
      [&] { return QApplication::focusWidget() == s.window->myTextEditor(); }, 3000));
  s.window->_EditPaste_Action();
  // The clipboard still holds the same text, so the focus is what makes the difference: the count
  // stays at six.
  EXPECT_EQ(s.front()->item.size(), 6u) << "no element while the text editor is focused";
}

TEST_F(MainWindowClipboardTest, DuplicateNearTheEdgeIsMovedThenKeptOnThePage) {
  native::AutoreleasePool pool;
  const pageLayout::elementPtr corner = s.rectangle(4);
  // A box of 60 × 60 at 360, 560 has its centre at 390, 590 and already reaches past the page edge
  // at 400, 600. Any sizeable shift to the lower right would therefore put the centre off the
  // page.
  corner->setSizeFromRect(CoreGraphics::makeRect(360, 560, 60, 60));
  select(corner);
  const size_t records = s.engine()->undoStack.size();
  s.window->_ElementDuplicate_Action();
  ASSERT_EQ(s.front()->item.size(), 6u);
  const pageLayout::elementPtr copy = s.front()->item.back();
  // The copy, its shift and the correction at the edge count as a single undo step.
  EXPECT_EQ(s.engine()->undoStack.size(), records + 1) << "one item";
  EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Duplicate ") + copy->elementTitle() + "\"");
  EXPECT_NEAR(corner->center()->X, 390, 0.01) << "the original stays";
  EXPECT_GT(copy->center()->X, 390.5f) << "moved right";
  EXPECT_GT(copy->center()->Y, 590.5f) << "moved down";
  // The two bounds together pin the centre between 390.5 and 400.01. The lower one proves a shift
  // took place, the upper one that it was limited to the page width.
  EXPECT_LE(copy->center()->X, 400.01f) << "then kept on the page, not at 410";
  EXPECT_LE(copy->center()->Y, 600.01f);
}

TEST_F(MainWindowClipboardTest, StackingMovesByPosition) {
  native::AutoreleasePool pool;
  using W = ::mainWindow::mainWindow;
  // Start and expected index for each command, from the bottom (0), the middle (2) and the top (4)
  // of five elements. Rows with equal indexes are moves that have nowhere to go.
  const struct {
    const char* name;
    bool (W::*command)();
    size_t from;
    size_t to;
  } table[] = {
      {"bottom to back", &W::_ElementMovetoBack_Action, 0, 0},
      {"bottom backwards", &W::_ElementMoveBackwards_Action, 0, 0},
      {"bottom forwards", &W::_ElementMoveForwards_Action, 0, 1},
      {"bottom to front", &W::_ElementMovetoFront_Action, 0, 4},
      {"middle to back", &W::_ElementMovetoBack_Action, 2, 0},
      {"middle backwards", &W::_ElementMoveBackwards_Action, 2, 1},
      {"middle forwards", &W::_ElementMoveForwards_Action, 2, 3},
      {"middle to front", &W::_ElementMovetoFront_Action, 2, 4},
      {"top to back", &W::_ElementMovetoBack_Action, 4, 0},
      {"top backwards", &W::_ElementMoveBackwards_Action, 4, 3},
      {"top forwards", &W::_ElementMoveForwards_Action, 4, 4},
      {"top to front", &W::_ElementMovetoFront_Action, 4, 4},
  };
  // A copy of the list of pointers, so putting it back restores the order without recreating the
  // elements.
  const auto original = s.front()->item;
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    // The order is reset before the element is looked up, since the previous row may have moved
    // things. The undo stack is not reset, which is why its size is compared with a count taken in
    // this row.
    s.front()->item = original;
    const pageLayout::elementPtr moved = s.rectangle(row.from);
    select(moved);
    const size_t records = s.engine()->undoStack.size();
    EXPECT_TRUE((s.window.get()->*row.command)());
    EXPECT_EQ(s.front()->item[row.to], moved);
    // A move that changes nothing must not leave an undo record. "Top forwards" goes from 4 to 4
    // and adds none, "middle forwards" goes from 2 to 3 and adds one, yet both commands answer
    // true.
    EXPECT_EQ(s.engine()->undoStack.size(), records + (row.from != row.to ? 1 : 0));
  }
}

TEST_F(MainWindowClipboardTest, CutUndoRedoAndDeleteCaptions) {
  native::AutoreleasePool pool;
  const pageLayout::elementPtr third = s.rectangle(2);
  select(third);
  s.window->_EditCut_Action();
  EXPECT_EQ(s.front()->item.size(), 4u);
  EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Cut ") + third->elementTitle() + "\"");
  // Cut writes the same clipboard format as copy, so what it removes can be pasted again.
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(kType));
  s.window->_EditUndo_Action();
  // Undo must bring back the same object, not an equal one, and at index 2 rather than on top.
  EXPECT_EQ(s.front()->item[2], third) << "back at its index";
  s.window->_EditRedo_Action();
  EXPECT_EQ(s.front()->item.size(), 4u);

  const pageLayout::elementPtr box = addTextBox("Bye");
  select(box);
  // The same removal through another command has its own caption: "Delete" here, "Cut" above.
  s.window->_EditClear_Action();
  EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Delete Text Box\""));
}

TEST_F(MainWindowClipboardTest, RevealAnswersForImageElementsOnly) {
  native::AutoreleasePool pool;
  testing_support::RevealRecorder reveals;
  const pageLayout::elementPtr photo = std::make_shared<pageLayout::graphicElement>();
  photo->setSizeFromRect(CoreGraphics::makeRect(10, 10, 50, 50));
  s.front()->addElement(photo);
  select(photo);
  // The answer depends on the kind of element, not on whether a file could be shown. That is why
  // true comes back here although no path is recorded.
  EXPECT_TRUE(s.window->_ElementRevealinFinder_Action()) << "an image element without an image";
  select(s.rectangle(0));
  EXPECT_FALSE(s.window->_ElementRevealinFinder_Action()) << "a shape";
  EXPECT_TRUE(reveals.paths.empty());

  for (const char* location : {"file", "library"}) {
    SCOPED_TRACE(location);
    const std::string png = writePicture(std::string(location) + ".png");
    const auto graphic = addGraphic(reference(png, location));
    select(graphic);
    EXPECT_TRUE(s.window->_ElementRevealinFinder_Action());
    // Stops before back() would be called on an empty list.
    ASSERT_FALSE(reveals.paths.empty());
    EXPECT_EQ(reveals.paths.back(), png);
  }
}

TEST_F(MainWindowClipboardTest, ImportClipartPlacesACentredGraphicOfAnImageOnly) {
  native::AutoreleasePool pool;
  // The recorders stand in for the file dialog and the message box, so the command runs through
  // without a user and what it asked for can be checked.
  framework::ui::FileDialogRecorder files;
  framework::ui::MsgBoxRecorder boxes;
  const std::string png = writePicture("flower.png");
  const std::string text = folder.file("notes.txt");
  testing_support::writeFile(text, "not an image");
  const struct {
    const char* name;
    framework::ui::FileDialogChoice answer;
    bool adds;
  } cases[] = {
      {"an image", {png, ""}, true},
      {"a text file", {text, ""}, false},
      {"cancel", framework::ui::FileDialogChoice::cancel(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Counts are taken anew for each case because the graphic from the first case stays on the
    // page.
    const size_t before = s.front()->item.size(), boxesBefore = boxes.texts().size();
    const size_t recorded = s.engine()->undoStack.size();
    files.answerWith({c.answer});
    // True in all three cases, even after a cancel, so success has to be judged by the page and
    // the undo stack.
    EXPECT_TRUE(s.window->_ElementImportclipartfromfile_Action());
    ASSERT_FALSE(files.dialogs().empty());
    EXPECT_EQ(files.dialogs().back().window, nullptr) << "application-modal";
    EXPECT_EQ(files.dialogs().back().typeNames, ImagesWritableMac::All() + ImagesReadableMac::All());
    EXPECT_EQ(s.front()->item.size(), before + (c.adds ? 1 : 0));
    EXPECT_EQ(s.engine()->undoStack.size(), recorded + (c.adds ? 1 : 0));
    // The text file brings up one message; a cancel stays silent.
    EXPECT_EQ(boxes.texts().size(), boxesBefore + (std::string(c.name) == "a text file" ? 1 : 0));
    if (!c.adds) continue;
    const auto graphic = std::dynamic_pointer_cast<pageLayout::graphicElement>(s.front()->item.back());
    ASSERT_TRUE(graphic);
    ASSERT_TRUE(graphic->image && graphic->image->file);
    EXPECT_EQ(graphic->image->file->nativePath(), png);
    // The graphic is 100 × 100 around the page centre 200, 300, so it runs from 150, 250 to 250,
    // 350. The picture's own 40 × 30 does not show in the box.
    EXPECT_TRUE(samePoint(graphic->topLeft, CoreGraphics::makePoint(150, 250)));
    EXPECT_TRUE(samePoint(graphic->bottomRight, CoreGraphics::makePoint(250, 350)));
    EXPECT_EQ(selected(), graphic);
    EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Add Graphic\""));
  }
  ASSERT_EQ(boxes.texts().size(), 1u);
  // rfind with position 0 matches at the start of the text alone, so this tests the beginning of
  // the message and leaves its ending open.
  EXPECT_EQ(boxes.texts()[0].rfind("The file \"notes.txt\" cannot be used by ", 0), 0u) << boxes.texts()[0];
}

TEST_F(MainWindowClipboardTest, AddGraphicToLibraryListsTheImageWithoutItsMask) {
  native::AutoreleasePool pool;
  const imageManagement::imageRefPtr image = reference(writePicture("user.png"), "file");
  select(addGraphic(image));
  // Starting values that fail the checks below, so the test cannot pass if the callback finds no
  // dialog.
  int32_t listed = -1;
  bool mask = true;
  imageManagement::imageRefPtr first;
  // Has to be queued before the command, which does not return until the dialog closes. The
  // callback then runs from the dialog's event loop, reads the list and closes it with Escape.
  QTimer::singleShot(0, [&] {
    addToLibrary::addToLibrary* dialog = addToLibrary::addToLibrary::existing();
    if (!dialog) return;
    listed = dialog->fileCount();
    if (listed > 0) first = dialog->file(0), mask = dialog->fileIsMask(0);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_TRUE(s.window->_ElementAddGraphictoLibrary_Action());
  EXPECT_EQ(listed, 1);
  // The dialog lists the very reference held by the selected graphic, not a second one made for
  // the same file.
  EXPECT_EQ(first, image);
  EXPECT_FALSE(mask);
  EXPECT_EQ(addToLibrary::addToLibrary::existing(), nullptr) << "the dialog has closed";
}

TEST_F(MainWindowClipboardTest, PageSetupRunsTheInspectorsPageSetup) {
  std::vector<native::NSPrintInfo*> shown;
  // Replaces the native page setup panel by a function that notes its argument and answers true,
  // as if the user had accepted.
  const native::PageLayoutRunner previous = native::setPageLayoutRunner([&](native::NSPrintInfo* info) {
    shown.push_back(info);
    return true;
  });
  // Puts the earlier runner back even when an assertion leaves the test early. It is declared
  // after the list, so it runs before the list that the runner refers to is destroyed.
  const framework::ScopeExit restore([&] { native::setPageLayoutRunner(previous); });
  s.window->propsEditor()->editElement(nullptr, s.window.get());  // as an opened card binds it
  EXPECT_TRUE(s.window->_fileCardSetup_Action());
  ASSERT_EQ(shown.size(), 1u);
  // Compares identity: the panel must be given the card's own print info, because changes made to
  // a copy would not reach the card.
  EXPECT_EQ(static_cast<native::Object*>(shown[0]), s.card->setup->NSPageSetup->ID());
  EXPECT_EQ(s.engine()->getUndoMenuCaption(), framework::String("Undo \"Change Page Setup\""));
}

TEST_F(MainWindowClipboardTest, APastedBalloonGetsAFreshTailAndAPastedPhotoNoBorder) {
  native::AutoreleasePool pool;
  pageLayout::registerImageElementKinds();
  const pageLayout::elementPtr balloon = pageLayout::createElementWithTypeID("pageLayout.rectangleCaption");
  ASSERT_TRUE(balloon);
  balloon->setSizeFromRect(CoreGraphics::makeRect(50, 300, 120, 80));
  // A tail position unlike the one a new balloon gets, so a tail carried over by the paste would
  // be noticed.
  std::dynamic_pointer_cast<pageLayout::textCaptionElement>(balloon)->setTail(150, 170);
  s.front()->addElement(balloon);
  select(balloon);
  s.window->_EditCopy_Action();
  EXPECT_TRUE(s.window->_EditPaste_Action());
  const pageLayout::elementPtr pasted = selected();
  ASSERT_NE(pasted, balloon);
  ASSERT_EQ(pasted->additionalPoints.size(), 1u);
  // A balloon that stays off the page and supplies the expected tail. It has the same rectangle as
  // the source, since the tail is set from radius() + 20 and the radius is taken after the size is
  // set.
  const pageLayout::elementPtr fresh = pageLayout::createElementWithTypeID("pageLayout.rectangleCaption");
  fresh->setSizeFromRect(CoreGraphics::makeRect(50, 300, 120, 80));
  std::dynamic_pointer_cast<pageLayout::textCaptionElement>(fresh)->setTail(fresh->radius() + 20, 50);
  EXPECT_TRUE(samePoint(pasted->additionalPoints[0], fresh->additionalPoints[0])) << "the new balloon's tail";
  EXPECT_FALSE(samePoint(pasted->additionalPoints[0], balloon->additionalPoints[0]));

  const pageLayout::elementPtr photo = pageLayout::createElementWithTypeID("pageLayout.photoFrameElement");
  ASSERT_TRUE(photo && photo->border);
  photo->setSizeFromRect(CoreGraphics::makeRect(50, 300, 120, 80));
  // A width other than zero, so that the zero on the pasted photo has to come from the paste.
  photo->border->width = 6;
  s.front()->addElement(photo);
  select(photo);
  s.window->_EditCopy_Action();
  EXPECT_TRUE(s.window->_EditPaste_Action());
  // Paste moves the selection to the new element. If it were still the source, the border checks
  // below would look at the wrong photo.
  ASSERT_NE(selected(), photo);
  ASSERT_TRUE(selected()->border);
  EXPECT_EQ(selected()->border->width, 0);
  EXPECT_EQ(photo->border->width, 6) << "the copied photo keeps its border";
}

}  // namespace
