#pragma once
// The main window as the tests drive it: a posed 1280 × 800 screen, the
// later issues' operations recorded instead of run (setDisplayMode,
// selectPage, printCard, updateAvailablePages), and a card of five
// coloured 60 × 60 rectangles on the front page of 400 × 600 units, bound
// to the window's editor as the open card.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/mainWindow.h"
#include "bridge/cocoa/tqNotificationCenter.h"
#include "elements/elementKinds.h"
#include "elements/squarePiece.h"
#include "graphics/CGColor.h"
#include "model/cardDocument.h"
#include "model/undoControl.h"
#include "platform/framework/ui/Screens.h"
#include "storage/simpleCardDocument.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace main_window_probe {

using ::mainWindow::mainSegments;

class probeWindow : public ::mainWindow::mainWindow {
 public:
  std::vector<std::string> calls;
  using ::mainWindow::mainWindow::selectPage;
  using ::mainWindow::mainWindow::setDisplayMode;
  using ::mainWindow::mainWindow::undoEngine_Action;
  using ::mainWindow::mainWindow::undoEngine_pageByID;
  size_t count(const std::string& call) const {
    size_t n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

 protected:
  void setDisplayMode(windowDisplayMode mode, bool animate) override {
    calls.push_back("setDisplayMode " + std::to_string(mode) + (animate ? " animated" : ""));
  }
  void selectPage(int32_t index) override { calls.push_back("selectPage " + std::to_string(index)); }
  void printCard(bool withPanel) override { calls.push_back(withPanel ? "printCard panel" : "printCard"); }
  void updateAvailablePages() override { calls.push_back("updateAvailablePages"); }
  void toolie_Open(::mainWindow::mainWindowToolbar& bar) override {
    switcherWidthBeforeToolbar = tbPanelSwitcher()->width();
    ::mainWindow::mainWindow::toolie_Open(bar);
  }

 public:
  int32_t switcherWidthBeforeToolbar = 0;
};

// Counts the paint passes of a widget.
class paintCounter : public QObject {
 public:
  explicit paintCounter(QWidget* watched) { watched->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

// The rectangles' colours, bottom first.
inline const std::vector<QColor>& rectangleColours() {
  static const std::vector<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::magenta, Qt::cyan};
  return colours;
}

struct windowSetup {
  windowSetup() {
    pageLayout::registerElementKinds();
    tqNotificationCenter::resetForTests();
    pageLayout::cardEditor::resetSharedStateForTests();
  }
  ~windowSetup() {
    window.reset();
    tqNotificationCenter::resetForTests();
    pageLayout::cardEditor::resetSharedStateForTests();
  }

  // Five rectangles side by side on the front page, each 60 × 60.
  pageLayout::cardDocumentPtr makeCard() {
    auto made = std::make_shared<pageLayout::cardDocument>();
    made->CreateNew();
    made->adjustPageSize(CoreGraphics::makeSize(400, 600));
    for (size_t i = 0; i < rectangleColours().size(); ++i) {
      auto shape = std::make_shared<pageLayout::squarePiece>();
      shape->setSizeFromRect(CoreGraphics::makeRect(20 + float(i) * 75, 100, 60, 60));
      const QColor c = rectangleColours()[i];
      shape->fill->fillColor(CGColor::RGB(c.redF(), c.greenF(), c.blueF(), 1));
      made->pages[0]->addElement(shape);
    }
    return made;
  }
  // The card as the open card, in the editor at its front page.
  void openCard() {
    card = makeCard();
    open = std::make_shared<simpleCardDocument>();
    open->myCard = card;
    window->setDocument(open);
    window->myEditor()->myCard(card);
    window->myEditor()->SelectPage(0);
  }
  const pageLayout::pagePtr& front() const { return card->pages[0]; }
  pageLayout::elementPtr rectangle(size_t i) const { return front()->item[i]; }
  const undoControlPtr& engine() { return engineHeld = window->undoEngine(); }

  // Shows the window and waits for it.
  void show() {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
    QApplication::processEvents();
  }
  QImage grabEditor() const { return window->myEditor()->widget()->grab().toImage(); }
  // The canvas position of a page point of the front page.
  QPoint onCanvas(const pageLayout::elementPtr& e) const {
    const double scale = window->myEditor()->previewScale();
    const CoreGraphics::pointPtr c = e->center();
    const CoreGraphics::pointPtr origin = front()->drawOffSet;
    return QPoint(int(origin->X + c->X * scale), int(origin->Y + c->Y * scale));
  }

  testing_support::ScopedPreferences preferences;
  testing_support::ScopedAppFolders folders;
  testing_support::FakeInput input;
  framework::ui::PosedScreens screen{{framework::ui::Screen{0, 0, 0, 1280, 800, 0, 0, 1280, 800}}};
  std::unique_ptr<probeWindow> window{::mainWindow::mainWindow::create<probeWindow>()};
  pageLayout::cardDocumentPtr card;
  simpleCardDocumentPtr open;
  undoControlPtr engineHeld;
};

}  // namespace main_window_probe
