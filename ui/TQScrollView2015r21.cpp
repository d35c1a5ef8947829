/*
 * Wraps a native NSScrollView and keeps a document smaller than the view centred in it. Event_Open
 * swaps in a clip view of a class made at run time, whose constrainBoundsRect: callback is led
 * through a process-wide map back to the control that owns the clip view. The control lets the
 * native superclass constrain the rectangle first and then centres it as viewAlignment asks.
 * Event_Close and the destructor undo the registration. The other methods pass sizes, scrolling
 * and magnification on to the native view, and several settings are also kept so that Event_Open
 * can apply them.
 */
#include "ui/TQScrollView2015r21.h"

#include <cmath>
#include <unordered_map>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Variant.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace {

const char* const kClipViewClassName = "TQCenteringClipViewClass";
const char* const kScrollViewClassName = "NSScrollView";
const char* const kConstrainSelector = "constrainBoundsRect:";

// Made by the first control that needs it and shared by all later ones, since a class name can be
// registered only once in a process.
native::ClassRecord* centeringClipViewClass = nullptr;

native::Value nativeRect(const TQScrollView2015r21::SVRect32& r) {
  return native::Value(native::Structure::of(native::kNSRectType, r));
}

TQScrollView2015r21::SVRect32 rectOf(const native::Value& value) {
  const auto r = native::geometryArgument<native::NSRect32>(value, native::kNSRectType);
  return {{r.x, r.y}, {r.width, r.height}};
}

native::Value nativeSize(double width, double height) {
  return native::Value(native::Structure::of(native::kNSSizeType, native::NSSize32{float(width), float(height)}));
}

// The centred origin of one dimension: the document's origin less half
// the spare space, floored.
float centred(float documentOrigin, float documentExtent, float visibleExtent) {
  // A document 100 wide at 0 in a visible width of 301 has 201 to spare; half of it floors to 100,
  // so the origin becomes -100 and the document stands 100 points in.
  const float spare = visibleExtent - documentExtent;
  return float(double(documentOrigin) - std::floor(double(spare) / 2.0));
}

}  // namespace

// The process-wide routing of the clip views' callbacks.
struct TQScrollViewDispatch {
  // Allocated once and not destroyed, so callbacks and destructors that run late in the process
  // still find a valid map. The keys are plain pointers that keep nothing alive, so an entry has
  // to go before its clip view is released.
  static std::unordered_map<const native::Object*, framework::ui::WeakControlRef>& dispatchMap() {
    static auto* map = new std::unordered_map<const native::Object*, framework::ui::WeakControlRef>;
    return *map;
  }

  static native::Value dispatchConstrained32(const native::Value& self, native::SEL, const native::Arguments& args) {
    const auto& map = dispatchMap();
    const auto found = map.find(self.object());
    // The map holds weak references, so a control that is gone gives null here. That case and a
    // clip view without an entry both answer a zero rectangle.
    auto* control = found == map.end() ? nullptr : dynamic_cast<TQScrollView2015r21*>(found->second.value());
    if (!control) return nativeRect({});
    return nativeRect(control->constrainBoundsRect(rectOf(args.empty() ? native::Value() : args[0])));
  }

  // A flipped view has its origin at the top left with y growing downwards.
  static native::Value dispatchIsFlipped(const native::Value&, native::SEL, const native::Arguments&) {
    return native::Value(true);
  }
};

// Three states, shared by all controls: 0 not asked yet, 1 supported, 2 not supported.
int32_t TQScrollView2015r21::msupportsMagnification = 0;

TQScrollView2015r21::TQScrollView2015r21(QWidget* parent) : TextArea(parent) {}

// Gone without a close: the clip view's entry and the control's reference
// to it go; the window takes its controls down itself.
TQScrollView2015r21::~TQScrollView2015r21() {
  // Event_Close clears this pointer, so the reference gained from alloc is given up once, either
  // there or here.
  if (!centeringNSClipView) return;
  TQScrollViewDispatch::dispatchMap().erase(centeringNSClipView);
  centeringNSClipView->release();
}

