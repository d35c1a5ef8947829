// The card editor's paint pass: the fit and centring of the page, the
// backdrop, the paper's outline and margin band, the selection, guides and
// drop ring, the reduced quality with its restore timer, and the
// show-margins choice with its cache.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/Preferences.h"
#include "graphics/CGColor.h"
#include "model/ringColors.h"
#include "tests/editor/EditorFixtures.h"

using editor_fixtures::editorSetup;

namespace {

std::string number(double v) { return editor_fixtures::recordingHost::number(v); }

using editor_fixtures::backdropColour;

// The outline's grey (0.6) over half of a backdrop pixel.
void expectHalfOutline(QColor seen) {
  // An outline one point wide and centred on the edge covers half of the pixel outside it, so each
  // channel is the mean of 153 (0.6 × 255) and the backdrop. The tolerance of 3 leaves room for
  // rounding.
  const QColor b = backdropColour();
  EXPECT_NEAR(seen.red(), (153 + b.red()) / 2, 3);
  EXPECT_NEAR(seen.green(), (153 + b.green()) / 2, 3);
  EXPECT_NEAR(seen.blue(), (153 + b.blue()) / 2, 3);
}

// The distinct colours of the image's pixels in the rectangle.
size_t colourCount(const QImage& image, QRect area) {
  // Two colours mean hard edges; smoothing adds shades in between. The bounds are included in the
  // loops because QRect's right and bottom are the last pixels inside the rectangle.
  std::set<QRgb> colours;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) colours.insert(image.pixel(x, y));
  return colours.size();
}

void fillWith(const pageLayout::elementPtr& e, double r, double g, double b) {
  e->fill->fillColor(CGColor::RGB(r, g, b, 1));
}

}  // namespace

TEST(cardEditorPaint, AMissingTextureGivesNoBackdropAndIsLookedUpAgain) {
  // The last argument sets up the resources without the texture, so the first render finds none.
  editorSetup s(60, 40, false);
  // The image lookup keeps a texture it once found for the rest of the
  // process (CTest runs each test in a process of its own).
  if (Pixelbrae::imageNamed(pageLayout::cardEditor::kBackgroundImageName))
    GTEST_SKIP() << "an earlier test of this process loaded the texture";
  s.editor.show();
  EXPECT_EQ(s.render().pixelColor(30, 20).alpha(), 0) << "nothing painted";
  // The file appears after a failed lookup, and the next render must find it. If the failure were
  // remembered, the backdrop would stay missing.
  editor_fixtures::writeTexture(s.folders.resources());
  const QImage image = s.render();
  for (QPoint p : {QPoint(0, 0), QPoint(30, 20), QPoint(59, 39)}) {
    SCOPED_TRACE(p.x());
    EXPECT_EQ(image.pixelColor(p), backdropColour()) << "no card: the backdrop alone, no outline";
  }
}

