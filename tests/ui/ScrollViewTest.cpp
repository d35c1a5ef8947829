// The centring zoom scroll view: centring by alignment (the pure rule and
// where the document really sits), the run-time clip-view class made once,
// the document operations, the remembered native settings and
// magnification, closing, and documents replaced and destroyed.
#include <gtest/gtest.h>

#include <QCursor>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSScrollView.h"
#include "platform/runtime/Registry.h"
#include "tests/support/ChildProcess.h"
#include "ui/TQScrollView2015r21.h"

namespace {

using SVRect32 = TQScrollView2015r21::SVRect32;

// Gives the tests a scroll view whose alignment is fixed before it opens, counts its openings, and
// makes Event_Open() callable from outside so that opening can be tried without showing a window.
class OwnedScrollView : public TQScrollView2015r21 {
 public:
  explicit OwnedScrollView(QWidget* parent, int32_t alignment) : TQScrollView2015r21(parent) {
    viewAlignment = alignment;
    setFrameShape(QFrame::NoFrame);  // the viewport is the whole control
  }
  // Stays at 0 when opening fails before it reaches Open().
  int opens = 0;
  using TQScrollView2015r21::Event_Open;
  // Puts a plain NSView where opening expects a scroll view, which makes Event_Open() throw.
  void adoptPlainView() { adoptNativeView(new native::NSView(&native::NSView::classRecord(), this, false)); }

