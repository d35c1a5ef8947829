// The frame editor driven as the user drives it: its first state, corner
// grabs and drags on the canvas, typed values, what the canvas shows, the
// mask choices, saving through the real add-graphics dialog, and closing.
#include "library/frameEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "imageio/imageSource.h"
#include "imageio/imageSourceFactories.h"
#include "images/frameDataObject.h"
#include "images/imageLibrary.h"
#include "images/imageManagement.h"
#include "images/openFile.h"
#include "library/addToLibrary.h"
#include "model/jollipostTheme.h"
#include "platform/framework/NumberFormat.h"
#include "platform/framework/ui/Application.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "tests/images/ImageLibraryFixtures.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedPreferences.h"

namespace {

using Editor = frameEditor::frameEditor;

// Border and photo differ by 255 in two channels, so the tolerance used by near() cannot mistake
// one for the other.
const QColor kBorder(0, 0, 255);
const QColor kPhoto(255, 0, 0);

// A 64 x 48 frame: an opaque blue border around a transparent window in
// rows 8 to 23 (the upper part, so that a picture drawn upside down shows).
QImage framePixels() {
  // The format carries alpha, which the transparent window needs. The 4 to 3 shape matches the
  // small canvas of 320 x 240, so the frame fills it without a margin.
  QImage pixels(64, 48, QImage::Format_ARGB32);
  pixels.fill(kBorder);
  for (int y = 8; y < 24; ++y)
    for (int x = 8; x < 56; ++x) pixels.setPixelColor(x, y, Qt::transparent);
  return pixels;
}

QImage solid(int width, int height, QColor colour) {
  QImage pixels(width, height, QImage::Format_RGB32);
  pixels.fill(colour);
  return pixels;
}

// Compares channel by channel and leaves alpha out. The default tolerance takes up the small
// changes made by JPEG coding and by scaling.
bool near(const QColor& a, const QColor& b, int tolerance = 24) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

bool isCheckerboard(const QColor& c) { return near(c, QColor(255, 255, 255), 2) || near(c, QColor(179, 179, 179), 2); }

// Each test starts with an open editor on a fresh frame in a test library. The helpers send mouse
// and key events straight to the widgets, and the tests then read the editor's public state, the
// painted pixels or the files written.
class FrameEditor : public library_fixtures::libraryTest {
 protected:
  void SetUp() override {
    libraryTest::SetUp();
    imageManagement::init();
    // The sample photo is plain red, and the frame has no red, so photo-coloured pixels on the
    // canvas can be told from the frame's own.
    ASSERT_TRUE(testing_support::saveImage(solid(64, 64, kPhoto), resourcesPath() + "/Snapfit Style Sample Photo.jpg",
                                           "jpegsave"));
    const std::string path = scratch("frame.png");
    ASSERT_TRUE(testing_support::saveImage(framePixels(), path, "pngsave"));
    frame = imageManagement::openFile(framework::FolderItem::create(path), "file", false);
    editor = new Editor();
    editor->createNewFrame(frame);
    // Lets the pending show and resize events run, so that a test finds the window laid out.
    QApplication::processEvents();
  }
  // Tests read the editor after it has closed, so the fixture owns it and deletes it here. The
  // pointer is not cleared: a test that calls TearDown itself must call SetUp before it ends, or
  // the editor would be deleted twice.
  void TearDown() override {
    delete editor;
    // A library dialog can outlive the save that showed it. It is removed here so that the next
    // test does not find it through existing().
    if (addToLibrary::addToLibrary* left = addToLibrary::addToLibrary::existing()) delete left;
    libraryTest::TearDown();
  }