native::Object* TQScrollView2015r21::scrollViewObject() const {
  return reinterpret_cast<native::Object*>(NSScrollViewHandle);
}

// ------------------------------------------------------------ open, close

void TQScrollView2015r21::createClipViewClass() {
  native::ClassRecord* superclass = native::classNamed("NSClipView");
  centeringClipViewClass = native::allocateClassPair(superclass, kClipViewClassName);
  native::registerClassPair(centeringClipViewClass);
  // The Objective-C runtime accepts new methods on a class that is already registered. Adding this
  // selector to the subclass overrides NSClipView's version, which stays reachable through the
  // superclass.
  native::addMethod(centeringClipViewClass, kConstrainSelector, "^^{NSRect}@:^^{NSRect}",
                    &TQScrollViewDispatch::dispatchConstrained32);
  native::addMethod(centeringClipViewClass, "isFlipped", "b@:", &TQScrollViewDispatch::dispatchIsFlipped);
}

void TQScrollView2015r21::Event_Open() {
  native::Object* view = handle();
  const framework::String className =
      Mervane2015::textOf(Mervane2015::objectOf(native::guardedSend(view, "className")));
  // The name is compared exactly, so a subclass of NSScrollView with another class name is refused
  // too.
  if (!(className == framework::String(kScrollViewClassName)))
    throw framework::TypeMismatchException("The object in TQScrollView2015r21.Open (" + className.toUTF8() + ")" +
                                           " is not what TQScrollView was expecting.");
  NSScrollViewHandle = reinterpret_cast<intptr_t>(view);
  if (!centeringClipViewClass) createClipViewClass();
  // Kept from the first opening only, as the view that Event_Close puts back.
  if (originalDocument == 0)
    originalDocument = reinterpret_cast<intptr_t>(native::guardedSend(view, "documentView").object());

  // Alignment 6 keeps the native clip view, so no callback is routed and no centring takes place.
  if (viewAlignment != 6) {
    native::Object* made = native::guardedSend(native::Value(centeringClipViewClass), "alloc").object();
    centeringNSClipView =
        native::guardedSend(made, "initWithFrame:", {nativeRect({{0, 0}, {float(width()), float(height())}})}).object();
    // Entered before the clip view is installed, so that a callback raised by the installation
    // already finds its control.
    TQScrollViewDispatch::dispatchMap().insert_or_assign(centeringNSClipView, framework::ui::WeakControlRef(this));
    native::guardedSend(view, "setContentView:", {centeringNSClipView});
  }
  native::guardedSend(view, "setDocumentCursor:", {native::guardedSendToClass("NSCursor", "arrowCursor")});
  // Applies the values stored before the view was open. A limit of 0 counts as not set and leaves
  // the native default.
  if (supportsMagnification()) {
    if (mAllowsMaginification) allowsMagnification(true);
    if (mMinMagnification != 0) minMagnification(mMinMagnification);
    if (mMaxMagnification != 0) maxMagnification(mMaxMagnification);
  }
  drawsbackground(mDrawsBackground);
  // Comes last, so the handler finds the view fully set up.
  Open();
}

void TQScrollView2015r21::Event_Close() {
  if (centeringNSClipView) {
    // The entry goes before the release, so the map never holds the address of a freed view. With
    // the pointer cleared, constrainBoundsRect returns what it is given.
    TQScrollViewDispatch::dispatchMap().erase(centeringNSClipView);
    centeringNSClipView->release();
    centeringNSClipView = nullptr;
  }
  native::guardedSend(scrollViewObject(), "setDocumentView:", {reinterpret_cast<native::Object*>(originalDocument)});
}

// ---------------------------------------------------------------- centring

TQScrollView2015r21::SVRect32 TQScrollView2015r21::constrainBoundsRect(const SVRect32& proposed) {
  if (!centeringNSClipView) return proposed;
  // The superclass goes first because it holds the rectangle within the document; run after the
  // centring, it would push a small document back to the edge.
  SVRect32 r = superConstrainBoundsRect(proposed);
  native::Object* documentView = native::guardedSend(centeringNSClipView, "documentView").object();
  if (!documentView) return r;
  return centredRect(viewAlignment, r, rectOf(native::guardedSend(documentView, "frame")));
}

