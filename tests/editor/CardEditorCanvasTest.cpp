// The card editor canvas: binding a card, switching pages, mapping control
// positions, finding elements and the poof of a deleted element.
#include <gtest/gtest.h>

#include <memory>

#include "editor/cardEditor.h"
#include "platform/native/NSView.h"
#include "tests/editor/EditorFixtures.h"

using editor_fixtures::editorSetup;

namespace {

// Formats a point as "x y" through the fixture's number text, so that floats are compared as
// readable strings.
std::string pointText(const CoreGraphics::pointPtr& p) {
  return editor_fixtures::recordingHost::number(p->X) + " " + editor_fixtures::recordingHost::number(p->Y);
}

// Replaces the shared poof player for as long as the record lives and logs each call as "x y w h".
// The installed function points back at this object, so the destructor must put the earlier player
// back before the object is gone.
struct poofRecord {
  std::vector<std::string> played;
  pageLayout::cardEditor::poofPlayer previous;
  poofRecord() {
    previous =
        pageLayout::cardEditor::setPoofPlayer([this](framework::ui::RectControl&, float x, float y, float w, float h) {
          played.push_back(editor_fixtures::recordingHost::number(x) + " " + editor_fixtures::recordingHost::number(y) +
                           " " + editor_fixtures::recordingHost::number(w) + " " +
                           editor_fixtures::recordingHost::number(h));
        });
  }
  ~poofRecord() { pageLayout::cardEditor::setPoofPlayer(previous); }
};

}  // namespace

TEST(cardEditor, BindingShowsTheFirstPageAndRaisesNothing) {
  editorSetup s;
  s.bind();
  // Another page is shown first, so that the new card starting at its page 0 cannot be a leftover
  // of the old selection.
  s.editor.SelectPage(2);
  ASSERT_EQ(s.editor.selectedPage(), s.page(2));
  s.host.events.clear();

  auto other = editor_fixtures::makeCard(300, 300);
  s.editor.myCard(other);
  EXPECT_EQ(s.editor.myCard(), other);
  EXPECT_EQ(s.editor.selectedPage(), other->pages[0]);
  EXPECT_TRUE(s.host.events.empty()) << "binding raises no event";
  EXPECT_THROW(s.editor.myCard(nullptr), framework::NilObjectException);
}

TEST(cardEditor, SelectingTheShownPageAgainStillAnnouncesItAndClearsTheSelection) {
  editorSetup s;
  auto e = s.add<pageLayout::squarePiece>(50, 50, 100, 100);
  s.bind();
  s.page()->selectItem(e);
  s.host.events.clear();
  // No events are processed between this reading and the check, so the extra paint has to happen
  // inside SelectPage itself.
  const int paints = s.editor.paints;
  s.editor.SelectPage(0);
  EXPECT_EQ(s.host.events, (std::vector<std::string>{"changedPage 0", "hideElementEditor"}));
  EXPECT_EQ(s.selection(), nullptr);
  EXPECT_EQ(s.editor.paints, paints + 1) << "painted at once";
  EXPECT_THROW(s.editor.SelectPage(4), framework::OutOfBoundsException);
}

// A page of 100 × 50 in a 220 × 140 editor: scale 2, the page's origin at
// (10, 20).
TEST(cardEditor, ControlPositionsMapOntoTheShownPageAndADeletionThereGoesUpInAPoof) {
  // Ten points are kept free on each side: the width allows (220 - 20) / 100 = 2 and the height
  // (140 - 20) / 50 = 2.4. The smaller scale wins, and the page of 200 × 100 is centred at ((220 -
  // 200) / 2, (140 - 100) / 2).
  editorSetup s(220, 140);
  s.card = editor_fixtures::makeCard(100, 50);
  auto e = s.add<pageLayout::squarePiece>(5, 5, 10, 10);
  poofRecord poofs;
  s.bind();
  ASSERT_EQ(s.editor.previewScale(), 2);
  ASSERT_EQ(pointText(s.page()->drawOffSet), "10 20");

  // The position is cut to (30, 40) before it is mapped: (30 - 10) / 2 = 10 and (40 - 20) / 2 =
  // 10. Without the cut the result would be 10.45 and 10.25.
  const auto mapped = s.editor.getPageAndRealLocation(CoreGraphics::makePoint(30.9f, 40.5f));
  ASSERT_TRUE(mapped);
  EXPECT_EQ(mapped->page, s.page());
  EXPECT_EQ(pointText(mapped->location), "10 10") << "whole points first";

  s.page()->selectItem(e);
  EXPECT_TRUE(s.key(Qt::Key_Backspace, "\b"));
  // The deletion travels through the notification centre, so the poof comes with a later turn of
  // the event loop and not inside the key press.
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return !poofs.played.empty(); }, 2000));
  // This is the element's centre back in editor coordinates: (10, 10) on the page becomes 10 × 2 +
  // 10 = 30 and 10 × 2 + 20 = 40. The size is passed as zero.
  EXPECT_EQ(poofs.played, (std::vector<std::string>{"30 40 0 0"}));
  EXPECT_TRUE(bool(poofs.previous)) << "the system's poof plays when no test replaces it";
}