  // The canvas 320 x 240 points: the frame fills it at scale 5.
  void useSmallCanvas() {
    // The controls beside the canvas take 204 points of the width, so 524 leaves 320. In the same
    // way 600 leaves 396 and 700 leaves 496.
    editor->resize(524, 240);
    QApplication::processEvents();
    // Painting comes before a test reads frameRect or presses, so that both work with the new
    // size.
    paint();
  }
  QImage paint() {
    // Grabbing the widget makes it paint into a pixmap at once, without waiting for the event
    // loop.
    QImage shown = editor->Canvas1()->grab().toImage();
    return shown;
  }
  void press(int x, int y) { QTest::mousePress(editor->Canvas1(), Qt::LeftButton, {}, QPoint(x, y)); }
  // The event is built by hand to look like a drag: Qt reports no causing button for a move and
  // lists the left button as held. It is sent directly, so the editor has handled it when this
  // returns.
  void moveTo(int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), editor->Canvas1()->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->Canvas1(), &move);
  }
  void release(int x, int y) { QTest::mouseRelease(editor->Canvas1(), Qt::LeftButton, {}, QPoint(x, y)); }
  // One move covers the whole distance, so limits are tested by a single jump and not by small
  // steps.
  void drag(QPoint from, QPoint to) {
    press(from.x(), from.y());
    moveTo(to.x(), to.y());
    release(to.x(), to.y());
  }
  void type(framework::ui::TextField* field, const char* text) {
    // With the old text selected, the first key replaces it. The keys then arrive one by one, so
    // the editor also sees the unfinished texts, such as "0" and "0." on the way to "0.05".
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  // Runs `save` while the add-graphics dialog, when it shows, is answered
  // with the key.
  bool withDialogAnswered(Qt::Key key, const std::function<bool()>& save) {
    // Saving blocks while the dialog is up, so the answer has to be queued first and is delivered
    // by the dialog's own event loop. If no dialog shows, the call runs when events are next
    // processed and finds nothing to press. It holds the key by value because it may run after
    // this method has returned.
    QTimer::singleShot(0, [key] {
      if (addToLibrary::addToLibrary* dialog = addToLibrary::addToLibrary::existing())
        if (dialog->isVisible()) QTest::keyClick(dialog, key);
    });
    return save();
  }
  // Gives bare file names from all levels below the user library, without their folders. A library
  // folder that does not exist yet counts as empty.
  std::vector<std::string> userLibraryFiles() const {
    std::vector<std::string> names;
    // The walker calls itself, so it needs a named std::function that it can capture by reference.
    const std::function<void(const framework::FolderItemPtr&)> walk = [&](const framework::FolderItemPtr& folder) {
      for (const auto& child : folder->children()) {
        if (child->isFolder())
          walk(child);
        else
          names.push_back(child->name());
      }
    };
    if (imageManagement::userLibraryFolder()->exists()) walk(imageManagement::userLibraryFolder());
    return names;
  }

  testing_support::ScopedPreferences preferences;
  // Shared with the editor. Saving changes this same object, so tests read the new file, location
  // and frame data from here.
  imageManagement::imageRefPtr frame;
  Editor* editor = nullptr;
};

void expectRect(const CoreGraphics::rect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}

}  // namespace

TEST_F(FrameEditor, ANewFrameShowsItsStartingState) {
  EXPECT_EQ(editor->title(), "Frame Editor");
  EXPECT_EQ(editor->size(), QSize(600, 400));
  EXPECT_EQ(editor->minimumContentSize(), QSize(64, 64));
  EXPECT_EQ(editor->maximumContentSize(), QSize(32000, 32000));
  EXPECT_TRUE(editor->isVisible());
  // Left and top start at a tenth and width and height at eight tenths, as fractions of the
  // picture. This leaves an equal border on opposite sides, and the fields show four decimals.
  for (framework::ui::TextField* field :
       {editor->leftValue(), editor->topValue(), editor->widthValue(), editor->heightValue()})
    EXPECT_EQ(field->text(), field == editor->leftValue() || field == editor->topValue() ? "0.1000" : "0.8000");
  EXPECT_EQ(editor->maskMenu()->text(), "No Mask");
  EXPECT_EQ(editor->imageInfo()->text(), "Image Information\nWidth: 64\nHeight: 48\n");
  EXPECT_FALSE(editor->helpButton()->isEnabled());
  EXPECT_EQ(editor->saveButton()->caption(), "Save");
  EXPECT_TRUE(editor->saveButton()->isDefaultButton());

  const std::vector<QWidget*> order = {editor->helpButton(), editor->leftValue(),   editor->topValue(),
                                       editor->widthValue(), editor->heightValue(), editor->maskMenu(),
                                       editor->chooseMask(), editor->saveButton()};
  // Each control must lead directly to the next one, so another widget slipped in between would
  // fail the test.
  for (size_t i = 0; i + 1 < order.size(); ++i) EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]) << i;

  // The row for a separate mask is entered from both other rows and left towards both, so the
  // button has to follow every such change and not just the first.
  for (int32_t row : {0, 2, 1, 2, 0}) {
    SCOPED_TRACE(row);
    // Row 0 is no mask, row 1 the frame as its own mask and row 2 a separate mask. Saving stores
    // the same number as maskUsage.
    editor->maskMenu()->setListIndex(row);
    EXPECT_EQ(editor->chooseMask()->isEnabled(), row == 2);
  }

  Editor untitled;
  // A reference without a picture has no size to show, so the information text falls back to a
  // fixed word.
  untitled.createNewFrame(std::make_shared<imageManagement::imageRef>());
  EXPECT_EQ(untitled.imageInfo()->text(), "Untitled");
}

