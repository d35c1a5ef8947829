/*
 * Drives a property inspector against a card editor fixture and checks which panels it shows, how
 * edits become undo records, when the arrange segments are enabled and which unit it opens with.
 * Tests build an inspectorHost, usually add elements to its page and open it, then hand an element
 * or null to editElement, which fills and stacks the panels. An edit goes through changeProperty
 * into a pending record held by the inspector's own undo engine, and from there onto the host
 * engine's undoStack. Undo and notification timers are fired by hand instead of being waited for.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFPreferences.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/tqNotificationCenter.h"
#include "elements/flexibleStar.h"
#include "elements/lineElement.h"
#include "elements/ovalCaption.h"
#include "elements/textElement.h"
#include "images/graphicElement.h"
#include "images/photoElement.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Timer.h"
#include "tests/inspector/InspectorHost.h"

namespace {

using inspector_fixtures::inspectorHost;

// One row of the stacking table. panels and tops run in parallel from the top of the inspector
// downwards, so panels[i] must sit at y = tops[i]; height is that of the whole inspector.
struct stackCase {
  const char* name;
  std::function<pageLayout::elementPtr(inspectorHost&)> make;
  std::vector<std::string> panels;
  int height;
  std::vector<int> tops;
};

// The element is built only when the returned function runs, because each case creates its own
// host and the element has to join that host's page.
template <class Kind>
std::function<pageLayout::elementPtr(inspectorHost&)> adding() {
  return [](inspectorHost& h) -> pageLayout::elementPtr { return h.setup.add<Kind>(40, 40, 120, 80); };
}

// Reads the stacking order from geometry, not from the order panels() returns: pairs sort by y
// first, then by name where two panels share a y. isHidden reports the panel's own hide flag, so
// the answer holds even while the inspector itself is not on screen.
std::vector<std::string> shownPanels(const propertyEditor::propertyEditor& inspector) {
  std::vector<std::pair<int, std::string>> shown;
  for (ControlHolder* panel : inspector.panels())
    if (!panel->isHidden()) shown.emplace_back(panel->y(), panel->objectName().toStdString());
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> names;
  for (const auto& p : shown) names.push_back(p.second);
  return names;
}

TEST(InspectorPanels, EditElementShowsAndStacksThePanelsThatFitTheElement) {
  // Gaps between tops are the room each panel takes. For the star, shape settings takes 0 to 100,
  // borders 100 to 200, other options 200 to 300, and the dimensions panel the last 203 up to 503.
  // Each row with an element ends with that same 203, for example 527 - 324 for the text box, so a
  // changed panel height shifts the tops below it and the total.
  const std::vector<stackCase> cases = {
      {"text box",
       adding<pageLayout::textElement>(),
       {"textSettings", "otherOptions", "elementDimensions"},
       527,
       {0, 224, 324}},
      {"oval caption",
       adding<pageLayout::ovalCaption>(),
       {"textSettings", "shapeSettings", "borderOptions", "otherOptions", "elementDimensions"},
       727,
       {0, 224, 324, 424, 524}},
      {"line",
       adding<pageLayout::lineElement>(),
       {"borderOptions", "lineTools", "otherOptions", "elementDimensions"},
       469,
       {0, 100, 166, 266}},
      {"photo",
       adding<pageLayout::photoElement>(),
       {"photoSettings", "borderOptions", "otherOptions", "elementDimensions"},
       649,
       {0, 246, 346, 446}},
      {"graphic",
       adding<pageLayout::graphicElement>(),
       {"graphicOptions", "otherOptions", "elementDimensions"},
       387,
       {0, 84, 184}},
      {"star",
       adding<pageLayout::flexibleStar>(),
       {"shapeSettings", "borderOptions", "otherOptions", "elementDimensions"},
       503,
       {0, 100, 200, 300}},
      {"nil", [](inspectorHost&) { return pageLayout::elementPtr(); }, {"cardOPtions"}, 351, {0}},
  };
  for (const stackCase& c : cases) {
    SCOPED_TRACE(c.name);
    inspectorHost host;
    host.open();
    host.inspector.editElement(c.make(host), &host);
    EXPECT_EQ(shownPanels(host.inspector), c.panels);
    EXPECT_EQ(host.inspector.height(), c.height);
    std::vector<int> tops;
    for (const std::string& name : c.panels) {
      auto* panel = host.inspector.findChild<QWidget*>(QString::fromStdString(name));
      // Fatal, because the panel is dereferenced next; a renamed object would otherwise crash the
      // run instead of failing the case.
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->x(), -8) << name;
      tops.push_back(panel->y());
    }
    EXPECT_EQ(tops, c.tops);
  }
}

TEST(InspectorPanels, ClicksInTheCardEditorShowTheSelectionsPanels) {
  inspectorHost host;
  auto star = host.setup.add<pageLayout::flexibleStar>(100, 100, 120, 120);
  host.setup.bind();
  host.open();
  host.inspector.editElement(nullptr, &host);
  EXPECT_EQ(shownPanels(host.inspector), std::vector<std::string>{"cardOPtions"});

  host.setup.click(170, 170);
  ASSERT_TRUE(host.setup.selection());
  // The test carries the editor's selection to the inspector itself, as a click in the editor
  // alone is not relied on to do so.
  host.inspector.editElement(host.setup.selection()->piece, &host);
  EXPECT_EQ(shownPanels(host.inspector),
            (std::vector<std::string>{"shapeSettings", "borderOptions", "otherOptions", "elementDimensions"}));
  // The frame is 107 high while the next panel starts only 100 below this one's top, so
  // neighbouring frames overlap by 7.
  EXPECT_EQ(host.inspector.otherOptions()->geometry(), QRect(-8, 200, 300, 107));
  const QImage shot = host.inspector.grab().toImage();
  // Same total as the star row of the stacking table. A grab is measured in device pixels, so the
  // equality assumes a pixel ratio of 1.
  EXPECT_EQ(shot.height(), 503);

  host.setup.click(5, 5);
  host.inspector.editElement(host.setup.selection() ? host.setup.selection()->piece : nullptr, &host);
  EXPECT_EQ(shownPanels(host.inspector), std::vector<std::string>{"cardOPtions"});
  (void)star;
}

TEST(InspectorBinding, FillingRecordsNothingAndAThrowingFillReachesTheCaller) {
  inspectorHost host;
  host.open();
  int fills = 0;
  // Installed after open(), so the counter sees only the fills caused by the editElement call
  // below.
  host.inspector.onFill = [&](ControlHolder*) {
    ++fills;
    // A control event raised while filling changes nothing.
    EXPECT_FALSE(host.inspector.changeProperty("alpha", framework::Variant(0.25), "Opacity", true));
  };
  auto star = host.setup.add<pageLayout::flexibleStar>(40, 40, 100, 100);
  const double alpha = star->Alpha;
  host.inspector.editElement(star, &host);
  EXPECT_EQ(fills, 4);
  EXPECT_TRUE(host.setup.host.engine->undoStack.empty());
  EXPECT_EQ(host.inspector.undoEngine()->currentUndo, nullptr);
  EXPECT_EQ(star->Alpha, alpha);

  host.inspector.onFill = [](ControlHolder*) { throw std::runtime_error("fill failed"); };
  EXPECT_THROW(host.inspector.editElement(star, &host), std::runtime_error);
  // The mark that a fill is running has to be released while the exception unwinds; if it stayed
  // set, the inspector would refuse edits from then on.
  EXPECT_TRUE(host.inspector.canUpdate()) << "no fill is in progress any more";
  host.inspector.onFill = nullptr;
  host.inspector.editElement(star, &host);
  EXPECT_EQ(shownPanels(host.inspector).size(), 4u);
}

TEST(InspectorBinding, TheElementAndTheWindowAreHeldWeakly) {
  auto host = std::make_unique<inspectorHost>();
  host->open();
  auto star = host->setup.add<pageLayout::flexibleStar>(40, 40, 100, 100);
  host->inspector.editElement(star, host.get());
  EXPECT_EQ(star->undoEngine(), host->setup.host.engine);
  EXPECT_EQ(host->inspector.undoEngine()->undoEngine(), host->setup.host.engine);
  EXPECT_EQ(host->inspector.myCardDoc(), host.get());
  EXPECT_TRUE(host->inspector.canUpdate());

  // Both strong references must go, the page's and the test's, before the inspector's view of the
  // element can turn null.
  host->setup.page()->item.clear();
  star.reset();
  EXPECT_EQ(host->inspector.myElement(), nullptr);
  EXPECT_FALSE(host->inspector.canUpdate());

  // A window that has gone reads nil.
  auto other = std::make_unique<inspectorHost>();
  host->inspector.editElement(nullptr, other.get());
  other.reset();
  EXPECT_EQ(host->inspector.myCardDoc(), nullptr);
  // With the window gone there is nothing to update, and that is reported as an exception, not
  // ignored.
  EXPECT_THROW(host->inspector.UpdateSelectedPage(), framework::NilObjectException);
}

// ------------------------------------------------------------ change protocol

struct protocolHost : inspectorHost {
  std::shared_ptr<pageLayout::flexibleStar> star;
  protocolHost() {
    star = setup.add<pageLayout::flexibleStar>(40, 40, 100, 100);
    setup.bind();
    open();
    inspector.editElement(star, this);
    setup.editor.paints = 0;
  }
  const std::vector<undoItemPtr>& stack() const { return setup.host.engine->undoStack; }
  // The record that has not reached the undo stack yet; null when no change is waiting.
  undoItemPtr pending() const { return inspector.undoEngine()->currentUndo; }
};

TEST(InspectorChangeProtocol, GuardTestRecordApplyAndRedraw) {
  {
    SCOPED_TRACE("no element");
    protocolHost h;
    h.inspector.editElement(nullptr, &h);
    EXPECT_FALSE(h.inspector.changeProperty("alpha", framework::Variant(0.5), "Opacity", false));
    EXPECT_EQ(h.pending(), nullptr);
    EXPECT_EQ(h.star->Alpha, 1);
  }
  {
    SCOPED_TRACE("value equal to the element's");
    protocolHost h;
    EXPECT_FALSE(h.inspector.changeProperty("alpha", framework::Variant(double(h.star->Alpha)), "Opacity", false));
    EXPECT_EQ(h.pending(), nullptr);
    EXPECT_TRUE(h.stack().empty());
  }
  {
    SCOPED_TRACE("first change, not added now");
    protocolHost h;
    EXPECT_TRUE(h.inspector.changeProperty("alpha", framework::Variant(0.5), "Opacity", false));
    ASSERT_NE(h.pending(), nullptr);
    // A record keeps the value from before the change, 1.0, while the element already holds 0.5.
    EXPECT_DOUBLE_EQ(h.pending()->Value.doubleValue(), 1.0);
    EXPECT_FLOAT_EQ(h.star->Alpha, 0.5f);
    EXPECT_TRUE(h.stack().empty());
    // Qt queues repaints, so the paint count moves only once events have been processed.
    QApplication::processEvents();
    EXPECT_GE(h.setup.editor.paints, 1);
  }
  {
    SCOPED_TRACE("a burst on one key in two letter cases, then a tick with the button up");
    protocolHost h;
    h.setup.input->button = true;
    h.inspector.changeProperty("alpha", framework::Variant(0.5), "Opacity", false);
    const undoItemPtr first = h.pending();
    h.inspector.changeProperty("ALPHA", framework::Variant(0.4), "Opacity", false);
    h.inspector.changeProperty("Alpha", framework::Variant(0.3), "Opacity", false);
    // Keys are matched without regard to letter case, so 0.5, 0.4 and 0.3 share the first record
    // and its old value of 1.0. The undo below therefore goes back past the whole burst in one
    // step.
    EXPECT_EQ(h.pending(), first);
    ASSERT_NE(h.inspector.undoEngine()->myTimer, nullptr);
    h.inspector.undoEngine()->myTimer->Action();
    EXPECT_TRUE(h.stack().empty()) << "the button is held";
    h.setup.input->button = false;
    h.inspector.undoEngine()->myTimer->Action();
    ASSERT_EQ(h.stack().size(), 1u);
    h.setup.host.engine->Undo();
    EXPECT_FLOAT_EQ(h.star->Alpha, 1.0f);
  }
  {
    SCOPED_TRACE("added now");
    protocolHost h;
    h.inspector.changeProperty("alpha", framework::Variant(0.5), "Opacity", true);
    ASSERT_EQ(h.stack().size(), 1u);
    h.setup.host.engine->Undo();
    EXPECT_FALSE(h.setup.host.engine->redoStack.empty());
    h.inspector.changeProperty("alpha", framework::Variant(0.7), "Opacity", true);
    // Undo took the first step off the stack, so the count is 1 again, and the new change has
    // dropped what could be redone.
    EXPECT_EQ(h.stack().size(), 1u);
    EXPECT_TRUE(h.setup.host.engine->redoStack.empty());
  }
}

// ------------------------------------------------------------ arrangement

std::vector<bool> arrangeEnabled(const propertyEditor::propertyEditor& inspector) {
  std::vector<bool> on;
  for (int i = 0; i < 4; ++i) on.push_back(inspector.arrangeControl()->item(i)->enabled());
  return on;
}

TEST(InspectorArrange, TheSegmentsFollowTheStackingStatus) {
  struct arrangeCase {
    const char* name;
    int elements;
    int selected;  // -1: no selection in the editor
    int bound;
    std::vector<bool> enabled;
  };
  const std::vector<arrangeCase> cases = {
      {"alone", 1, 0, 0, {false, false, false, false}},
      {"in the middle", 3, 1, 1, {true, true, true, true}},
      {"at the bottom", 3, 0, 0, {false, false, true, true}},
      {"on top", 3, 2, 2, {true, true, false, false}},
      {"no selection, on top", 3, -1, 2, {true, true, false, false}},
      {"no selection, at the bottom", 2, -1, 0, {false, false, true, true}},
  };
  for (const arrangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    inspectorHost host;
    std::vector<pageLayout::elementPtr> placed;
    for (int i = 0; i < c.elements; ++i)
      placed.push_back(host.setup.add<pageLayout::squarePiece>(20 + 90 * i, 20, 80, 80));
    host.setup.bind();
    host.open();
    // Square i starts at 20 + 90 * i and is 80 wide, so its centre is at 60 + 90 * i, which is 240
    // for the third. The squares do not touch, so their status comes from the order on the page
    // and not from overlap.
    if (c.selected >= 0) host.setup.click(60 + 90 * c.selected, 60);
    host.inspector.editElement(placed[size_t(c.bound)], &host);
    EXPECT_EQ(arrangeEnabled(host.inspector), c.enabled);
  }
  inspectorHost host;
  // This host is not opened, and a null element must still leave all four segments off.
  host.inspector.editElement(nullptr, &host);
  host.inspector.updateArrangeButtons();
  EXPECT_EQ(arrangeEnabled(host.inspector), std::vector<bool>(4, false));
}

TEST(InspectorArrange, AZOrderNoticeAboutTheBoundElementUpdatesTheSegments) {
  inspectorHost host;
  auto a = host.setup.add<pageLayout::squarePiece>(20, 20, 80, 80);
  auto b = host.setup.add<pageLayout::squarePiece>(120, 20, 80, 80);
  host.setup.bind();
  host.open();
  host.inspector.editElement(a, &host);
  EXPECT_EQ(arrangeEnabled(host.inspector), (std::vector<bool>{false, false, true, true}));

  // Changing the list directly announces nothing: a is on top now, but the segments wait for a
  // notice that names it.
  host.setup.page()->item = {b, a};
  tqNotificationCenter::send(tqNotificationCenter::kPageSelectedPieceZOrderChanged, framework::Variant(b),
                             framework::Variant(host.setup.page()));
  // Delivery is put off to a timer, which the next line fires by hand; the check is fatal because
  // the timer is dereferenced there.
  ASSERT_TRUE(tqNotificationCenter::dispatchTimer());
  tqNotificationCenter::timerFired(*tqNotificationCenter::dispatchTimer());
  EXPECT_EQ(arrangeEnabled(host.inspector), (std::vector<bool>{false, false, true, true})) << "another element";

  tqNotificationCenter::send(tqNotificationCenter::kPageSelectedPieceZOrderChanged, framework::Variant(a),
                             framework::Variant(host.setup.page()));
  tqNotificationCenter::timerFired(*tqNotificationCenter::dispatchTimer());
  EXPECT_EQ(arrangeEnabled(host.inspector), (std::vector<bool>{true, true, false, false}));
}

// ------------------------------------------------------------ open

TEST(InspectorOpen, TheUnitComesFromThePreferenceOrTheLocale) {
  struct openCase {
    const char* name;
    const char* locale;
    // Runs after the host is built and before open(), since the unit is chosen on opening.
    std::function<void()> store;
    std::string shown;
  };
  const std::vector<openCase> cases = {
      {"no preference, metric", "de_DE.UTF-8", [] {}, "cm"},
      {"no preference, imperial", "en_US.UTF-8", [] {}, "Inches"},
      {"stored row 0 under a metric locale", "de_DE.UTF-8",
       [] {
         // Row 0 is Inches, so the stored choice wins over the metric locale.
         auto d = std::make_shared<CFDictionary>();
         CoreFoundation::Value(d, "dimensionUnit") = framework::Variant(int32_t(0));
         CFPreferences::SetValue(std::make_shared<CFString>("propertyEditor"), d);
       },
       "Inches"},
      {"not a dictionary", "de_DE.UTF-8",
       [] { CFPreferences::SetValue(std::make_shared<CFString>("propertyEditor"), std::make_shared<CFString>("cm")); },
       "cm"},
  };
  for (const openCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the host, so the locale is set before the host is built and outlasts it.
    testing_support::ScopedEnv locale("LC_ALL", c.locale);
    inspectorHost host;
    c.store();
    host.open();
    EXPECT_EQ(host.inspector.dimensionUnit()->text(), c.shown);
    EXPECT_NE(host.inspector.undoEngine(), nullptr);
  }
}

}  // namespace
