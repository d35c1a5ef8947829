/*
 * Turns typed text, arrow clicks, key presses and property writes into one displayed number with a
 * unit. Two nested child controls relay their events to handlers here, and the handlers meet in
 * updateDisplay, which formats and clamps, and handleValueChanged, which tells the slider and then
 * the host. A read goes the other way, filtering the field's text down to number characters and
 * parsing them. Since no number is kept beside the text, a write reads back as rounded and clamped
 * by the display.
 */
#include "ui/unitControl.h"

#include <cmath>

#include "platform/framework/InputState.h"
#include "platform/framework/NumberFormat.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"
#include "platform/runtime/Registry.h"
#include "ui/ucSliderControl.h"

namespace unitControl {

namespace {

constexpr const char* kWholePattern = "-###,###,###";
constexpr const char* kNumberCharacters = "0123456789.,-";

// The byte length of the UTF-8 character that starts with `lead`.
size_t characterLength(unsigned char lead) {
  // The lead byte alone decides the length: below 0xC0 is ASCII or a stray continuation byte,
  // taken singly so the caller's loop still advances. A no-break space (C2 A0) gives 2, the minus
  // sign U+2212 (E2 88 92) gives 3.
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// The characters of a number: digits, ".", ",", "-" and the locale's own
// minus, decimal and grouping characters; everything else is dropped.
std::string numberCharacters(const std::string& text) {
  // Locale symbols are compared as whole characters because a grouping or minus character may take
  // several bytes. "1,250 pt" comes out as "1,250".
  const framework::NumberFormat::Symbols symbols = framework::NumberFormat::symbols();
  std::string kept;
  for (size_t i = 0; i < text.size();) {
    const std::string character = text.substr(i, characterLength(static_cast<unsigned char>(text[i])));
    const bool ascii = character.size() == 1 && std::string(kNumberCharacters).find(character[0]) != std::string::npos;
    if (ascii || character == symbols.group || character == symbols.point || character == symbols.minus)
      kept += character;
    i += character.size();
  }
  return kept;
}

}  // namespace

// Passes the text field's events to the owner's virtual handlers, so a subclass of unitControl can
// override them there. Being nested gives it access to those protected members.
class unitControl::Field : public framework::ui::TextField {
 public:
  Field(unitControl* owner) : TextField(owner), owner_(owner) {}

 protected:
  void TextChange() override { owner_->tf_TextChange(); }
  void GotFocus() override { owner_->tf_GotFocus(); }
  void LostFocus() override { owner_->tf_LostFocus(); }
  bool KeyDown(const std::string& key) override { return owner_->tf_KeyDown(key); }

 private:
  unitControl* owner_;
};

class unitControl::Arrows : public framework::ui::UpDownArrows {
 public:
  Arrows(unitControl* owner) : UpDownArrows(owner), owner_(owner) {}

 protected:
  void Open() override { owner_->uda_Open(); }
  void Up() override { owner_->uda_Up(); }
  void Down() override { owner_->uda_Down(); }

