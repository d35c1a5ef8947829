#pragma once
// Fixtures of the page editing tests: a card of one 400 × 600 page with an
// undo engine, real elements placed on it, preferences in a folder of
// their own (snapping on unless a test turns it off), a fake input
// provider, and a listener that records notifications.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/tqNotificationCenter.h"
#include "bridge/cocoa/tqNotificationListener.h"
#include "elements/elementKinds.h"
#include "elements/lineElement.h"
#include "elements/rectangleCaption.h"
#include "elements/squarePiece.h"
#include "elements/testElement.h"
#include "elements/textElement.h"
#include "graphics/Geometry.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "model/undoControl.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace editing_fixtures {

constexpr float kPageWidth = 400;
constexpr float kPageHeight = 600;

using ownPreferences = testing_support::ScopedPreferences;

inline void setSnapping(bool on) { Preferences::setBoolforKey("disableSnapToGuides", !on); }

// Records every notification of the names it listens for.
class recordingListener : public tqNotificationListener {
 public:
  struct received {
    std::string name;
    framework::Variant value1;
    framework::Variant value2;
  };
  std::vector<received> seen;
  void notificationReceived(const framework::String& name, const framework::Variant& value1,
                            const framework::Variant& value2) override {
    seen.push_back({name.toUTF8(), value1, value2});
  }
};

// A document of one page of 400 × 600 units, an undo engine, the input
// provider and the preferences of the test.
struct card {
  card() {
    pageLayout::registerElementKinds();
    tqNotificationCenter::resetForTests();
    document->adjustPageSize(CoreGraphics::makeSize(kPageWidth, kPageHeight));
    document->addPage(shown);
  }
  ~card() { tqNotificationCenter::resetForTests(); }

  // The element added on top of the page with the card's undo engine.
  template <class Kind>
  std::shared_ptr<Kind> add(float x, float y, float w, float h) {
    auto e = std::make_shared<Kind>();
    e->setSizeFromRect(CoreGraphics::makeRect(x, y, w, h));
    shown->addElement(e);
    e->undoEngine(engine);
    return e;
  }
  std::shared_ptr<pageLayout::squarePiece> rectangle(float x, float y, float w, float h) {
    return add<pageLayout::squarePiece>(x, y, w, h);
  }
  // A line from (x1, y1) to (x2, y2).
  std::shared_ptr<pageLayout::lineElement> line(float x1, float y1, float x2, float y2) {
    auto e = std::make_shared<pageLayout::lineElement>();
    e->topLeft = CoreGraphics::makePoint(x1, y1);
    e->bottomRight = CoreGraphics::makePoint(x2, y2);
    e->calcTopRightAndBottomLeft();
    shown->addElement(e);
    e->undoEngine(engine);
    return e;
  }

  pageLayout::selectedPiecePtr selection() const { return document->selItem; }
  // Selects the element as a press on it would, with the hit code.
  void grab(const pageLayout::elementPtr& e, int32_t code) {
    shown->selectItem(e);
    selection()->hitLocation(code);
  }

  // A listener for both page notifications.
  std::shared_ptr<recordingListener> listen() {
    auto listener = std::make_shared<recordingListener>();
    tqNotificationCenter::listen(listener,
                                 std::vector<framework::String>{tqNotificationCenter::kPageElementDeleted,
                                                                tqNotificationCenter::kPageSelectedPieceZOrderChanged});
    return listener;
  }

  ownPreferences preferences;
  testing_support::FakeInput input;
  pageLayout::layoutDocumentPtr document = std::make_shared<pageLayout::layoutDocument>();
  pageLayout::pagePtr shown = std::make_shared<pageLayout::page>();
  undoControlPtr engine = std::make_shared<undoControl>();
};

// The element's corners as "x y, x y, x y, x y" (topLeft clockwise),
// rounded to 0.01.
std::string cornersOf(const pageLayout::elementPtr& e);
std::string pointText(const CoreGraphics::pointPtr& p);
// "x1 y1 - x2 y2; ..." of the guide segments, rounded to 0.01.
std::string segmentsOf(const std::vector<CoreGraphics::rect>& guides);

}  // namespace editing_fixtures
