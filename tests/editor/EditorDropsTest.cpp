// Drops onto the card editor: image files onto photo holders, library
// graphics and add-panel elements as new elements, and the one way new
// elements enter the shown page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <cmath>

#include "elements/ovalCaption.h"
#include "elements/squarePiece.h"
#include "images/graphicElement.h"
#include "images/imageElementKinds.h"
#include "images/imageManagement.h"
#include "model/elementFactory.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "tests/editor/EditorFixtures.h"
#include "tests/support/ImageFixtures.h"

using editor_fixtures::editorSetup;

namespace {

// The editor of the fixture with a page of 600 × 800 shown at scale 1, the
// image fixtures written, and Qt drag events sent to it.
struct dropSetup : editorSetup {
  // The widget is 20 larger than the page each way, which leaves the origin at (10, 10) at scale
  // 1. The larger card replaces the fixture's 400 × 600 one here, before elements are placed:
  // add() puts them on the current card and bind() shows that card.
  dropSetup() : editorSetup(620, 820) {
    pageLayout::registerImageElementKinds();
    card = editor_fixtures::makeCard(600, 800);

    for (const auto& fixture : testing_support::writeImageFixtures(files.path())) (void)fixture;
  }
  // showDropImage is static, so it is lowered here in case a test stops in the middle of a drag;
  // otherwise the next test would start with it raised.
  ~dropSetup() { pageLayout::photoElement::showDropImage = false; }

  std::string file(const std::string& name) const { return files.file(name); }
  static std::unique_ptr<QMimeData> filesDrag(const std::vector<std::string>& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const std::string& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    data->setUrls(urls);
    return data;
  }
  static std::unique_ptr<QMimeData> rawDrag(const char* type, const std::string& text) {
    auto data = std::make_unique<QMimeData>();
    data->setData(type, QByteArray::fromStdString(text));
    return data;
  }
  // Page points are editor points less the page's origin (10, 10).
  bool enter(const QMimeData& data, QPointF at) {
    // The event holds only a pointer to the data, so the caller keeps the data alive until the
    // send returns. The answer is whether the editor accepted the drag.
    QDragEnterEvent event(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &event);
    return event.isAccepted();
  }
  void over(const QMimeData& data, QPointF at) {
    QDragMoveEvent event(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &event);
  }
  void leave() {
    QDragLeaveEvent event;
    QApplication::sendEvent(&editor, &event);
  }
  void drop(const QMimeData& data, QPointF at) {
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &event);
  }
  // A whole drag: enter, move to the point, drop there.
  void dragAndDrop(const QMimeData& data, QPointF at) {
    // The answer of enter() is ignored: the drop is sent even after a refused enter, so a test
    // that needs the acceptance calls enter() itself.
    enter(data, at);
    over(data, at);
    drop(data, at);
  }
  size_t undoCount() const { return host.engine->undoStack.size(); }
  // An empty stack gives an empty caption, because back() on an empty vector is undefined; a
  // comparison with the expected caption then fails in the ordinary way.
  std::string lastCaption() const {
    return host.engine->undoStack.empty() ? "" : host.engine->undoStack.back()->caption.toUTF8();
  }

  testing_support::TempDir files;
};

TEST(editorDrops, AnImageFileOnAPhotoHolderBecomesItsPhotoWithOneUndoItem) {
  dropSetup s;
  auto holder = s.add<pageLayout::photoElement>(100, 100, 200, 150);
  s.bind();
  const auto photo = s.filesDrag({s.file("photo.jpg"), s.file("rgba.png")});
  // Page (10, 10) is outside the holder: the drag is accepted for its files before it reaches one,
  // and showDropImage is raised at once.
  ASSERT_TRUE(s.enter(*photo, {20, 20}));
  EXPECT_TRUE(pageLayout::photoElement::showDropImage);
  s.over(*photo, {210, 185});
  EXPECT_EQ(s.editor.dragHighlight, holder);
  s.drop(*photo, {210, 185});

  ASSERT_TRUE(holder->image);
  EXPECT_EQ(holder->image->file->name(), "photo.jpg") << "only the first file is used";
  ASSERT_TRUE(s.selection());
  EXPECT_EQ(s.selection()->piece, holder);
  EXPECT_TRUE(s.host.saw("showElementEditor"));
  EXPECT_EQ(s.undoCount(), 1u);
  EXPECT_EQ(s.lastCaption(), "Change Photo");
  EXPECT_FALSE(s.editor.dragHighlight);
  EXPECT_FALSE(pageLayout::photoElement::showDropImage);

  // The fixture's engine handler performs property items with swapValue, so the one item serves
  // both ways: Undo puts the empty value back and Redo the photo.
  s.host.engine->Undo();
  EXPECT_FALSE(holder->image) << "undo empties the holder again";
  s.host.engine->Redo();
  ASSERT_TRUE(holder->image);
  EXPECT_EQ(holder->image->file->name(), "photo.jpg");
}

