/*
 * Joins a number field and a slider through their child events: the field subclass forwards its
 * events by virtual calls, the slider through callbacks set in the constructor. Typed text is
 * parsed, truncated and sent to the knob; a slider change is formatted into the field. Both
 * children share the updating flag, which marks text the control writes itself, so that
 * TextField1_TextChange does not take it for typing. The focus handlers work as a pair and rely on
 * being called alternately.
 */
#include "ui/sliderAndText.h"

#include "bridge/cocoa/tarnwellControls.h"
#include "platform/framework/NumberFormat.h"
#include "platform/framework/Variant.h"
#include "platform/runtime/Registry.h"

namespace sliderAndText {

namespace {

constexpr int32_t kFieldWidth = 30;
constexpr int32_t kFocusedFieldWidth = 40;
constexpr int32_t kFieldShift = 10;    // the focused field's move to the left
constexpr int32_t kSliderGrowth = 17;  // what the slider gives up meanwhile

// Writes to the native slider directly. Slider1_ValueChanged raises Changed itself, so a knob
// write that came back through it would make the callers' Changed a second one.
void setKnob(framework::ui::Slider* slider, int32_t value) {
  native::guardedSend(slider->handle(), "setIntValue:", {value});
}

}  // namespace

class sliderAndText::Field : public framework::ui::TextField {
 public:
  explicit Field(sliderAndText* owner) : TextField(owner), owner_(owner) {}

 protected:
  void Open() override { owner_->TextField1_Open(); }
  void TextChange() override { owner_->TextField1_TextChange(); }
  void GotFocus() override { owner_->TextField1_GotFocus(); }
  void LostFocus() override { owner_->TextField1_LostFocus(); }

 private:
  sliderAndText* owner_;
};

sliderAndText::sliderAndText(QWidget* parent)
    : ContainerControl(parent), TextField1_(new Field(this)), Slider1_(new routedSlider(this)) {
  Slider1_->onValueChanged = [this] { Slider1_ValueChanged(); };
  Slider1_->onMouseDown = [this](int32_t x, int32_t y) { return Slider1_MouseDown(x, y); };
  setWidth(300);
  setHeight(22);
  // The container takes no focus of its own; the tab order set below leads to the field, then the
  // slider.
  setFocusPolicy(Qt::NoFocus);
  Slider1_->setLeft(0);
  Slider1_->setTop(3);
  Slider1_->setWidth(269);
  Slider1_->setHeight(22);
  Slider1_->setLockRight(true);

  TextField1_->setLeft(270);
  TextField1_->setTop(0);
  TextField1_->setWidth(kFieldWidth);
  TextField1_->setHeight(22);
  TextField1_->setLockLeft(false);
  TextField1_->setLockRight(true);
  TextField1_->setBorder(false);
  TextField1_->setAlignment(framework::ui::TextField::Alignment::Center);
  // At most three digits, the field's own width.
  TextField1_->setDigitLimit(3);
  // Without the flag, a text change raised by this write would move the knob and raise Changed
  // during construction.
  updating = true;
  TextField1_->setText("100");
  updating = false;
  setTabOrder(TextField1_, Slider1_);
}

framework::ui::TextField* sliderAndText::TextField1() const { return TextField1_; }

framework::ui::Slider* sliderAndText::Slider1() const { return Slider1_; }

float sliderAndText::Minimum() const { return float(Slider1_->minimumValue()); }

void sliderAndText::setMinimum(float value) { Slider1_->setMinimumValue(framework::truncateToInt32(value)); }

float sliderAndText::Maximum() const { return float(Slider1_->maximumValue()); }

void sliderAndText::setMaximum(float value) { Slider1_->setMaximumValue(framework::truncateToInt32(value)); }

float sliderAndText::Value() const { return float(framework::NumberFormat::parse(TextField1_->text())); }

// For 12.7 the knob gets 12, while the field gets the untruncated value as formatted. Changed runs
// with the flag still set, so a handler that writes the field's text does not re-enter
// TextField1_TextChange.
void sliderAndText::setValue(float value) {
  updating = true;
  setKnob(Slider1_, framework::truncateToInt32(value));
  TextField1_->setText(framework::formatSingle(value));
  Changed();
  updating = false;
}

std::string sliderAndText::HelpTag() const { return Slider1_->helpTag(); }

void sliderAndText::setHelpTag(const std::string& tag) {
  Slider1_->setHelpTag(tag);
  TextField1_->setHelpTag(tag);
}

void sliderAndText::TextField1_TextChange() {
  if (updating) return;
  setKnob(Slider1_, framework::truncateToInt32(framework::NumberFormat::parse(TextField1_->text())));
  Changed();
}

void sliderAndText::TextField1_Open() { tarnwell::setBezelStyle(TextField1_, 1); }

// At the initial width the field goes from 270..300 to 260..300, its right edge staying put, and
// the slider shrinks from 269 to 252 to clear it. The steps are relative, so they also hold after
// the control was resized.
void sliderAndText::TextField1_GotFocus() {
  TextField1_->setWidth(kFocusedFieldWidth);
  TextField1_->setLeft(TextField1_->left() - kFieldShift);
  TextField1_->setBorder(true);
  Slider1_->setWidth(Slider1_->width() - kSliderGrowth);
}

// Undoes TextField1_GotFocus with the same constants; a change to one handler needs its
// counterpart in the other.
void sliderAndText::TextField1_LostFocus() {
  TextField1_->setWidth(kFieldWidth);
  TextField1_->setLeft(TextField1_->left() + kFieldShift);
  TextField1_->setBorder(false);
  Slider1_->setWidth(Slider1_->width() + kSliderGrowth);
}

void sliderAndText::Slider1_ValueChanged() {
  // The flag covers the text write alone, so the one Changed of a slider change is the call below.
  updating = true;
  TextField1_->setText(framework::NumberFormat::format(Slider1_->value(), "-0"));
  updating = false;
  Changed();
}

bool sliderAndText::Slider1_MouseDown(int32_t, int32_t) { return false; }

}  // namespace sliderAndText
