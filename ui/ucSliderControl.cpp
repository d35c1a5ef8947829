/*
 * A pop-up slider that edits the number of a unitControl. showFromUnitControl loads the field's
 * range and value, scaled by multiplier because the slider's bounds are whole numbers, then places
 * the pop-up under the field and fades it in. Slider changes go back to the field divided by the
 * same multiplier, and updateValue carries the field's number to the knob. centerX links placement
 * to painting: it is where the arrow's tip is drawn so that it points at the field.
 */
#include "ui/ucSliderControl.h"

#include "bridge/cocoa/tarnwellGeometry.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "platform/framework/Variant.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/NSSlider.h"
#include "platform/runtime/Registry.h"
#include "ui/unitControl.h"

namespace ucSliderControl {

namespace {

using framework::truncateToInt32;

native::NSRect32 rectAnswer(native::Object* view, const char* selector) {
  return native::geometryArgument<native::NSRect32>(native::guardedSend(view, selector), native::kNSRectType);
}

native::Object* superviewOf(native::Object* view) {
  return view ? native::guardedSend(view, "superview").object() : nullptr;
}

// A rectangle in a view's top-left frame form and its y-up form, or back.
native::NSRect32 flipped(const native::NSRect32& r, native::Object* view) {
  // The formula is its own inverse: in a view 100 high, y 10 with height 20 becomes 70, and 70
  // becomes 10 again.
  const float height = rectAnswer(view, "bounds").height;
  return native::NSRect32{r.x, height - (r.y + r.height), r.width, r.height};
}

// The frame of `view` carried up its superviews into the coordinates of
// `target`, or of the topmost view when `target` does not enclose it.
native::NSRect32 frameIn(native::Object* view, native::Object* target) {
  // A frame is given in its superview's coordinates, so the climb starts there, and a direct child
  // of the target needs no conversion. Rectangles are flipped before and after convertRect because
  // it works on the y-up form.
  native::NSRect32 r = rectAnswer(view, "frame");
  for (native::Object* v = superviewOf(view); v && v != target;) {
    native::Object* up = superviewOf(v);
    if (!up) break;
    const native::Value converted = native::guardedSend(
        v, "convertRect:toView:", {native::Value(native::Structure::of(native::kNSRectType, flipped(r, v))), up});
    r = flipped(native::geometryArgument<native::NSRect32>(converted, native::kNSRectType), up);
    v = up;
  }
  return r;
}

}  // namespace

ucSliderControl::ucSliderControl(QWidget* parent) : ContainerControl(parent), Slider1_(new routedSlider(this)) {
  Slider1_->onOpen = [this] { Slider1_Open(); };
  Slider1_->onValueChanged = [this] { Slider1_ValueChanged(); };
  setWidth(120);
  setHeight(38);
  Slider1_->setLeft(18);
  Slider1_->setTop(18);
  Slider1_->setWidth(84);
  Slider1_->setHeight(16);
  // The slider starts with 18 points free on either side (18 + 84 + 18 = 120); the lock keeps the
  // right margin when the pop-up is resized.
  Slider1_->setLockRight(true);
}

framework::ui::Slider* ucSliderControl::Slider1() const { return Slider1_; }

unitControl::unitControl* ucSliderControl::myControl() const {
  return static_cast<unitControl::unitControl*>(mmyControl_.value());
}

void ucSliderControl::setMyControl(unitControl::unitControl* field) {
  mmyControl_ = framework::ui::WeakControlRef(field);
}

void ucSliderControl::showFromUnitControl(unitControl::unitControl* field) {
  if (!field) return;
  // Detached while the range changes: a ValueChanged raised by the new bounds then finds no field
  // and cannot write a half-set value into the former or the new one.
  setMyControl(nullptr);
  setOpacity(0, false);
  // With decimals, a range of 0.5 to 10 becomes 50 to 1000 and 1.25 sits at 125. Must be set
  // before the bounds and the value, which use it.
  multiplier = field->decimalPlaces() > 0 ? 100 : 1;
  Slider1_->setMaximumValue(truncateToInt32(field->maxValue * multiplier));
  Slider1_->setMinimumValue(truncateToInt32(field->minValue * multiplier));
  native::guardedSend(Slider1_->handle(), "setDoubleValue:", {field->doubleValue() * multiplier});
  setMyControl(field);

  native::Object* popUpView = handle();
  native::Object* enclosing = superviewOf(popUpView);
  // Field and pop-up may have different parents, so the field's frame is brought into the
  // coordinates the pop-up's own frame uses.
  const native::NSRect32 f = frameIn(field->handle(), enclosing);
  const native::NSRect32 own = rectAnswer(popUpView, "frame");
  const double fx = f.x, fy = f.y, fw = f.width, fh = f.height;
  const double pw = own.width;
  const double sw = enclosing ? rectAnswer(enclosing, "frame").width : 0;

  makeSmallSlider();
  Slider1_->setEnabled(true);
  setOpacity(1, true);

  // Say the pop-up is 120 wide and the field 60 wide at 200, so c is 230. In a 400 wide parent it
  // fits centred: x 170. In a 280 wide one, 230 + 60 passes the edge: x 140. A field at 10 has c
  // 40, too near the left for centring, so x stays 10.
  const int32_t c = truncateToInt32(fx + fw * 0.5);
  double x = fx;
  if (sw < c + pw * 0.5)
    x = fx + fw - pw;  // right edges aligned
  else if (c - pw * 0.5 > 0)
    x = fx + (fw - pw) / 2;  // centred
  // Frames count from the top: the pop-up's top touches the field's bottom.
  const double y = fy + fh;
  // The field's centre in the pop-up's own coordinates: 60, 90 and 30 in the three cases above.
  // The repaint below moves the arrow there.
  centerX = truncateToInt32(c - x);
  tarnwell::setFrameOrigin(popUpView, x, y);
  update();
}

void ucSliderControl::hideSlider() {
  setOpacity(0, true);
  // A view with zero opacity still occupies its place, so the slider is disabled as well. The
  // field stays attached.
  Slider1_->setEnabled(false);
}

void ucSliderControl::updateValue() {
  // Ignores a call that comes back while Slider1_ValueChanged writes the field, so the knob is not
  // moved under the user's drag.
  if (updating) return;
  if (unitControl::unitControl* field = myControl())
    native::guardedSend(Slider1_->handle(), "setDoubleValue:", {field->doubleValue() * multiplier});
}

void ucSliderControl::Slider1_ValueChanged() {
  unitControl::unitControl* field = myControl();
  if (!field) return;
  updating = true;
  // Read from the native slider to keep the fraction: 125.4 with multiplier 100 hands 1.254 to the
  // field.
  const double value = native::guardedSend(Slider1_->handle(), "doubleValue").doubleValue();
  field->setDoubleValue(value / multiplier);
  updating = false;
}

void ucSliderControl::Event_Paint(const framework::ui::GraphicsPtr& g) {
  const auto cg = CoreGraphics::createContextWithGraphics(g);
  const auto w = float(width());
  const auto h = float(height());
  cg->saveState();
  // Top-left coordinates; the shadow counts in the default space, so it
  // still falls 3 below.
  cg->translate(0, h);
  RAWCoreGraphics::CGContextScaleCTM(cg->ID(), 1, -1);
  RAWCoreGraphics::CGContextSetShadow(cg->ID(), 0, -3, 6);
  // Body and arrow are drawn as one layer so that they cast a single shadow; drawn separately, the
  // arrow's would fall on the body.
  cg->beginTransparencyLayer();
  cg->fillColor(framework::Color::rgb(255, 255, 255));
  const auto body = CoreGraphics::createPath();
  body->addRoundRect(CoreGraphics::rect{8, 8, w - 16, h - 16}, 4);  // corner arcs 8 across
  cg->addPath(body);
  cg->fillPath();
  // The arrow's base at y 10 lies 2 points inside the body, which begins at 8, so the two shapes
  // join without a gap.
  const auto tip = float(centerX);
  cg->beginPath();
  cg->moveToPoint(tip - 12, 10);
  cg->addLineToPoint(tip, 0);
  cg->addLineToPoint(tip + 10, 10);
  cg->closePath();
  cg->fillPath();
  cg->endTransparencyLayer();
  cg->restoreState();
}

void ucSliderControl::Event_Open() {
  // A middle position for the arrow until a field is shown; the pop-up starts out invisible.
  centerX = truncateToInt32(width() / 2.0);
  setOpacity(0, false);
}

void ucSliderControl::makeSmallSlider() {
  native::guardedSend(native::guardedSend(Slider1_->handle(), "cell"),
                      "setControlSize:", {int32_t(native::NSControlSizeSmall)});
}

void ucSliderControl::setOpacity(double value, bool animated) {
  native::Object* view = handle();
  // Setting the opacity through the animator proxy fades the view; on the view itself it takes
  // effect at once.
  if (animated) view = native::guardedSend(view, "animator").object();
  native::guardedSend(view, "setAlphaValue:", {float(value)});
}

}  // namespace ucSliderControl