TEST(cardEditor, ADeletionOnAPageNoLongerShownAtDeliveryPlaysNoPoof) {
  editorSetup s;
  auto e = s.add<pageLayout::squarePiece>(50, 50, 100, 100);
  poofRecord poofs;
  s.bind();
  s.page()->selectItem(e);
  s.page()->deleteSelectedItem("Delete");
  // The deletion was announced for page 0, but the editor compares pages when the message arrives,
  // and by then page 1 is shown.
  s.editor.SelectPage(1);  // before the centre's 1 ms delivery
  // The condition is false throughout, so the loop runs for the full 50 ms and a late poof would
  // still be caught.
  testing_support::processEventsUntil([] { return false; }, 50);
  EXPECT_TRUE(poofs.played.empty());

  // Other names and other pages are ignored outright.
  s.editor.notificationReceived("pageLayout.page.somethingElse", framework::Variant(e),
                                framework::Variant(s.editor.selectedPage()));
  s.editor.notificationReceived(tqNotificationCenter::kPageElementDeleted, framework::Variant(e),
                                framework::Variant(s.page(3)));
  EXPECT_TRUE(poofs.played.empty());
}

TEST(cardEditor, TheElementUnderAPositionIsFoundByItsBody) {
  editorSetup s;
  auto lower = s.add<pageLayout::squarePiece>(100, 100, 100, 100);
  auto upper = s.add<pageLayout::squarePiece>(150, 150, 100, 100);
  auto photo = s.add<pageLayout::photoElement>(50, 400, 200, 150);
  auto text = s.add<pageLayout::textElement>(100, 420, 100, 50);
  // Hiding does not take an element out of the search; the second case below still expects to find
  // it.
  upper->hidden = true;
  s.bind();
  struct Case {
    const char* name;
    float x, y;
    bool photosOnly;
    pageLayout::elementPtr expected;
  };
  // (152, 152) of the page lies on the upper element's top-left handle and
  // in the lower element's body; the editor shows the page 10 points in.
  const Case cases[] = {
      {"the upper element's handle over the lower body", 162, 162, false, lower},
      {"the upper element's body, hidden or not", 230, 230, false, upper},
      {"nothing", 15, 15, false, nullptr},
      {"the text box above the photo", 160, 450, false, text},
      {"photo holders only pass over the text box", 160, 450, true, photo},
      {"photo holders only, nothing", 230, 230, true, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The page is shown at scale 1, so 10 comes off each coordinate. (230, 230) is (220, 220) on
    // the page, inside the upper square alone. (160, 450) is (150, 440), inside both the text box
    // and the photo, where the photosOnly argument decides.
    EXPECT_EQ(s.editor.getElementAtMouseLoc(CoreGraphics::makePoint(k.x, k.y), k.photosOnly), k.expected);
  }
}

TEST(cardEditor, WithoutACardNothingIsShownOrFound) {
  editorSetup s;
  s.editor.show();
  EXPECT_FALSE(s.editor.getPageAndRealLocation(CoreGraphics::makePoint(10, 10)));
  EXPECT_EQ(s.editor.getElementAtMouseLoc(CoreGraphics::makePoint(10, 10), false), nullptr);
  // Without a card the lookups by position answer with nothing, while the calls that need a card
  // raise.
  EXPECT_THROW(s.editor.selItem(), framework::NilObjectException);
  EXPECT_THROW(s.editor.SelectPage(0), framework::NilObjectException);
  EXPECT_FALSE(s.press(10, 10));
  EXPECT_FALSE(s.key(Qt::Key_Backspace, "\b"));
  // This is the whole list for all the calls above: the refused page selection, press and key add
  // nothing beyond these two events.
  EXPECT_EQ(s.host.events, (std::vector<std::string>{"hideElementEditor", "textEditorVisible"}));
  const QImage image = s.render();
  EXPECT_EQ(image.pixelColor(10, 10), editor_fixtures::backdropColour()) << "the backdrop alone";
  // With a card bound this point would lie in the middle of the page, so the backdrop here shows
  // that no page is painted.
  EXPECT_EQ(image.pixelColor(210, 310), editor_fixtures::backdropColour());
}

TEST(cardEditor, OpeningRegistersTheDropTypesAndMakesTheViewLayerBacked) {
  editorSetup s;
  s.editor.show();
  const std::vector<framework::FileTypePtr>& files = s.editor.acceptedFileTypes();
  // The count together with the first and last names pins both the content and the order in which
  // the two sets are joined.
  ASSERT_EQ(files.size(), 18u) << "both image type sets";
  EXPECT_EQ(files.front()->name(), "Raw Images");
  EXPECT_EQ(files.back()->name(), "ILM OpenEXR");
  EXPECT_EQ(s.editor.acceptedRawDataTypes(),
            (std::vector<std::string>{"pageLayout.graphicElement.DragAction", "pageLayout.shapeElement.DragAction"}));
  EXPECT_TRUE(s.editor.nativeView()->wantsLayer());
}