// Alignments 1, 4 and 7 centre across, 3, 4 and 5 centre down, so 4 does both. A dimension is
// changed only when the document is smaller than the view, which leaves scrolling alone. With
// alignment 4, a document of 100 by 500 at the origin and a view of 300 by 200 scrolled to y 50
// give x -100 and y still 50.
TQScrollView2015r21::SVRect32 TQScrollView2015r21::centredRect(scrollViewAlignment a, SVRect32 r, const SVRect32& f) {
  if ((a == 1 || a == 4 || a == 7) && f.size.width < r.size.width)
    r.origin.x = centred(f.origin.x, f.size.width, r.size.width);
  if ((a == 3 || a == 4 || a == 5) && f.size.height < r.size.height)
    r.origin.y = centred(f.origin.y, f.size.height, r.size.height);
  return r;
}

TQScrollView2015r21::SVRect32 TQScrollView2015r21::superConstrainBoundsRect(const SVRect32& proposed) {
  static const native::SEL selector = native::selectorNamed(kConstrainSelector);
  // The superclass method is called directly, because sending the message to the clip view would
  // arrive at dispatchConstrained32 again and recurse without end. It is looked up once, and the
  // class record exists by then, as the caller has checked that there is a clip view.
  static const native::Implementation superImplementation =
      native::instanceMethodFor(centeringClipViewClass->superclass, selector);
  return rectOf(superImplementation(native::Value(centeringNSClipView), selector, {nativeRect(proposed)}));
}

std::string TQScrollView2015r21::displayRect(const SVRect32& r) {
  return "{{" + framework::formatSingle(r.origin.x) + " x " + framework::formatSingle(r.origin.y) + "}, {" +
         framework::formatSingle(r.size.width) + " x " + framework::formatSingle(r.size.height) + "}}";
}

// --------------------------------------------------------------- document

void TQScrollView2015r21::document(framework::ui::ContainerControl* container) {
  // A null argument is ignored and leaves the present document in place.
  if (!container) return;
  native::guardedSend(scrollViewObject(), "setDocumentView:", {container->handle()});
  adoptDocument(container);
}

void TQScrollView2015r21::document(framework::ui::RectControl* control) {
  if (!control) return;
  native::guardedSend(handle(), "setDocumentView:", {control->handle()});
  adoptDocument(control);
}

void TQScrollView2015r21::adoptDocument(framework::ui::RectControl* control) {
  // The reference is weak: when the document control is destroyed, document() gives null and the
  // methods that use it do nothing.
  mdocument = framework::ui::WeakControlRef(control);
  // The right and bottom locks are taken off so that the document keeps its own size when its
  // surroundings are resized.
  if (control->lockRight()) control->setLockRight(false);
  if (control->lockBottom()) control->setLockBottom(false);
  tarnwell::setFrameOrigin(control->handle(), 0, 0);
  tarnwell::setFrameSize(control->handle(), control->width(), control->height());
}

framework::ui::RectControl* TQScrollView2015r21::document() const { return mdocument.value(); }

void TQScrollView2015r21::setDocumentSize(double width, double height) {
  framework::ui::RectControl* doc = document();
  if (!doc) return;
  // The control holds whole points while the native frame keeps the fraction: a width of 100.7 is
  // stored as 100 and sent as 100.7. The native size is sent last, so the exact value is the one
  // that stays.
  doc->setWidth(framework::truncateToInt32(width));
  doc->setHeight(framework::truncateToInt32(height));
  native::guardedSend(doc->handle(), "setFrameSize:", {nativeSize(width, height)});
}

void TQScrollView2015r21::scrollRectToVisible(double x, double y, double width, double height) {
  framework::ui::RectControl* doc = document();
  if (!doc) return;
  // Turns y from the top into y from the bottom: in a document 500 high, a rectangle at y 100 and
  // 50 high lands at 500 - 150 = 350.
  const SVRect32 r{{float(x), float(double(doc->height()) - (y + height))}, {float(width), float(height)}};
  native::guardedSend(doc->handle(), "scrollRectToVisible:", {nativeRect(r)});
}