TEST_F(FrameEditor, ChooseMaskAsksForAGreyPictureAndKeepsOnlyItsImages) {
  editor->maskMenu()->setListIndex(2);
  {
    // The recorder has no answer queued here, which counts as cancelling the dialog.
    framework::ui::FileDialogRecorder dialogs;
    editor->chooseMask()->push();
    ASSERT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_EQ(dialogs.dialogs()[0].window, editor);
    EXPECT_EQ(dialogs.dialogs()[0].prompt, "Choose a Grayscale image to use as a mask with this frame");
    EXPECT_EQ(dialogs.dialogs()[0].typeNames, ImagesReadableMac::All() + ImagesWritableMac::All());
    EXPECT_FALSE(editor->maskImage) << "cancelled: nothing changes";
    // The two mask members go together: both stay empty after a cancelled or failed choice, and
    // both are set after a good one.
    EXPECT_FALSE(editor->maskImageSafeForSaving);
  }
  {
    testing_support::writeFile(scratch("notes.txt"), "no picture");
    framework::ui::FileDialogRecorder dialogs;
    framework::ui::MsgBoxRecorder boxes;
    dialogs.answerWith({{scratch("notes.txt"), ""}});
    editor->chooseMask()->push();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Unable to open the image file \"notes.txt\""});
    EXPECT_FALSE(editor->maskImage);
    EXPECT_FALSE(editor->maskImageSafeForSaving);
  }
  ASSERT_TRUE(testing_support::saveImage(solid(64, 48, QColor(128, 128, 128)), scratch("mask.jp2"), "jp2ksave"));
  framework::ui::FileDialogRecorder dialogs;
  dialogs.answerWith({{scratch("mask.jp2"), ""}});
  editor->chooseMask()->push();
  // Has to stop the test when empty, since the next line reads through the pointer.
  ASSERT_TRUE(editor->maskImageSafeForSaving);
  EXPECT_EQ(editor->maskImageSafeForSaving->Width(), 64);
  EXPECT_TRUE(editor->maskImage);
}