TEST(cardEditorPaint, ThePageIsFittedTenPointsInAndCentred) {
  struct Case {
    const char* name;
    int canvasWidth, canvasHeight;
    float pageWidth, pageHeight;
    double margin;  // < 0: margins hidden
    const char* scale;
    const char* offset;
  };
  const Case cases[] = {
      {"hidden, height-limited", 620, 420, 600, 800, -1, "0.5", "160 10"},
      {"shown with 18", 620, 420, 600, 800, 18, "0.478", "166.459 18.612"},
      {"hidden, width-limited", 1000, 500, 800, 300, -1, "1.225", "10 66.25"},
      {"a tie keeps the width-based scale", 420, 620, 400, 600, -1, "1", "10 10"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    editorSetup s(k.canvasWidth, k.canvasHeight);
    s.card = editor_fixtures::makeCard(k.pageWidth, k.pageHeight, k.margin < 0 ? 0 : k.margin);
    // The choice belongs to the class and not to one editor, so every case sets it, and does so
    // before binding, because the fit depends on it.
    pageLayout::cardEditor::showMargins(k.margin >= 0);
    s.bind();
    EXPECT_EQ(number(s.editor.previewScale()), k.scale);
    EXPECT_EQ(number(s.page()->drawOffSet->X) + " " + number(s.page()->drawOffSet->Y), k.offset);
  }
}

TEST(cardEditorPaint, ACanvasTooSmallForAPageShowsTheBackdropAndKeepsTheLastFit) {
  // Taking ten points off each side leaves 20 - 20 = 0 of the width in one case and 15 - 20 = -5
  // of the height in the other. No usable scale comes from that, so the fit made at binding stays
  // as it was.
  for (QSize tiny : {QSize(20, 300), QSize(300, 15)}) {
    SCOPED_TRACE(tiny.width());
    editorSetup s;
    s.bind();
    s.editor.resize(tiny);
    const QImage image = s.render();
    EXPECT_EQ(s.editor.previewScale(), 1);
    EXPECT_EQ(number(s.page()->drawOffSet->X) + " " + number(s.page()->drawOffSet->Y), "10 10");
    EXPECT_EQ(image.pixelColor(tiny.width() / 2, tiny.height() / 2), backdropColour());
  }
}

TEST(cardEditorPaint, TheMarginBandIsWhiteWithAGreyOutlineTenPointsFromTheEdge) {
  editorSetup s(620, 420);
  s.card = editor_fixtures::makeCard(600, 800, 18);
  pageLayout::cardEditor::showMargins(true);
  s.bind();
  const QImage image = s.render();
  // The paper is about 304.31 × 400 points from (157.85, 10).
  expectHalfOutline(image.pixelColor(310, 9));
  // The paper starts at y = 10 and the page at about 18.6, so row 12 lies in the band between
  // them. Column 310 is the middle of the canvas, well away from the paper's sides.
  EXPECT_EQ(image.pixelColor(310, 12), QColor(Qt::white)) << "the band";
  EXPECT_EQ(image.pixelColor(310, 5), backdropColour()) << "above the paper";
}

TEST(cardEditorPaint, WithMarginsHiddenThePageHasAGreyOutline) {
  editorSetup s;
  s.bind();
  const QImage image = s.render();
  // The page spans (10, 10) to (410, 610); its fill covers the inner half.
  expectHalfOutline(image.pixelColor(9, 300));
  // The page is painted after its outline and hides the half that falls inside; otherwise this
  // pixel would be a mixture too.
  EXPECT_EQ(image.pixelColor(10, 300), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(5, 300), backdropColour());
  // In points at a backing scale of 2: the outline is two pixels wide.
  const QImage doubled = s.render(2);
  // At scale 2 the page's edge is at pixel 20 and the outline spans pixels 19 and 20. Pixel 19 is
  // covered completely and shows the pure grey, while the page's fill hides the other.
  EXPECT_EQ(doubled.pixelColor(19, 600), QColor(153, 153, 153));
  EXPECT_EQ(doubled.pixelColor(20, 600), QColor(Qt::white));
}

TEST(cardEditorPaint, AHiddenSelectedElementGetsNoHandles) {
  editorSetup s;
  auto e = s.add<pageLayout::squarePiece>(100, 100, 100, 100);
  s.bind();
  const QImage unselected = s.render();
  s.page()->selectItem(e);
  EXPECT_NE(s.render(), unselected) << "handles of a shown element";
  e->hidden = true;
  // The picture to compare with is taken again once the element is hidden, so that it differs from
  // the last render in the selection alone.
  const QImage hiddenUnselected = [&] {
    s.card->selItem = nullptr;
    return s.render();
  }();
  s.page()->selectItem(e);
  EXPECT_EQ(s.render(), hiddenUnselected);
}

TEST(cardEditorPaint, AnElementWhoseContentIsEditedLiesAboveTheOthers) {
  editorSetup s;
  auto lower = s.add<pageLayout::squarePiece>(100, 100, 100, 100);
  auto upper = s.add<pageLayout::squarePiece>(150, 150, 100, 100);
  fillWith(lower, 1, 0, 0);
  fillWith(upper, 0, 0, 1);
  s.bind();
  // (185, 185) is (175, 175) on the page, where the two squares overlap. The element added later
  // covers the earlier one until editing turns this around.
  EXPECT_EQ(s.render().pixelColor(185, 185), QColor(0, 0, 255));
  s.page()->selectItem(lower);
  // Being selected is not what the test relies on: the element's own editing flag is set before
  // the render that expects it on top.
  s.selection()->contentEditingMode = true;
  EXPECT_EQ(s.render().pixelColor(185, 185), QColor(255, 0, 0));
}

TEST(cardEditorPaint, TheDropRingFollowsARotatedPhotoAboveItsHandles) {
  editorSetup s;
  auto photo = s.add<pageLayout::photoElement>(100, 100, 200, 100);
  photo->rotation(30);
  s.bind();
  s.page()->selectItem(photo);
  // The ring colour is shared by the whole program. It is put back straight after the render,
  // before any expectation runs.
  const framework::Color saved = pageLayout::dragRingColor;
  pageLayout::dragRingColor = framework::Color(0x00FF00);
  s.editor.dragHighlight = photo;
  const QImage image = s.render();
  pageLayout::dragRingColor = saved;
  // The corners are read from the rotated photo, so a ring drawn around the unrotated frame would
  // miss them. Adding 10 turns page points into pixels at scale 1.
  for (const auto& corner : {photo->topLeft, photo->topRight, photo->bottomRight, photo->bottomLeft}) {
    SCOPED_TRACE(number(corner->X) + " " + number(corner->Y));
    EXPECT_EQ(image.pixelColor(int(corner->X) + 10, int(corner->Y) + 10), QColor(0, 255, 0))
        << "over the handle's white square";
  }
}

TEST(cardEditorPaint, GuidesShowOnlyWhileADragDrawsThem) {
  editorSetup s;
  s.bind();
  s.page()->guideLines = {CoreGraphics::makeRect(0, 300, 400, 300)};
  // The guide is already stored on the page, but this pixel, (200, 300) on the page and on the
  // guide, stays white until drawing is allowed.
  EXPECT_EQ(s.render().pixelColor(210, 310), QColor(Qt::white));
  s.page()->canDrawGuidelines = true;
  EXPECT_EQ(s.render().pixelColor(210, 310), QColor(255, 0, 255));
}

TEST(cardEditorPaint, ReducedQualityDrawsEdgesAndTextWithoutIntermediateValues) {
  editorSetup s;
  auto square = s.add<pageLayout::squarePiece>(100, 100, 100, 100);
  fillWith(square, 0, 0, 0);
  square->rotation(20);
  auto text = s.add<pageLayout::textElement>(50, 400, 300, 100);
  text->Text("Merrowick");
  s.bind();
  // The first area takes in part of the turned square's sloping edges and the second lies within
  // the text box; both are places where smoothing shows.
  const QRect edge(100, 100, 120, 120), line(60, 410, 280, 80);
  const QImage full = s.render();
  // The full-quality render must contain shades in between, or the limit of two colours below
  // would prove nothing.
  ASSERT_GT(colourCount(full, edge), 2u);
  ASSERT_GT(colourCount(full, line), 2u);
  // The button has to be down before the reduction is asked for, because the request is ignored
  // otherwise.
  s.input->button = true;
  s.editor.reduceQuality(true);
  const QImage reduced = s.render();
  EXPECT_LE(colourCount(reduced, edge), 2u);
  EXPECT_LE(colourCount(reduced, line), 2u);
}

TEST(cardEditorPaint, ReducedQualityStartsOnlyWithAButtonHeldAndEndsAtTheFirstTickWithout) {
  editorSetup s;
  s.bind();
  s.editor.reduceQuality(true);
  EXPECT_FALSE(s.editor.reduceQuality()) << "no button held";
  s.input->button = true;
  s.editor.reduceQuality(true);
  ASSERT_TRUE(s.editor.reduceQuality());
  // The test keeps its own reference, so that it can call the tick by hand and still read the
  // timer's mode after the editor has let go of it.
  const auto timer = s.editor.reduceQualityTimer();
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->period(), 66);
  EXPECT_EQ(timer->mode(), framework::Timer::Mode::Multiple);
  s.editor.reduceQuality(true);
  EXPECT_EQ(s.editor.reduceQualityTimer(), timer) << "a second set changes nothing";
  s.editor.reduceQuality(false);
  EXPECT_TRUE(s.editor.reduceQuality()) << "setting false does nothing";

  // This stands in for a tick of the timer. Quality returns at a tick that finds the button up,
  // not through the setter, so this one changes nothing.
  s.editor.restoreQuality(*timer);
  EXPECT_TRUE(s.editor.reduceQuality()) << "the button is still held";
  // Paints that are already pending are worked off first; they would otherwise count as the
  // repaint expected further down.
  QApplication::processEvents();
  const int paints = s.editor.paints;
  s.input->button = false;
  s.editor.restoreQuality(*timer);
  EXPECT_FALSE(s.editor.reduceQuality());
  EXPECT_EQ(s.editor.reduceQualityTimer(), nullptr);
  EXPECT_EQ(timer->mode(), framework::Timer::Mode::Off);
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return s.editor.paints > paints; }, 2000));
  // The loop runs on for 100 ms so that a second repaint would show up in the count.
  testing_support::processEventsUntil([] { return false; }, 100);
  EXPECT_EQ(s.editor.paints, paints + 1) << "one repaint";
}