void TQScrollView2015r21::magnifyWithAnimation(double value) {
  // Going through the animator proxy makes AppKit animate the change instead of applying it at
  // once.
  native::Object* animator = native::guardedSend(scrollViewObject(), "animator").object();
  native::guardedSend(animator, "setMagnification:", {float(value)});
}

// Takes the scale that fits the width and lowers it if the height would not fit. A view of 400 by
// 300 with a document of 200 by 300 starts at 2, which would need a height of 600, so the answer
// is 1. Without a document, or with one that has no extent, the answer is 0, which callers must
// not use as a scale.
double TQScrollView2015r21::ZoomToFitScale() {
  framework::ui::RectControl* doc = document();
  if (!doc || doc->width() == 0 || doc->height() == 0) return 0;
  double s = double(width()) / double(doc->width());
  if (double(height()) < s * double(doc->height())) s = double(height()) / double(doc->height());
  return s;
}

framework::ui::PointPtr TQScrollView2015r21::currentMousePosition(framework::ui::RectControl* control, bool flip) {
  return tarnwell::currentMousePosition(control, flip);
}

// ------------------------------------------------------------- properties

bool TQScrollView2015r21::drawsbackground() const {
  return native::guardedSend(scrollViewObject(), "drawsBackground").boolValue();
}

void TQScrollView2015r21::drawsbackground(bool value) {
  // Stored as well as sent, because Event_Open sends the stored value again.
  mDrawsBackground = value;
  native::guardedSend(scrollViewObject(), "setDrawsBackground:", {value});
}

framework::ui::SizePtr TQScrollView2015r21::contentSize() const {
  const auto size = native::geometryArgument<native::NSSize32>(native::guardedSend(scrollViewObject(), "contentSize"),
                                                               native::kNSSizeType);
  // Fractions are cut off, so the size reported is never larger than the native one.
  return std::make_shared<framework::ui::Size>(framework::truncateToInt32(size.width),
                                               framework::truncateToInt32(size.height));
}

bool TQScrollView2015r21::allowsMagnification() const {
  return native::guardedSend(scrollViewObject(), "allowsMagnification").boolValue();
}

void TQScrollView2015r21::allowsMagnification(bool value) {
  mAllowsMaginification = value;
  native::guardedSend(scrollViewObject(), "setAllowsMagnification:", {value});
}

double TQScrollView2015r21::magnification() const {
  return native::guardedSend(scrollViewObject(), "magnification").floatValue();
}

// Unlike the limits, this value is not stored, so Event_Open does not bring it back.
void TQScrollView2015r21::magnification(double value) {
  native::guardedSend(scrollViewObject(), "setMagnification:", {float(value)});
}

double TQScrollView2015r21::maxMagnification() const {
  return native::guardedSend(scrollViewObject(), "maxMagnification").floatValue();
}

void TQScrollView2015r21::maxMagnification(double value) {
  // Stored for Event_Open, where 0 means that no limit was chosen.
  mMaxMagnification = value;
  native::guardedSend(scrollViewObject(), "setMaxMagnification:", {float(value)});
}

double TQScrollView2015r21::minMagnification() const {
  return native::guardedSend(scrollViewObject(), "minMagnification").floatValue();
}

void TQScrollView2015r21::minMagnification(double value) {
  mMinMagnification = value;
  native::guardedSend(scrollViewObject(), "setMinMagnification:", {float(value)});
}

bool TQScrollView2015r21::supportsMagnification() const {
  // The native view is asked once and the answer then holds for every control. The question goes
  // to the scroll view, so Event_Open sets the handle before it calls this.
  if (msupportsMagnification == 0)
    msupportsMagnification =
        native::respondsToSelector(scrollViewObject(), native::selectorNamed("setAllowsMagnification:")) ? 1 : 2;
  return msupportsMagnification == 1;
}
