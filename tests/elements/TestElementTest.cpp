// The test element: a square that follows the pointer, made by the
// factory, and its grabs recorded for undo.
#include <gtest/gtest.h>

#include "elements/elementKinds.h"
#include "elements/testElement.h"
#include "model/elementFactory.h"
#include "model/undoControl.h"
#include "platform/framework/Exceptions.h"
#include "tests/support/RecordingContext.h"

using pageLayout::testElement;
using testing_support::RecordingContext;
using Kind = RecordingContext::Kind;

namespace {

// The element sits at the origin, so a point in the element and a point in the drawing differ by
// the scale alone.
std::shared_ptr<testElement> placed() {
  auto e = std::make_shared<testElement>();
  e->setSizeFromRect(CoreGraphics::makeRect(0, 0, 100, 50));
  return e;
}

// The square the element fills, as the recorder logged it.
std::vector<std::string> squares(const std::shared_ptr<testElement>& e, double scale) {
  // A new recorder for each call keeps squares of earlier drawings out of the result.
  RecordingContext recorder;
  pageLayout::paintAttributes a;
  a.scale = scale;
  e->Draw(recorder.context(), a);
  std::vector<std::string> filled = recorder.log("fillPath");
  // Cuts the last word, the colour, from each line, so the tests compare position and size and do
  // not depend on the colour used.
  for (auto& line : filled) line = line.substr(0, line.rfind(' '));
  return filled;
}

}  // namespace

TEST(testElement, APressPutsTheSquareOnThePointAtEveryScale) {
  auto e = placed();
  EXPECT_TRUE(e->handleContentMouseEvents);
  // The square is centred on the point: 30 - 10 = 20 and 40 - 10 = 30. At scale 2 the point moves
  // to 60, 80 while the side stays 20, which gives 50, 70.
  e->handleMouseDown(CoreGraphics::makePoint(30, 40), 1);
  EXPECT_EQ(squares(e, 1), std::vector<std::string>{"fillPath 20 30 20 20"});
  EXPECT_EQ(squares(e, 2), std::vector<std::string>{"fillPath 50 70 20 20"});
}

TEST(testElement, DragsMoveTheSquareAndAreNotConsumed) {
  auto e = placed();
  e->handleMouseDown(CoreGraphics::makePoint(30, 40), 1);
  // The square goes to the pointer itself, not by the distance dragged: 50 - 10 = 40 and 10 - 10 =
  // 0. The result is false although the square has moved.
  EXPECT_FALSE(e->handleMouseDrag(CoreGraphics::makePoint(50, 10), 1));
  EXPECT_EQ(squares(e, 1), std::vector<std::string>{"fillPath 40 0 20 20"});
  EXPECT_FALSE(e->handleMouseDrag(CoreGraphics::makePoint(60, 12), 3));
  EXPECT_EQ(squares(e, 1), std::vector<std::string>{"fillPath 50 2 20 20"});
}

TEST(testElement, TheFactoryMakesItIgnoringCaseAndAReloadHasNoSquare) {
  // The kinds must be registered before the factory can make an element from a type ID or from
  // saved settings.
  pageLayout::registerElementKinds();
  const auto made =
      std::dynamic_pointer_cast<testElement>(pageLayout::createElementWithTypeID("PAGELAYOUT.TESTELEMENT"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->elementTitle(), "Test Element");

  auto e = placed();
  e->handleMouseDown(CoreGraphics::makePoint(30, 40), 1);
  const auto loaded = std::dynamic_pointer_cast<testElement>(pageLayout::createElementWithCFDictionary(e->settings()));
  ASSERT_NE(loaded, nullptr);
  // The square's position is not part of the saved settings. The reloaded element has no dot and
  // fills nothing until it is pressed, but it keeps its objectID.
  EXPECT_EQ(loaded->dot, nullptr);
  EXPECT_TRUE(squares(loaded, 1).empty());
  EXPECT_EQ(loaded->objectID, e->objectID);
  // A null maker takes the kind out of use, and the factory then answers null instead of raising.
  // This step comes last because the checks above need the maker.
  pageLayout::registerElementMaker("pageLayout.testElement", nullptr);
  EXPECT_EQ(pageLayout::createElementWithCFDictionary(e->settings()), nullptr);
}

TEST(testElement, AGrabIsRecordedAsThePendingChangeOfWhatItMoves) {
  auto engine = std::make_shared<undoControl>();
  auto e = placed();
  // Two different points, so that the check after the loop can tell which one was recorded.
  e->additionalPoints = {CoreGraphics::makePoint(1, 1), CoreGraphics::makePoint(2, 2)};
  e->undoEngine(engine);
  const struct {
    int32_t code;
    const char* property;
    const char* caption;
  } cases[] = {
      {1, "topLeft", "Resize Test Element"},
      {2, "topRight", "Resize Test Element"},
      {3, "bottomRight", "Resize Test Element"},
      {4, "bottomLeft", "Resize Test Element"},
      {5, "rotation", "Rotate Test Element"},
      {6, "center", "Move Test Element"},
      {21, "pageLayout.element.additionalPoints21", "Adjust Point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Each grab replaces the pending item, so one element and one engine serve all the codes.
    e->prepareMoveResizeUndo(c.code);
    ASSERT_NE(engine->temporaryItem, nullptr);
    EXPECT_EQ(engine->temporaryItem->propertyName.toUTF8(), c.property);
    EXPECT_EQ(engine->temporaryItem->caption.toUTF8(), c.caption);
    EXPECT_EQ(engine->temporaryItem->objectRef, e);
    // The grab is held as temporaryItem and nothing reaches the undo stack yet.
    EXPECT_TRUE(engine->undoStack.empty());
  }
  // The loop ended with code 21, which stands for the additional point at index 1. The pending
  // item holds that point's value, here 2, 2.
  EXPECT_EQ(engine->temporaryItem->Value.objectAs<CoreGraphics::point>(), e->additionalPoints[1]);
}

TEST(testElement, WithoutAnUndoEngineAGrabRaisesAndRecordsNothing) {
  auto e = placed();
  EXPECT_THROW(e->prepareMoveResizeUndo(6), framework::NilObjectException);
  auto engine = std::make_shared<undoControl>();
  e->undoEngine(engine);
  // The element does not keep its engine alive. Once the last outside reference is gone, a grab
  // raises just as if no engine had been set.
  engine.reset();
  EXPECT_THROW(e->prepareMoveResizeUndo(6), framework::NilObjectException);
}