TEST(cardEditorPaint, TheShowMarginsChoiceIsReadOnceUnlessTheStoredValueIsOdd) {
  // The test writes to the preferences, and this object is declared first so that it covers every
  // write below.
  testing_support::ScopedPreferences preferences;
  using pageLayout::cardEditor;
  const char* key = cardEditor::kShowMarginsKey;
  struct Case {
    const char* name;
    int32_t stored;
    bool shown;
  };
  // Of these values 1 alone shows the margins; 2 is not taken as true merely for being other than
  // zero.
  const Case cases[] = {{"absent", 0, false}, {"1", 1, true}, {"2", 2, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The cached answer has to go before each case, or the second and third would get the result
    // of the first.
    cardEditor::resetSharedStateForTests();
    Preferences::setIntegerforKey(k.stored, key);
    EXPECT_EQ(cardEditor::showMargins(), k.shown);
  }

  cardEditor::resetSharedStateForTests();
  cardEditor::showMargins(true);
  // The setter writes through to the store as 1 or 0 and fills the cache. The store is then
  // changed behind its back to see which of the two answers.
  EXPECT_EQ(Preferences::integerForKey(key), 1);
  Preferences::setIntegerforKey(0, key);
  EXPECT_TRUE(cardEditor::showMargins()) << "the cache answers, not the store";
  cardEditor::showMargins(false);
  EXPECT_EQ(Preferences::integerForKey(key), 0);

  cardEditor::resetSharedStateForTests();
  // A stored -1 reads as hidden but is not kept as an answer, so the following call goes to the
  // store again and finds the 1 written in between.
  Preferences::setIntegerforKey(-1, key);
  EXPECT_FALSE(cardEditor::showMargins());
  Preferences::setIntegerforKey(1, key);
  EXPECT_TRUE(cardEditor::showMargins()) << "a stored -1 is read again at every use";
  // The cache lasts as long as the process, so it is cleared for the tests that follow.
  cardEditor::resetSharedStateForTests();
}