TEST(editorDrops, FileDragsThatChangeNothing) {
  struct Row {
    const char* name;
    std::string file;
    QPointF at;
    bool message;
  };
  dropSetup s;
  auto holder = s.add<pageLayout::photoElement>(100, 100, 200, 150);
  s.bind();
  const Row rows[] = {
      {"a photo outside any holder", s.file("photo.jpg"), {500, 600}, false},
      {"a text file named .jpg onto the holder", s.file("text.jpg"), {210, 185}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // New recorders for each row, so a message of one row cannot be counted in another.
    framework::ui::MsgBoxRecorder boxes;
    framework::ui::MessageDialogRecorder dialogs;
    const auto data = s.filesDrag({row.file});
    // Both files pass the enter check, text.jpg too although it holds no image; its refusal shows
    // only in the message and the unchanged holder.
    ASSERT_TRUE(s.enter(*data, row.at));
    s.over(*data, row.at);
    s.drop(*data, row.at);
    EXPECT_FALSE(holder->image);
    EXPECT_EQ(s.selection(), nullptr);
    EXPECT_EQ(s.undoCount(), 0u);
    EXPECT_EQ(boxes.texts().size() + dialogs.dialogs().size() > 0, row.message);
    EXPECT_FALSE(s.editor.dragHighlight);
    EXPECT_FALSE(pageLayout::photoElement::showDropImage);
  }
}

TEST(editorDrops, OnlyLocalRegularFilesOfTheImageTypesOrContentEnter) {
  dropSetup s;
  s.bind();
  // A copy of the PNG under a name without a suffix, so that only its content can tell the type.
  const std::string bare = s.file("rgba");
  ASSERT_TRUE(QFile::copy(QString::fromStdString(s.file("rgba.png")), QString::fromStdString(bare)));
  auto web = std::make_unique<QMimeData>();
  web->setUrls({QUrl("http://example.com/photo.jpg")});
  struct Row {
    const char* name;
    const QMimeData* data;
    bool accepted;
  };
  // The rows hold raw pointers, so these objects, like web above, are kept in locals that outlive
  // the loop.
  const auto png = s.filesDrag({bare});
  const auto folder = s.filesDrag({s.files.path()});
  const auto unknown = s.rawDrag("application/x-other", "x");
  const Row rows[] = {
      {"a PNG without its extension, by content", png.get(), true},
      {"an http address", web.get(), false},
      {"a folder", folder.get(), false},
      {"a raw type not registered", unknown.get(), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // 7 is a marker set anew for each row: a refused drag must leave it untouched, an accepted one
    // must overwrite it with kDragFile.
    s.editor.dragType = 7;
    EXPECT_EQ(s.enter(*row.data, {50, 50}), row.accepted);
    EXPECT_EQ(s.editor.dragType, row.accepted ? pageLayout::cardEditor::kDragFile : 7) << "refused drags raise nothing";
    s.leave();
  }
}

TEST(editorDrops, WhileAFileIsDraggedTheTopmostHolderIsRingedAndRepaintsOnlyOnChange) {
  dropSetup s;
  auto lower = s.add<pageLayout::photoElement>(100, 100, 200, 150);
  auto upper = s.add<pageLayout::photoElement>(150, 150, 200, 150);
  s.bind();
  const auto photo = s.filesDrag({s.file("photo.jpg")});
  ASSERT_TRUE(s.enter(*photo, {20, 20}));
  // Page (250, 250) is on the lower holder's bottom edge and within the upper one; the later move
  // to page (110, 110) is over the lower one alone.
  s.over(*photo, {260, 260});
  EXPECT_EQ(s.editor.dragHighlight, upper);
  s.over(*photo, {120, 120});
  EXPECT_EQ(s.editor.dragHighlight, lower);
  // Repaints asked for by the change of ring are run off first, so a further paint would come from
  // the move to (125, 125), which stays on the lower holder.
  QApplication::processEvents();
  const int paints = s.editor.paints;
  s.over(*photo, {125, 125});
  QApplication::processEvents();
  EXPECT_EQ(s.editor.paints, paints) << "the same holder asks for no repaint";
  s.leave();
  EXPECT_FALSE(s.editor.dragHighlight);
  EXPECT_FALSE(pageLayout::photoElement::showDropImage);
}

TEST(editorDrops, GraphicsAndElementsDroppedBecomeNewElementsCentredOnTheDropPoint) {
  dropSetup s;
  s.bind();
  const auto graphic = s.rawDrag(pageLayout::cardEditor::kGraphicDragType, "NO-SUCH-UUID");
  // Page (300, 200), so a new box of 100 × 100 centred there starts at (250, 150).
  s.dragAndDrop(*graphic, {310, 210});
  ASSERT_EQ(s.page()->item.size(), 1u);
  auto added = std::dynamic_pointer_cast<pageLayout::graphicElement>(s.page()->item.back());
  ASSERT_TRUE(added) << "an unknown identifier still adds a graphic";
  EXPECT_FALSE(added->image);
  const CoreGraphics::rect box = added->getRect();
  // number() rounds to three decimals, so small float errors in the box do not break the text
  // comparison.
  EXPECT_EQ(editor_fixtures::recordingHost::number(box.x) + " " + editor_fixtures::recordingHost::number(box.y) + " " +
                editor_fixtures::recordingHost::number(box.width) + " " +
                editor_fixtures::recordingHost::number(box.height),
            "250 150 100 100");
  EXPECT_EQ(s.lastCaption(), "Add Graphic");

  s.dragAndDrop(*graphic, {5, 5});  // page (-5, -5): off the page
  const CoreGraphics::pointPtr clamped = s.page()->item.back()->center();
  EXPECT_NEAR(clamped->X, 0, 1e-4) << "the clamp keeps the centre on the page";
  EXPECT_NEAR(clamped->Y, 0, 1e-4);

  const char* const types[] = {
      "pageLayout.squarePiece",      "pageLayout.roundRectangleElement", "pageLayout.ovalPiece",
      "pageLayout.sealPiece",        "pageLayout.trianglePiece",         "pageLayout.flexibleStar",
      "pageLayout.HeartElement",     "pageLayout.lineElement",           "pageLayout.textElement",
      "pageLayout.ovalCaption",      "pageLayout.rectangleCaption",      "pageLayout.thoughtCaption",
      "pageLayout.photoFrameElement"};
  for (const char* type : types) {
    SCOPED_TRACE(type);
    const size_t before = s.page()->item.size();
    // The temporary drag data lives to the end of this full expression, long enough for all three
    // events.
    s.dragAndDrop(*s.rawDrag(pageLayout::cardEditor::kShapeDragType, type), {300, 400});
    ASSERT_EQ(s.page()->item.size(), before + 1);
    EXPECT_EQ(s.page()->item.back()->className(), pageLayout::createElementWithTypeID(type)->className());
  }
  const size_t before = s.page()->item.size();
  s.dragAndDrop(*s.rawDrag(pageLayout::cardEditor::kShapeDragType, "pageLayout.noSuchPiece"), {300, 400});
  EXPECT_EQ(s.page()->item.size(), before) << "an unknown type adds nothing";
}

TEST(editorDrops, AddingAnElementPlacesSelectsRenamesAndRecordsIt) {
  dropSetup s;
  s.bind();
  auto square = std::make_shared<pageLayout::squarePiece>();
  // Kept to show that the added element gets a new identifier even though the page holds no other
  // element to clash with.
  const int32_t ownID = square->objectID;
  s.editor.addItemToSelectedPage(square, true, "Duplicate ");
  const CoreGraphics::rect box = square->getRect();
  // The page's centre (300, 400) less 50 each way, half of a 100 × 100 box.
  EXPECT_FLOAT_EQ(box.x, 250);
  EXPECT_FLOAT_EQ(box.y, 350);
  EXPECT_EQ(s.selection()->piece, square);
  EXPECT_NE(square->objectID, ownID) << "always a new identifier";
  EXPECT_DOUBLE_EQ(square->border->width, 1.0);
  EXPECT_EQ(s.lastCaption(), "Duplicate Rectangle");

  auto balloon = std::make_shared<pageLayout::ovalCaption>();
  balloon->setSizeFromRect(CoreGraphics::makeRect(0, 0, 100, 100));
  s.editor.addItemToSelectedPage(balloon, false, "Add ");
  const CoreGraphics::pointPtr centre = balloon->center();
  ASSERT_EQ(balloon->additionalPoints.size(), 1u);
  // Measured from the centre, so the check of the additional point holds wherever the balloon was
  // placed.
  EXPECT_NEAR(balloon->additionalPoints[0]->X - centre->X, 69.49, 0.01);
  EXPECT_NEAR(balloon->additionalPoints[0]->Y - centre->Y, 58.31, 0.01);

  auto holder = std::make_shared<pageLayout::photoElement>();
  holder->border->width = 4;
  s.editor.addItemToSelectedPage(holder, true, "Add ");
  // A photo holder loses its border on entering the page, here from 4 to 0, while the square above
  // ends with 1.
  EXPECT_DOUBLE_EQ(holder->border->width, 0);
}

}  // namespace