 protected:
  void Open() override { ++opens; }
};

std::string classNameOf(native::Object* object) {
  return Mervane2015::textOf(Mervane2015::objectOf(native::guardedSend(object, "className"))).toUTF8();
}

// Gives null when the native view is of another class. The tests use the result directly, so call
// this once the control has opened.
native::NSScrollView* scrollViewOf(TQScrollView2015r21* control) {
  return dynamic_cast<native::NSScrollView*>(control->nativeView());
}

// Sends the message through the run-time dispatch instead of calling a C++ method, so the answer
// comes from whatever class the clip view has at that moment. The rectangle is packed into a
// native structure and the answer is unpacked the same way.
SVRect32 constrained(native::Object* clip, SVRect32 proposed) {
  const native::Value answer = native::guardedSend(
      clip, "constrainBoundsRect:", {native::Value(native::Structure::of(native::kNSRectType, proposed))});
  SVRect32 r{};
  answer.structure().read(r);
  return r;
}

// An axis is centred when the alignment asks for it and the document is strictly smaller there.
// The origin then becomes minus half the spare room: (300 - 100) / 2 gives -100 and (200 - 80) / 2
// gives -60. Otherwise the proposed origin is kept, such as the 7 or the 3. With 301 the half of
// 201 is cut to 100, which leaves 101 on the right.
TEST(ScrollViewCentring, ThePureRuleByAlignment) {
  struct Case {
    const char* name;
    int32_t alignment;
    SVRect32 visible, document;
    float x, y;
  };
  const std::vector<Case> cases = {
      {"4 centres both ways", 4, {{0, 0}, {300, 200}}, {{0, 0}, {100, 80}}, -100, -60},
      {"1 at width 301: the odd point goes right", 1, {{0, 7}, {301, 200}}, {{0, 0}, {100, 80}}, -100, 7},
      {"1 with an equal width keeps the origin", 1, {{3, 0}, {300, 200}}, {{0, 0}, {300, 80}}, 3, 0},
      {"1 with a wider document keeps the origin", 1, {{50, 0}, {300, 200}}, {{0, 0}, {400, 80}}, 50, 0},
      {"7 centres across", 7, {{0, 0}, {300, 200}}, {{0, 0}, {100, 80}}, -100, 0},
      {"3 centres down", 3, {{0, 0}, {300, 200}}, {{0, 0}, {100, 80}}, 0, -60},
      {"5 centres down", 5, {{0, 0}, {300, 200}}, {{0, 0}, {100, 80}}, 0, -60},
      {"8 centres nothing", 8, {{0, 0}, {300, 200}}, {{0, 0}, {100, 80}}, 0, 0},
      {"0 centres nothing", 0, {{0, 0}, {300, 200}}, {{0, 0}, {100, 80}}, 0, 0},
      {"2 centres nothing", 2, {{0, 0}, {300, 200}}, {{0, 0}, {100, 80}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SVRect32 r = TQScrollView2015r21::centredRect(c.alignment, c.visible, c.document);
    EXPECT_FLOAT_EQ(r.origin.x, c.x);
    EXPECT_FLOAT_EQ(r.origin.y, c.y);
    // The rule moves the rectangle and does not resize it.
    EXPECT_FLOAT_EQ(r.size.width, c.visible.size.width);
  }
}

class ScrollView : public ::testing::Test {
 protected:
  // Views placed before show() open when the window is shown. One placed later must be shown by
  // the test itself, because Qt keeps a new child of a visible window hidden.
  OwnedScrollView* place(int32_t alignment, QRect geometry = QRect(0, 0, 300, 200)) {
    auto* view = new OwnedScrollView(window.centralWidget(), alignment);
    view->setGeometry(geometry);
    return view;
  }
  // The document starts as a child of the window, and setting it moves it into the view's
  // viewport. A second call on the same view replaces the first document.
  framework::ui::Canvas* documentOf(OwnedScrollView* view, int w, int h) {
    auto* doc = new framework::ui::Canvas(window.centralWidget());
    doc->setGeometry(0, 0, w, h);
    view->document(static_cast<framework::ui::RectControl*>(doc));
    return doc;
  }
  void show() {
    // Large enough for two columns and three rows of views: the widest ends at 320 + 200 or 301,
    // the lowest at 420 + 200 = 620.
    window.resize(700, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // The document's top left corner as seen in the viewport: positive for a centring margin,
  // negative once it is scrolled. mapTo() requires the viewport to be an ancestor of the document.
  static QPoint placeInViewport(OwnedScrollView* view, QWidget* doc) {
    return doc->mapTo(view->viewport(), QPoint(0, 0));
  }
  framework::ui::Window window;
};

TEST_F(ScrollView, TheDocumentSitsWhereTheAlignmentSays) {
  struct Case {
    const char* name;
    int32_t alignment;
    int width;
    int documentWidth;
    // The opposite sign of the clip view's origin: an origin of -100 puts the document 100 from
    // the left.
    QPoint at;
  };
  const std::vector<Case> cases = {
      {"4: 100 from the left, 60 from the top", 4, 300, 100, {100, 60}},
      {"1 at width 301: 100 on the left", 1, 301, 100, {100, 0}},
      {"1 with an equal width", 1, 300, 300, {0, 0}},
      {"1 with a wider document", 1, 300, 400, {0, 0}},
      {"8: at the top left", 8, 300, 100, {0, 0}},
      {"6: the own clip view, top left", 6, 300, 100, {0, 0}},
  };
  std::vector<OwnedScrollView*> placed;
  for (size_t i = 0; i < cases.size(); ++i)
    placed.push_back(place(cases[i].alignment, QRect(int(i % 2) * 320, int(i / 2) * 210, cases[i].width, 200)));
  show();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    OwnedScrollView* view = placed[i];
    EXPECT_EQ(view->opens, 1);
    framework::ui::Canvas* doc = documentOf(view, cases[i].documentWidth, 80);
    // The document was created in a window already on screen, where Qt leaves a new child hidden,
    // so being visible shows that the setter revealed it.
    EXPECT_TRUE(doc->isVisible());
    EXPECT_EQ(placeInViewport(view, doc), cases[i].at);
    EXPECT_EQ(view->document(), doc);
  }
}

TEST_F(ScrollView, TheClipViewClassIsMadeOnceAndEachControlRoutesItsOwn) {
  OwnedScrollView* centring = place(4);
  OwnedScrollView* plain = place(8, QRect(310, 0, 300, 200));
  OwnedScrollView* own = place(6, QRect(0, 210, 300, 200));
  show();
  // The class is registered under this name for the whole process, so it can be looked up once a
  // view has opened, whichever test opened it.
  native::ClassRecord* cls = native::classNamed("TQCenteringClipViewClass");
  ASSERT_NE(cls, nullptr);
  // A name already taken gives no new class, which is why the class can be made just once.
  EXPECT_EQ(native::allocateClassPair(native::classNamed("NSClipView"), "TQCenteringClipViewClass"), nullptr);

  native::NSClipView* centringClip = scrollViewOf(centring)->contentView();
  native::NSClipView* plainClip = scrollViewOf(plain)->contentView();
  EXPECT_EQ(static_cast<native::Object*>(centringClip)->classRecord(), cls);
  EXPECT_EQ(static_cast<native::Object*>(plainClip)->classRecord(), cls);
  // The views share the class but not the clip view itself, so an answer must depend on which
  // instance is asked.
  EXPECT_NE(centringClip, plainClip);
  EXPECT_EQ(classNameOf(scrollViewOf(own)->contentView()), "NSClipView") << "6 keeps the scroll view's own";
  EXPECT_TRUE(native::guardedSend(plainClip, "isFlipped").boolValue());
  for (int32_t alignment : {0, 2}) {
    SCOPED_TRACE(alignment);
    OwnedScrollView* other = place(alignment, QRect(310, 210, 300, 200));
    // The window is on screen already, so this view opens through its own show().
    other->show();
    native::NSClipView* clip = scrollViewOf(other)->contentView();
    EXPECT_EQ(static_cast<native::Object*>(clip)->classRecord(), cls);
    EXPECT_TRUE(native::guardedSend(clip, "isFlipped").boolValue());
    framework::ui::Canvas* doc = documentOf(other, 100, 80);
    EXPECT_EQ(placeInViewport(other, doc), QPoint(0, 0)) << "installed, nothing centred";
  }
  EXPECT_FALSE(native::guardedSend(scrollViewOf(own)->contentView(), "isFlipped").boolValue());

  documentOf(centring, 100, 80);
  documentOf(plain, 600, 80);
  // Both clip views run the same method, but each must answer for its own control: this one
  // centres a document of 100 x 80.
  const SVRect32 c = constrained(centringClip, {{0, 0}, {300, 200}});
  EXPECT_FLOAT_EQ(c.origin.x, -100);
  EXPECT_FLOAT_EQ(c.origin.y, -60);
  // Alignment 8 leaves the work to the superclass, which keeps the origin inside a document of 600
  // x 80. Here x rises from -50 to 0, and y falls from 900 to 0 because the document is shorter
  // than the view.
  const SVRect32 p = constrained(plainClip, {{-50, 900}, {300, 200}});
  EXPECT_FLOAT_EQ(p.origin.x, 0) << "the superclass clamps to this control's own document";
  EXPECT_FLOAT_EQ(p.origin.y, 0);
  // The furthest x is 600 - 300 = 300.
  const SVRect32 far = constrained(plainClip, {{900, 0}, {300, 200}});
  EXPECT_FLOAT_EQ(far.origin.x, 300);

  // An instance made straight from the class belongs to no control. It must answer with a zero
  // rectangle, whatever was proposed, and the release below balances the alloc.
  auto* stray =
      native::guardedSend(native::guardedSend(native::Value(cls), "alloc"), "initWithFrame:",
                          {native::Value(native::Structure::of(native::kNSRectType, SVRect32{{0, 0}, {10, 10}}))})
          .object();
  const SVRect32 unknown = constrained(stray, {{5, 5}, {300, 200}});
  EXPECT_FLOAT_EQ(unknown.origin.x, 0) << "a clip view the map does not know";
  EXPECT_FLOAT_EQ(unknown.size.width, 0);
  stray->release();
}

TEST_F(ScrollView, AlignmentSixStillAppliesCursorBackgroundAndOpen) {
  OwnedScrollView* view = place(6);
  // Set before opening, so the checks after show() prove that the value reached the native view
  // with this alignment too.
  view->drawsbackground(true);
  EXPECT_TRUE(view->viewport()->cursor().shape() != Qt::ArrowCursor);
  show();
  EXPECT_EQ(view->opens, 1);
  EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(view->drawsbackground());
  EXPECT_TRUE(view->viewport()->autoFillBackground());
  framework::ui::Canvas* doc = documentOf(view, 500, 900);
  EXPECT_TRUE(doc->isVisible());
  // Reads the viewport's real height instead of 200, since a document 500 wide may need a
  // horizontal scroll bar that takes some of it.
  EXPECT_EQ(view->verticalScrollBar()->maximum(), 900 - view->viewport()->height());
}

// The scale is the smaller of the two ratios, so that the whole document fits. For 800 x 1200 in
// 400 x 300 they are 0.5 and 0.25, which gives 0.25. Without a document, or with a side of 0, the
// answer is 0 and nothing is divided by zero.
TEST_F(ScrollView, ZoomToFitScale) {
  OwnedScrollView* view = place(4, QRect(0, 0, 400, 300));
  show();
  EXPECT_EQ(view->ZoomToFitScale(), 0) << "no document";
  struct Case {
    const char* name;
    int w, h;
    double scale;
  };
  for (const Case& c : {Case{"800 x 400: the width decides", 800, 400, 0.5},
                        Case{"800 x 1200: the height decides", 800, 1200, 0.25}, Case{"a side of 0", 0, 100, 0}}) {
    SCOPED_TRACE(c.name);
    documentOf(view, c.w, c.h);
    EXPECT_DOUBLE_EQ(view->ZoomToFitScale(), c.scale);
  }
}

TEST_F(ScrollView, ScrollingARectangleAsksTheDocumentFlippedAndShowsIt) {
  OwnedScrollView* view = place(1);
  show();
  framework::ui::Canvas* doc = documentOf(view, 300, 500);
  // The document's view records what it is asked, then scrolls as a view does.
  static std::vector<SVRect32> asked;
  asked.clear();
  native::ClassRecord* recording = native::classNamed("ScrollTestDocumentView");
  // A second run in the same process finds the class already registered and uses it again.
  if (!recording) {
    recording = native::allocateClassPair(native::classNamed("NSView"), "ScrollTestDocumentView");
    native::registerClassPair(recording);
  }
  // Fetched from NSView itself, so the recording method can hand the call on and real scrolling
  // still happens.
  const native::Implementation viewScroll =
      native::instanceMethodFor(native::classNamed("NSView"), native::selectorNamed("scrollRectToVisible:"));
  native::addMethod(recording, "scrollRectToVisible:", "c@:{NSRect=ffff}",
                    [viewScroll](const native::Value& self, native::SEL cmd, const native::Arguments& args) {
                      SVRect32 r{};
                      args[0].structure().read(r);
                      asked.push_back(r);
                      return viewScroll(self, cmd, args);
                    });
  // Changes the class of this one native view, so other documents are not recorded.
  doc->nativeView()->setClassRecord(recording);

  view->scrollRectToVisible(10, 20, 50, 30);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FLOAT_EQ(asked[0].origin.x, 10);
  // The caller counts y from the top, the document's view from the bottom: 500 - 20 - 30 = 450.
  EXPECT_FLOAT_EQ(asked[0].origin.y, 450);
  EXPECT_FLOAT_EQ(asked[0].size.width, 50);
  EXPECT_FLOAT_EQ(asked[0].size.height, 30);
  EXPECT_EQ(view->verticalScrollBar()->value(), 0) << "already in view";

  view->scrollRectToVisible(10, 400, 50, 30);
  // Scrolls just far enough to bring the lower edge, 400 + 30 = 430, to the bottom of the
  // viewport. The document moves up by the same amount.
  EXPECT_EQ(view->verticalScrollBar()->value(), 430 - view->viewport()->height());
  EXPECT_EQ(placeInViewport(view, doc).y(), -(430 - view->viewport()->height()));
  // Gives the view its ordinary class back before the document is destroyed.
  doc->nativeView()->setClassRecord(&native::NSView::classRecord());
}

TEST_F(ScrollView, DocumentSizeMousePositionAndContentSize) {
  OwnedScrollView* view = place(4);
  show();
  framework::ui::Canvas* doc = documentOf(view, 50, 50);
  view->setDocumentSize(120.7, 80.2);
  // The control takes the whole part of the size, while the native frame keeps the fraction as a
  // float.
  EXPECT_EQ(doc->width(), 120);
  EXPECT_EQ(doc->height(), 80);
  const native::NSRect32 frame = doc->nativeView()->frame();
  EXPECT_FLOAT_EQ(frame.width, 120.7f);
  EXPECT_FLOAT_EQ(frame.height, 80.2f);
  // (300 - 120) / 2 = 90 and (200 - 80) / 2 = 60, without a separate call to centre.
  EXPECT_EQ(placeInViewport(view, doc), QPoint(90, 60)) << "centred again at the new size";

  EXPECT_EQ(view->contentSize()->Width, 300);
  EXPECT_EQ(view->contentSize()->Height, 200);

  QCursor::setPos(view->mapToGlobal(QPoint(30, 50)));  // 150 above the bottom of 200
  // The flag chooses the edge y is counted from: true gives 50 from the top, false 200 - 50 = 150
  // from the bottom.
  EXPECT_EQ(TQScrollView2015r21::currentMousePosition(view, true)->Y, 50);
  EXPECT_EQ(TQScrollView2015r21::currentMousePosition(view, false)->Y, 150);
}

TEST_F(ScrollView, SettingsBeforeOpenAreRememberedButNotTheMagnification) {
  OwnedScrollView* view = place(4);
  // This value is lost, as opening starts at 1.0. The background setting is kept and applied at
  // opening, and the limit has no effect because this scroll view offers no magnification.
  view->magnification(2.0);
  view->drawsbackground(true);
  view->minMagnification(0.5);
  EXPECT_FALSE(view->drawsbackground()) << "nothing native before open";
  show();
  EXPECT_DOUBLE_EQ(view->magnification(), 1.0);
  EXPECT_TRUE(view->drawsbackground());
  EXPECT_FALSE(view->supportsMagnification());
  EXPECT_FALSE(view->allowsMagnification());
  EXPECT_DOUBLE_EQ(view->minMagnification(), 0.25) << "no magnification: the limit is left alone";
}

// The answer to supportsMagnification is kept for the process, so the
// scroll view that offers magnification (methods added to its class) lives
// in a fresh start of the test program. Exit codes name what failed.
MERROWICK_CHILD_PART(MagnifyingScrollView) {
  // Static so that both lambdas reach it without capturing; the getter then answers what the
  // control handed to the setter.
  static bool allows = false;
  native::ClassRecord* cls = native::classNamed("NSScrollView");  // the built-in methods first
  // The methods must land on the class that the controls' scroll views use, otherwise the control
  // would find no magnification.
  if (cls != &native::NSScrollView::classRecord()) return 10;
  native::addMethod(cls, "setAllowsMagnification:", "v@:c",
                    native::implementation([](native::NSScrollView*, bool value) { allows = value; }));
  native::replaceMethod(cls, "allowsMagnification",
                        "c@:", native::implementation([](native::NSScrollView*) { return allows; }));
  framework::ui::Window window;
  auto* view = new OwnedScrollView(window.centralWidget(), 4);
  // Set before the window is shown, so the checks below read values that were remembered and
  // applied at opening.
  view->allowsMagnification(true);
  view->minMagnification(0.5);
  view->maxMagnification(0);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 11;
  if (!view->supportsMagnification()) return 12;
  if (!view->allowsMagnification()) return 13;
  if (view->minMagnification() != 0.5) return 14;
  if (view->maxMagnification() != 4.0) return 15;  // a limit left at 0 is not touched
  return 0;
}

TEST(ScrollViewMagnification, AScrollViewOfferingMagnificationGetsTheRememberedLimits) {
  EXPECT_EQ(testing_support::runChildPart("MagnifyingScrollView", {}), 0);
}

TEST_F(ScrollView, AfterCloseTheClipViewAnswersZerosAndTheTextIsBack) {
  OwnedScrollView* view = place(4);
  show();
  documentOf(view, 100, 80);
  native::NSClipView* clip = scrollViewOf(view)->contentView();
  // Keeps the clip view alive beyond the close, so that it can still be asked. The release at the
  // end balances this.
  clip->retain();
  view->raiseClose();
  // While open, the same question would give (-100, -60) for this document. After closing, the
  // size is zero as well.
  const SVRect32 r = constrained(clip, {{0, 0}, {300, 200}});
  EXPECT_FLOAT_EQ(r.origin.x, 0);
  EXPECT_FLOAT_EQ(r.origin.y, 0);
  EXPECT_FLOAT_EQ(r.size.width, 0);
  EXPECT_FLOAT_EQ(r.size.height, 0);
  EXPECT_EQ(scrollViewOf(view)->documentView(), scrollViewOf(view)->textView());
  clip->release();
}

TEST_F(ScrollView, DocumentsReplaceEachOtherAndDieWithTheirWindow) {
  // A window of its own on the heap, so that the test can destroy it and look at what is left.
  auto* owner = new framework::ui::Window();
  owner->resize(400, 300);
  auto* view = new OwnedScrollView(owner->centralWidget(), 1);
  view->setGeometry(0, 0, 300, 200);
  // A QPointer turns null when its object is destroyed, which lets the test ask about documents it
  // no longer owns.
  QPointer<framework::ui::Canvas> a = new framework::ui::Canvas(owner->centralWidget());
  QPointer<framework::ui::Canvas> b = new framework::ui::Canvas(owner->centralWidget());
  a->setGeometry(0, 0, 100, 100);
  b->setGeometry(0, 0, 120, 100);
  b->hide();  // not placed yet
  owner->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(owner));
  // Returning to the first document shows that one which was replaced can be placed again.
  for (framework::ui::Canvas* doc : {a.data(), b.data(), a.data()}) {
    view->document(static_cast<framework::ui::RectControl*>(doc));
    EXPECT_EQ(view->document(), doc);
    EXPECT_TRUE(doc->isVisible());
    EXPECT_EQ(a->isVisible() + b->isVisible(), 1) << "one document shows at a time";
    EXPECT_TRUE(view->viewport()->isAncestorOf(doc));
  }
  // Destroys a document that has been replaced already; setting the current one again must then
  // work without it.
  delete b.data();
  view->document(static_cast<framework::ui::RectControl*>(a.data()));
  QPointer<framework::ui::Canvas> c = new framework::ui::Canvas(owner->centralWidget());
  view->document(static_cast<framework::ui::RectControl*>(c.data()));
  // This time the current document dies, and the view must forget it.
  delete c.data();
  EXPECT_EQ(view->document(), nullptr) << "a destroyed document";
  delete owner;
  // The first document was replaced, not destroyed, and it still has to go with its window.
  EXPECT_TRUE(a.isNull());
}

TEST_F(ScrollView, AnotherNativeClassAtOpenIsAnIllegalCast) {
  OwnedScrollView* view = place(4);
  view->adoptPlainView();
  try {
    // Called directly, without showing the window, so the exception arrives here and not inside an
    // event handler.
    view->Event_Open();
    FAIL() << "no exception";
  } catch (const framework::TypeMismatchException& e) {
    EXPECT_EQ(std::string(e.what()),
              "The object in TQScrollView2015r21.Open (NSView) is not what TQScrollView was expecting.");
  }
  // The class is checked before Open() runs, so nothing was opened.
  EXPECT_EQ(view->opens, 0);
}

}  // namespace