// The reach is the straight distance to the corner and includes 5 itself. The corners lie at 32,
// 24 and 288, 216. The press at 35, 28 is 3 and 4 off, exactly 5. The press at 36, 28 is 4 off
// both ways, about 5.7, and takes nothing.
TEST_F(FrameEditor, APressGrabsACornerWithinFivePoints) {
  useSmallCanvas();
  expectRect(editor->frameRect, 0, 0, 320, 240);  // the photo box: 32, 24, 256, 192
  struct Case {
    const char* name;
    CoreGraphics::rect content;
    QPoint pressAt;
    int32_t grabbed;  // 0: nothing
  };
  // In the last case the box is just 3.2 x 2.4 points. The press is nearer to the bottom-right
  // corner, about 1.8 against 2.2, and still takes the top-left one, so the order of the tests
  // decides and not the distance.
  const Case cases[] = {
      {"exactly 5 from the top-left", {0.1f, 0.1f, 0.8f, 0.8f}, {35, 28}, 1},
      {"beyond 5 from both", {0.1f, 0.1f, 0.8f, 0.8f}, {36, 28}, 0},
      {"near the bottom-right", {0.1f, 0.1f, 0.8f, 0.8f}, {290, 214}, 2},
      {"both in reach: the top-left", {0.1f, 0.1f, 0.01f, 0.01f}, {34, 25}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor->contentRect = c.content;
    // The editor keeps dragPoint after the release, which is why it can be read below and why it
    // must be cleared before each case.
    editor->dragPoint = 0;
    drag(c.pressAt, {100, 100});
    EXPECT_EQ(editor->dragPoint, c.grabbed);
    if (c.grabbed == 0) {
      expectRect(editor->contentRect, c.content.x, c.content.y, c.content.width, c.content.height);
    } else if (c.grabbed == 1) {
      // The drag ends at 100 of 320 points, or 0.3125. The tiny box has its right edge at 0.11,
      // and the left edge stops there.
      EXPECT_FLOAT_EQ(editor->contentRect.x, std::min(100.0f / 320, c.content.x + c.content.width));
    }
  }

  editor->contentRect = {0.1f, 0.1f, 0.8f, 0.8f};
  editor->maskMenu()->setListIndex(1);
  paint();
  // This press took the top-left corner in the first case above, so the mask choice alone makes
  // the difference.
  drag({35, 28}, {100, 100});
  expectRect(editor->contentRect, 0.1f, 0.1f, 0.8f, 0.8f);  // the frame as mask takes no press

  editor->maskMenu()->setListIndex(0);
  editor->resize(396 - 396 + 204, 400);  // the canvas has no width left
  QApplication::processEvents();
  paint();
  EXPECT_EQ(editor->Canvas1()->width(), 0);
  editor->dragPoint = 0;
  press(0, 0);
  moveTo(1, 1);
  EXPECT_EQ(editor->dragPoint, 0);
  // With no width to divide by, turning a mouse position into a fraction would give infinity or
  // NaN, and such a value would then stay in the rectangle.
  for (float v : {editor->contentRect.x, editor->contentRect.y, editor->contentRect.width, editor->contentRect.height})
    EXPECT_TRUE(std::isfinite(v));
}

TEST_F(FrameEditor, DragsKeepTheRectangleInsideThePicture) {
  useSmallCanvas();
  struct Case {
    const char* name;
    CoreGraphics::rect content;
    QPoint from, to;
    CoreGraphics::rect expected;
  };
  // A bottom-right drag keeps the size between 0.1 and what is left up to the picture's edge. With
  // x at 0.95 just 0.05 is left, and the edge wins over the minimum. A top-left drag holds the
  // opposite corner still: from 0.9, 0.9 it may shrink the box to nothing, and moving the top to
  // 0.2 leaves a height of 0.7.
  const Case cases[] = {
      {"bottom-right beyond the right edge",
       {0.1f, 0.1f, 0.8f, 0.8f},
       {288, 216},
       {400, 120},
       {0.1f, 0.1f, 0.9f, 0.4f}},
      {"bottom-right left past the top-left", {0.1f, 0.1f, 0.8f, 0.8f}, {288, 216}, {0, 0}, {0.1f, 0.1f, 0.1f, 0.1f}},
      {"bottom-right with x above 0.9", {0.95f, 0.1f, 0.05f, 0.8f}, {320, 216}, {0, 216}, {0.95f, 0.1f, 0.05f, 0.8f}},
      {"top-left right past the bottom-right", {0.1f, 0.1f, 0.8f, 0.8f}, {32, 24}, {319, 239}, {0.9f, 0.9f, 0, 0}},
      {"top-left past the left edge", {0.1f, 0.1f, 0.8f, 0.8f}, {32, 24}, {-30, 48}, {0, 0.2f, 0.9f, 0.7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor->contentRect = c.content;
    drag(c.from, c.to);
    const CoreGraphics::rect& r = editor->contentRect;
    // The sizes come from subtracting floats, so they are compared with a small tolerance and not
    // bit by bit.
    EXPECT_NEAR(r.x, c.expected.x, 1e-6);
    EXPECT_NEAR(r.y, c.expected.y, 1e-6);
    EXPECT_NEAR(r.width, c.expected.width, 1e-6);
    EXPECT_NEAR(r.height, c.expected.height, 1e-6);
    EXPECT_EQ(editor->widthValue()->text(), framework::NumberFormat::format(double(r.width), "0.0000"))
        << "the fields follow the drag";
  }
}

TEST_F(FrameEditor, TypedValuesAreHeldToThePicture) {
  struct Case {
    const char* name;
    int field;  // 0 X, 1 Y, 2 W, 3 H
    const char* text;
    CoreGraphics::rect expected;
  };
  // Typing X or Y leaves the size alone, unlike a top-left drag, which changes it. Typing W is
  // held to between 0.1 and 1 less x, so 2 becomes 0.9. Text that is no number counts as 0 and
  // then meets the same limits, which gives 0 for X and 0.1 for W.
  const Case cases[] = {
      {"W below 0.1", 2, "0.05", {0.1f, 0.1f, 0.1f, 0.8f}},
      {"W beyond the right edge", 2, "2", {0.1f, 0.1f, 0.9f, 0.8f}},
      {"X keeps the width", 0, "0.5", {0.5f, 0.1f, 0.8f, 0.8f}},
      {"X at most the right edge", 0, "1", {0.9f, 0.1f, 0.8f, 0.8f}},
      {"Y below 0", 1, "-1", {0.1f, 0, 0.8f, 0.8f}},
      {"H beyond the bottom", 3, "1", {0.1f, 0.1f, 0.8f, 0.9f}},
      {"no number in W reads as 0", 2, "abc", {0.1f, 0.1f, 0.1f, 0.8f}},
      {"no number in X reads as 0", 0, "abc", {0, 0.1f, 0.8f, 0.8f}},
  };
  framework::ui::TextField* fields[] = {editor->leftValue(), editor->topValue(), editor->widthValue(),
                                        editor->heightValue()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rectangle is put back but the fields are not, so X still shows "1" when Y is typed. The
    // expected x of 0.1 shows that a field applies its own value and does not read the others
    // again.
    editor->contentRect = {0.1f, 0.1f, 0.8f, 0.8f};
    type(fields[c.field], c.text);
    const CoreGraphics::rect& r = editor->contentRect;
    EXPECT_NEAR(r.x, c.expected.x, 1e-6);
    EXPECT_NEAR(r.y, c.expected.y, 1e-6);
    EXPECT_NEAR(r.width, c.expected.width, 1e-6);
    EXPECT_NEAR(r.height, c.expected.height, 1e-6);
    // Writing the limited value back during typing would turn an unfinished "0." into other text,
    // and the next key would land in the wrong place.
    EXPECT_EQ(fields[c.field]->text(), c.text) << "the field keeps the text as typed";
  }
  editor->contentRect = {0.5f, 0.5f, 0.8f, 0.8f};  // wider than the limits allow
  // Were the written text treated like typed text, the width would be cut to 0.5, the part left to
  // the right of x.
  editor->UpdateTextField();
  expectRect(editor->contentRect, 0.5f, 0.5f, 0.8f, 0.8f);  // writing the fields applies nothing
  EXPECT_EQ(editor->widthValue()->text(), "0.8000");
}

TEST_F(FrameEditor, TheCanvasShowsTheFramePhotoAndHandlesUpright) {
  const QImage first = paint();
  // The width sets the scale: 396 / 64 is 6.1875, less than 400 / 48. The height becomes 48 x
  // 6.1875 = 297, and the remaining 103 points are split into 51.5 above and below.
  expectRect(editor->frameRect, 0, 51.5f, 396, 297);
  // These points lie above the frame, where the bare checkerboard shows. A step of 8 changes the
  // colour, and a step of 16, or of 8 both ways, brings it back.
  const QColor a = first.pixelColor(2, 2), b = first.pixelColor(10, 2);
  EXPECT_TRUE(isCheckerboard(a) && isCheckerboard(b) && a != b) << "8-point squares of white and grey 179";
  EXPECT_EQ(first.pixelColor(10, 10), a);
  EXPECT_EQ(first.pixelColor(2, 10), b);
  EXPECT_EQ(first.pixelColor(18, 2), a);

  editor->resize(700, 400);
  QApplication::processEvents();
  paint();
  expectRect(editor->frameRect, 0, 14, 496, 372);  // fitted anew: 496 / 64 = 7.75

  useSmallCanvas();              // the frame at scale 5: its window at 40 ... 280 x 40 ... 120
  drag({288, 216}, {144, 108});  // the box: 32, 24 to 144, 108
  const QImage shown = paint();
  EXPECT_TRUE(near(shown.pixelColor(100, 80), kPhoto)) << "the photo in the box, through the window";
  EXPECT_TRUE(isCheckerboard(shown.pixelColor(200, 80))) << "the window outside the box";
  // Drawn upside down, the window would reach from 120 to 200 and this point would not be blue.
  EXPECT_TRUE(near(shown.pixelColor(100, 160), kBorder)) << "the border below the window: drawn upright";
  EXPECT_TRUE(near(shown.pixelColor(32, 24), QColor(255, 255, 255), 2)) << "the top-left handle, under its grab point";
  // The white of the handle has equal red and green, and the blue border has neither, so a clear
  // lead of red can come from the outline alone, even where its edge is blended.
  EXPECT_GT(shown.pixelColor(27, 24).red(), shown.pixelColor(27, 24).green() + 60) << "its red outline";
  EXPECT_TRUE(near(shown.pixelColor(144, 108), QColor(255, 255, 255), 2)) << "the bottom-right handle";

  editor->maskMenu()->setListIndex(1);
  const QImage asMask = paint();
  // The same point showed the checkerboard a moment ago, so the content box no longer limits the
  // photo.
  EXPECT_TRUE(near(asMask.pixelColor(200, 80), kPhoto)) << "the photo fills the frame's window";
  EXPECT_TRUE(near(asMask.pixelColor(60, 60), kPhoto));
  for (const QPoint border : {QPoint(100, 160), QPoint(20, 20)}) {
    const QColor c = asMask.pixelColor(border);
    EXPECT_FALSE(near(c, kPhoto)) << "the opaque border holds the photo back";
    EXPECT_FALSE(near(c, kBorder)) << "the frame picture itself is not drawn";
  }
  // Both points lie in the same checkerboard square, so they match unless a handle is drawn over
  // them.
  EXPECT_TRUE(near(asMask.pixelColor(32, 24), asMask.pixelColor(34, 26), 2)) << "no handles";
}

TEST_F(FrameEditor, SavingWithASeparateMaskNeedsAMaskImage) {
  framework::ui::MessageDialogRecorder sheets;
  // Goes straight from row 0 to row 2. Passing through row 1 would supply the frame's own grey
  // copy as the mask, and the save would then have one.
  editor->maskMenu()->setListIndex(2);
  EXPECT_FALSE(editor->saveFrame());
  ASSERT_EQ(sheets.dialogs().size(), 1u);
  EXPECT_EQ(sheets.dialogs()[0].message, "Please select a mask image or change the mask options.");
  EXPECT_EQ(sheets.dialogs()[0].window, editor);
  EXPECT_EQ(sheets.dialogs()[0].icon, 1);
  // The check comes before the library dialog and before any writing, so a refused save leaves no
  // files behind.
  EXPECT_TRUE(userLibraryFiles().empty());
  EXPECT_FALSE(addToLibrary::addToLibrary::existing()) << "the library dialog was not shown";
}

TEST_F(FrameEditor, TheFrameAsItsOwnMaskIsFlaggedAndItsPreviewFlushed) {
  editor->maskMenu()->setListIndex(1);
  EXPECT_TRUE(withDialogAnswered(Qt::Key_Return, [&] { return editor->saveFrame(); }));
  EXPECT_TRUE(editor->saved);
  EXPECT_EQ(frame->location, "library");
  EXPECT_TRUE(frame->isMask);
  ASSERT_TRUE(frame->frameData);
  EXPECT_EQ(frame->frameData->maskUsage, 1);
  // The picture was opened as an ordinary image. Had the save kept that preview, this call would
  // return it without the mask property.
  const CoreGraphics::imagePtr remade = frame->getImage(pageLayout::drawMode::editing);
  ASSERT_TRUE(remade);
  EXPECT_TRUE(remade->isMask()) << "the screen image is made again, as a mask";
}

TEST_F(FrameEditor, ASeparateMaskIsWrittenBesideTheLibraryCopy) {
  struct Case {
    const char* name;
    bool chooseMaskPicture;
    int maskGreyInWindow;  // the written mask's grey in the frame's window
  };
  ASSERT_TRUE(testing_support::saveImage(solid(64, 48, QColor(60, 60, 60)), scratch("mask.jp2"), "jp2ksave"));
  // The chosen mask is an even grey of 60. The frame's own copy turns the transparent window into
  // white, hence 255.
  for (const Case& c : {Case{"the chosen mask", true, 60}, Case{"the frame's own grey copy", false, 255}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a frame that has not been saved yet, so the whole fixture is built anew.
    TearDown();
    SetUp();
    if (c.chooseMaskPicture) {
      editor->maskMenu()->setListIndex(2);
      framework::ui::FileDialogRecorder dialogs;
      dialogs.answerWith({{scratch("mask.jp2"), ""}});
      editor->chooseMask()->push();
    } else {
      // Passing through row 1 on the way to row 2 makes the frame's own grey copy the separate
      // mask, without a file dialog.
      editor->maskMenu()->setListIndex(1);
      editor->maskMenu()->setListIndex(2);
    }
    // The mask file is named after the frame's UUID, and the same value finds the frame again
    // after the reload.
    const std::string id = frame->UUID.toUTF8();
    ASSERT_TRUE(withDialogAnswered(Qt::Key_Return, [&] { return editor->saveFrame(); }));
    ASSERT_TRUE(imageManagement::liesInUserLibrary(frame->file));
    const framework::FolderItemPtr maskFile = imageManagement::maskImageFileOf(frame->file);
    EXPECT_EQ(maskFile->name(), id + "-mask.jp2");
    ASSERT_TRUE(maskFile->exists());
    QImage written;
    {
      const CoreGraphics::imageSourcePtr source = CoreGraphics::createImageSourceWithFile(maskFile);
      ASSERT_TRUE(source);
      const CoreGraphics::imagePtr mask = source->Image(0);
      ASSERT_TRUE(mask);
      EXPECT_FALSE(mask->hasAlpha());
    }
    written.load(QString::fromStdString(maskFile->nativePath()));
    // Qt reads JPEG 2000 just where a plugin for it is installed. Without one the image stays
    // null, and the grey values are not compared.
    if (!written.isNull()) {
      EXPECT_TRUE(written.isGrayscale());
      // The point lies inside the frame's window, in rows 8 to 23 and columns 8 to 55. The
      // tolerance allows for lossy coding.
      EXPECT_NEAR(qGray(written.pixel(30, 12)), c.maskGreyInWindow, 16);
    }
    EXPECT_TRUE(imageManagement::frameDataFileOf(frame->file)->exists());
    EXPECT_EQ(frame->frameData->maskUsage, 2);

    // A fresh load of the user library finds the frame with its mask.
    imageManagement::resetForTests();
    jollipostTheme::item.clear();
    jollipostTheme::makeThemeList();
    imageManagement::init();
    imageManagement::imageRefPtr loaded;
    // The reload makes new reference objects, so the frame is looked up by its UUID and not
    // through the old pointer.
    for (const auto& reference : imageManagement::item)
      if (reference->UUID.toUTF8() == id) loaded = reference;
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->frameData);
    EXPECT_EQ(loaded->frameData->maskUsage, 2);
    // This is the starting width of the content box, so the rectangle has made the trip to disk
    // and back as well.
    EXPECT_FLOAT_EQ(loaded->frameData->drawRect.width, 0.8f);
    EXPECT_TRUE(loaded->frameData->maskImage);
  }
}

TEST_F(FrameEditor, AMaskThatCannotBeWrittenKeepsTheWindowOpenUntilASaveSucceeds) {
  editor->maskMenu()->setListIndex(1);
  editor->maskMenu()->setListIndex(2);
  const std::string id = frame->UUID.toUTF8();
  // The confirmed dialog puts the frame into the first theme's folder, so the mask's path is known
  // before the save. A folder of that name makes writing the file fail.
  const std::string blocker = imageManagement::userLibraryFolder()->nativePath() + "/" +
                              jollipostTheme::item.front()->ID + "/" + id + "-mask.jp2";
  library_fixtures::makeFolders(blocker);  // a folder where the mask file goes
  framework::ui::MessageDialogRecorder sheets;
  EXPECT_FALSE(withDialogAnswered(Qt::Key_Return, [&] { return editor->saveFrame(); }));
  ASSERT_EQ(sheets.dialogs().size(), 1u);
  EXPECT_EQ(sheets.dialogs()[0].icon, 1);
  EXPECT_NE(sheets.dialogs()[0].explanation.find(id + "-mask.jp2"), std::string::npos);
  EXPECT_FALSE(editor->saved);
  // The frame data is written after the mask. A failed mask therefore leaves no data file that
  // speaks of a mask which is not there.
  EXPECT_FALSE(imageManagement::frameDataFileOf(frame->file)->exists());

  framework::FolderItem(blocker).remove();
  // The first attempt has already put the frame into the library, so this save writes just the
  // mask and the data. A second dialog would block the test, as no key is queued.
  EXPECT_TRUE(editor->saveFrame()) << "no second library dialog: nothing answers one";
  EXPECT_TRUE(imageManagement::maskImageFileOf(frame->file)->exists());
  EXPECT_TRUE(imageManagement::frameDataFileOf(frame->file)->exists());
  EXPECT_TRUE(editor->saved);
}

TEST_F(FrameEditor, ClosingAnUnsavedFrameAsksToSaveIt) {
  struct Case {
    const char* name;
    int32_t answer;
    bool dialogConfirmed;
    bool closes;
  };
  // For the first two answers no library dialog appears, so their dialogConfirmed value has no
  // effect on the result.
  const Case cases[] = {
      {"Cancel", framework::ui::MessageDialogCancelButton, false, false},
      {"Don't Save", framework::ui::MessageDialogAlternateButton, false, true},
      {"Save, the library dialog refused", framework::ui::MessageDialogActionButton, false, false},
      {"Save, confirmed", framework::ui::MessageDialogActionButton, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    framework::ui::MessageDialogRecorder sheets;
    sheets.answerWith({c.answer});
    // The close is made to look like part of quitting the application. A window that stays open
    // has to take the flag back, or the quit would go on without it.
    framework::ui::Application::setQuitting(true);
    const bool closed =
        withDialogAnswered(c.dialogConfirmed ? Qt::Key_Return : Qt::Key_Escape, [&] { return editor->close(); });
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(framework::ui::Application::quitting(), c.closes) << "staying open stops the quit";
    // The flag belongs to the whole application and would otherwise carry over into the next case
    // or test.
    framework::ui::Application::setQuitting(false);
    ASSERT_EQ(sheets.dialogs().size(), 1u);
    const framework::ui::MessageDialogContent& asked = sheets.dialogs()[0];
    EXPECT_EQ(asked.message, "Do you want to save the changes you made to the Frame?");
    EXPECT_EQ(asked.explanation, "Your changes will be lost if you don't save them.");
    EXPECT_EQ(asked.actionCaption, "Save");
    EXPECT_EQ(asked.cancelCaption, "Cancel");
    EXPECT_EQ(asked.alternateCaption, "Don't Save");
    EXPECT_EQ(asked.window, editor);
    // Files appear in one case alone, the save confirmed in both dialogs. Don't Save closes the
    // window as well but writes nothing.
    EXPECT_EQ(userLibraryFiles().empty(), !(c.dialogConfirmed && c.closes));
  }
}

TEST_F(FrameEditor, ASavedFrameClosesWithoutAQuestion) {
  framework::ui::MessageDialogRecorder sheets;
  // The click does not return until the library dialog is answered, so it runs inside the helper.
  // The value returned here has no meaning.
  withDialogAnswered(Qt::Key_Return, [&] {
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    return true;
  });
  EXPECT_TRUE(editor->saved);
  EXPECT_FALSE(editor->isVisible()) << "Save closes the window";
  EXPECT_TRUE(sheets.dialogs().empty());
  EXPECT_TRUE(imageManagement::frameDataFileOf(frame->file)->exists());
  EXPECT_EQ(frame->frameData->maskUsage, 0);
}