 private:
  unitControl* owner_;
};

unitControl::unitControl(QWidget* parent) : ContainerControl(parent), tf_(new Field(this)), uda_(new Arrows(this)) {
  setWidth(65);
  setHeight(22);
  tf_->setLeft(0);
  tf_->setTop(0);
  tf_->setWidth(50);
  tf_->setHeight(22);
  tf_->setLockRight(true);
  uda_->setLeft(52);
  uda_->setTop(-1);
  uda_->setWidth(13);
  uda_->setHeight(23);
  // Without the left lock the arrows travel with the right edge when the control is resized.
  uda_->setLockLeft(false);
  uda_->setLockRight(true);
}

framework::ui::TextField* unitControl::tf() const { return tf_; }

framework::ui::UpDownArrows* unitControl::uda() const { return uda_; }

void unitControl::setUnit(const std::string& unit) {
  munit_ = unit;
  setDoubleValue(doubleValue());
}

double unitControl::doubleValue() const { return framework::NumberFormat::parse(numberCharacters(tf_->text())); }

void unitControl::setDoubleValue(double value) {
  updateDisplay(value);
  handleValueChanged();
}

int32_t unitControl::integerValue() const { return framework::truncateToInt32(doubleValue()); }

void unitControl::setIntegerValue(int32_t value) {
  // The comparison uses the truncated value, so writing 2 to a field showing 2.5 leaves 2.5 in
  // place and reports nothing.
  if (value != integerValue()) setDoubleValue(value);
}

void unitControl::setDecimalPlaces(int32_t places) {
  mdecimalPlaces_ = places;
  setDoubleValue(doubleValue());
}

void unitControl::setInOneGo(double value, const std::string& unit, double newMultiplier) {
  // Unit and multiplier must be stored first: the write below divides by the multiplier and
  // displays the unit. With 144, "in" and 72 the field shows "2 in".
  munit_ = unit;
  multiplier = newMultiplier;
  setMultipliedValue(value);
}

ucSliderControl::ucSliderControl* unitControl::ucSlider() const {
  return static_cast<ucSliderControl::ucSliderControl*>(mucSlider_.value());
}

void unitControl::setUcSlider(ucSliderControl::ucSliderControl* slider) {
  mucSlider_ = framework::ui::WeakControlRef(slider);
}

void unitControl::tf_TextChange() {
  if (!updateDisplay_) handleValueChanged();
}

void unitControl::tf_LostFocus() {
  // Typed text is not clamped until here: with the default range, 250 reads as 250 while typing
  // and becomes 100.
  updateDisplay(doubleValue());
  if (auto* slider = ucSlider()) slider->hideSlider();
}

void unitControl::tf_GotFocus() {
  selectNumber();
  if (auto* slider = ucSlider()) slider->showFromUnitControl(this);
}

bool unitControl::tf_KeyDown(const std::string& key) {
  if (key.size() != 1) return false;
  switch (key[0]) {
    case 3:
    case 10:
    case 13: updateDisplay(doubleValue()); return true;
    case 30: step(1); return true;
    case 31: step(-1); return true;
    default: return false;
  }
}

void unitControl::uda_Down() { step(-1); }

void unitControl::uda_Up() { step(1); }

void unitControl::uda_Open() { native::guardedSend(uda_->handle(), "setAutorepeat:", {true}); }

void unitControl::Event_Open() {
  tf_->setAlignment(framework::ui::TextField::Alignment::Right);
  Opened();
}

void unitControl::selectNumber() {
  const std::string text = tf_->text();
  const auto length = static_cast<int32_t>(framework::String(text).length());
  if (text.find(munit_) != std::string::npos) {
    // Leaves the blank and the unit unselected, so typing replaces just the number: "12 pt" gives
    // 5 - 2 - 1 = 2 characters.
    tf_->select(0, length - static_cast<int32_t>(framework::String(munit_).length()) - 1);
  } else {
    tf_->select(0, length);
  }
}

void unitControl::handleValueChanged() {
  if (auto* slider = ucSlider()) slider->updateValue();
  valueChanged();
}

void unitControl::updateDisplay(double x) {
  // While this is set, tf_TextChange ignores changes caused by setText, which keeps a property
  // write to a single report.
  updateDisplay_ = true;
  std::string pattern = kWholePattern;
  // With two decimal places 2.5 shows as "2.50", while 3 keeps the whole pattern and shows as "3".
  if (x != std::round(x) && mdecimalPlaces_ > 0)
    pattern += "." + std::string(static_cast<size_t>(mdecimalPlaces_), '0');
  const double shown = useUnlimitedValues ? x : std::min(std::max(x, minValue), maxValue);
  tf_->setText(framework::NumberFormat::format(shown, pattern) + " " + munit_);
  selectNumber();
  updateDisplay_ = false;
}

void unitControl::step(int direction) {
  const double stepSize = framework::optionKeyDown() ? 10 * incrementValue : incrementValue;
  // Steps start from the displayed number. At the upper limit a step up shows the same value again
  // and still reports.
  setDoubleValue(doubleValue() + direction * stepSize);
}

}  // namespace unitControl
