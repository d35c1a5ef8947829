/*
 * Builds the pane's three rows and keeps the controls, the stored duplexing setting and the
 * listener in step. The rows are created before any property is written, because the setters work
 * directly on the controls. User changes arrive in the Action methods, which update the dependent
 * warning or enabled state and then pass on through valueChanged. While the constructor runs no
 * listener is set yet, so the initial writes reach nobody outside.
 */
#include "print/printOptions.h"

#include <utility>

#include "bridge/cocoa/Preferences.h"
#include "platform/framework/ui/HandledControls.h"

namespace printOptions {

namespace {

// Places a control at its position of the design, given in the frame the
// holder it sits in lies at (holderLeft, holderTop) of.
void placeAt(framework::ui::RectControl* control, int32_t left, int32_t top, int32_t width, int32_t height,
             int32_t holderLeft = 0, int32_t holderTop = 0) {
  // Turns a position in the pane into one in the holder: the side buttons, designed at top 98 in
  // the group at 86, get top 12.
  framework::ui::place(control, left - holderLeft, top - holderTop, width, height);
}

// Shared by the getter and the setter, so both use the same stored entry.
constexpr const char* kDuplexingKey = "duplexing";

const char* const kDuplexingWarning =
    "\u26A0\uFE0F If the printer doesn't support \"Duplexing\" or \"Collation\", it will print two separate pages.";
const char* const kMarginWarning = "\u26A0\uFE0F Parts of the card may get cut off by the printer";

// A check box whose Action runs the handler it was given.
class ActionCheckBox : public framework::ui::CheckBox {
 public:
  ActionCheckBox(const std::string& caption, QWidget* parent, std::function<void()> action)
      : CheckBox(caption, parent), action_(std::move(action)) {}

 protected:
  // The handler is called without a test, so it must not be empty: an empty std::function would
  // throw here.
  void Action() override { action_(); }

 private:
  std::function<void()> action_;
};

framework::ui::Label* groupLabel(const std::string& text, QWidget* parent) {
  auto* label = new framework::ui::Label(text, parent);
  label->setTextAlign(framework::ui::Label::AlignRight);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

framework::ui::Label* warningLabel(const std::string& text, QWidget* parent, bool multiline) {
  auto* label = new framework::ui::Label(text, parent);
  label->setTextFont("SmallSystem");
  label->setMultiline(multiline);
  label->setTextAlign(framework::ui::Label::AlignLeft);
  // Warnings start hidden and appear only when the matching Action method shows them.
  label->hide();
  return label;
}

}  // namespace

sideSelector::sideSelector(int32_t index, const std::string& caption, QWidget* parent)
    : RadioButton(caption, parent), designIndex_(index) {}

margins::margins(int32_t index, const std::string& caption, QWidget* parent)
    : RadioButton(caption, parent), designIndex_(index) {}

printOptions::printOptions(QWidget* parent) : ContainerControl(parent) {
  setWidth(422);
  setHeight(189);
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  createSidesGroup();
  createMarginGroup();
  createTestPageRow();
  // From here on the controls exist. These writes set the starting state through the same setters
  // that callers use.
  setWhichSide(0);
  setDiagnostics(false);
  setDoubleSidedPrinting(false);
  setMarginOption(0);
}

void printOptions::createSidesGroup() {
  constexpr int32_t kLeft = 0, kTop = 86;
  sidesContainer = new framework::ui::Canvas(this);
  sidesContainer->setObjectName("sidesContainer");
  placeAt(sidesContainer, kLeft, kTop, 422, 104);
  duplexingWarning = warningLabel(kDuplexingWarning, sidesContainer, true);
  duplexingWarning->setObjectName("duplexingWarning");
  placeAt(duplexingWarning, 132, 147, 249, 38, kLeft, kTop);
  duplexingControl = new ActionCheckBox("Auto print both sides", sidesContainer, [this] { duplexingControl_Action(); });
  duplexingControl->setObjectName("duplexingControl");
  placeAt(duplexingControl, 132, 125, 207, 20, kLeft, kTop);
  struct Side {
    int32_t index;
    const char* caption;
    int32_t left, width;
  };
  // Listed from right to left, while byIndex puts the buttons back in index order for the control
  // set, from which sideButton fetches them by that index.
  const Side sides[] = {{2, "Back only", 302, 100}, {1, "Front only", 204, 86}, {0, "Both", 132, 60}};
  sideSelector* byIndex[3] = {};
  for (const Side& side : sides) {
    auto* button = new sideSelector(side.index, side.caption, sidesContainer);
    button->setObjectName("sideSelector");
    placeAt(button, side.left, 98, side.width, 20, kLeft, kTop);
    byIndex[side.index] = button;
  }
  sideSelectorSet = new framework::ui::ControlSet("sideSelector", this);
  for (sideSelector* button : byIndex) sideSelectorSet->add(button);
  // Chosen before the handler is set, so building the group does not run sideSelector_Action.
  byIndex[0]->setValue(true);
  sideSelectorSet->setHandler([this](int32_t index) { sideSelector_Action(index); });
  Label1 = groupLabel("Sides", sidesContainer);
  Label1->setObjectName("Label1");
  placeAt(Label1, 20, 98, 100, 20, kLeft, kTop);
  // Needs the warning label to exist: with a stored setting of true, ticking the box runs
  // duplexingControl_Action, which shows that label.
  duplexingControl_Open();
}

void printOptions::createMarginGroup() {
  constexpr int32_t kLeft = 0, kTop = 34;
  marginContainer = new framework::ui::Canvas(this);
  marginContainer->setObjectName("marginContainer");
  placeAt(marginContainer, kLeft, kTop, 422, 52);
  Label3 = groupLabel("Margins", marginContainer);
  Label3->setObjectName("Label3");
  placeAt(Label3, 20, 38, 100, 20, kLeft, kTop);
  auto* thickest = new margins(1, "Thickest", marginContainer);
  placeAt(thickest, 244, 38, 100, 20, kLeft, kTop);
  auto* thinnest = new margins(0, "Thinnest", marginContainer);
  placeAt(thinnest, 132, 38, 100, 20, kLeft, kTop);
  for (margins* button : {thinnest, thickest}) button->setObjectName("margins");
  marginsSet = new framework::ui::ControlSet("margins", this);
  marginsSet->add(thinnest);
  marginsSet->add(thickest);
  // Has to precede setHandler: margins_Action uses MarginWarning, which is still null here and is
  // created a few lines further down.
  thinnest->setValue(true);
  marginsSet->setHandler([this](int32_t index) { margins_Action(index); });
  MarginWarning = warningLabel(kMarginWarning, marginContainer, false);
  MarginWarning->setObjectName("MarginWarning");
  placeAt(MarginWarning, 132, 66, 277, 14, kLeft, kTop);
}

void printOptions::createTestPageRow() {
  testPage = new ActionCheckBox("Print test Page", this, [this] { testPage_Action(); });
  testPage->setObjectName("testPage");
  placeAt(testPage, 132, 2, 270, 20);
  Label2 = groupLabel("Test Page", this);
  Label2->setObjectName("Label2");
  placeAt(Label2, 20, 0, 100, 20);
}

sideSelector* printOptions::sideButton(int32_t index) const {
  // Null when the set's member is absent or of another type; the callers test for it.
  return dynamic_cast<sideSelector*>(sideSelectorSet->member(index));
}

margins* printOptions::marginButton(int32_t index) const { return dynamic_cast<margins*>(marginsSet->member(index)); }

int32_t printOptions::whichSide() const {
  for (int32_t index = 0; index < 3; ++index) {
    if (sideSelector* button = sideButton(index); button && button->value()) return index;
  }
  return 0;
}

void printOptions::setWhichSide(int32_t side) {
  // Keeps a bad index away from the control set; the current choice then stays.
  if (side < 0 || side > 2) return;
  if (sideSelector* button = sideButton(side)) button->setValue(true);
}

bool printOptions::diagnostics() const { return testPage->value(); }

void printOptions::setDiagnostics(bool on) { testPage->setValue(on); }

bool printOptions::duplexing() { return Preferences::boolForKey(kDuplexingKey); }

void printOptions::setDuplexing(bool on) { Preferences::setBoolforKey(kDuplexingKey, on); }

// Hiding the group changes neither the chosen side nor the stored duplexing setting, so whichSide
// goes on reporting the last choice.
void printOptions::setDoubleSidedPrinting(bool on) { sidesContainer->setVisible(on); }

int32_t printOptions::marginOption() const {
  // isHidden tells whether the group itself was hidden. isVisible would also be false while the
  // pane is not on screen, and the answer would then wrongly be 2.
  if (marginContainer->isHidden()) return 2;
  margins* thinnest = marginButton(0);
  return thinnest && thinnest->value() ? 0 : 1;
}

void printOptions::setMarginOption(int32_t option) {
  if (option == 2) {
    marginContainer->setVisible(false);
    return;
  }
  if (option != 0 && option != 1) return;
  // Chosen before the group is shown, so it appears with the new choice in place.
  if (margins* button = marginButton(option)) button->setValue(true);
  marginContainer->setVisible(true);
}

void printOptions::valueChanged() {
  // The handler is optional; during construction it is still empty.
  if (valueChangedHandler_) valueChangedHandler_();
}

void printOptions::duplexingControl_Open() { duplexingControl->setValue(duplexing()); }

void printOptions::duplexingControl_Action() {
  const bool checked = duplexingControl->value();
  // Written only on a difference, so loading the stored value in duplexingControl_Open does not
  // store it again.
  if (duplexing() != checked) setDuplexing(checked);
  duplexingWarning->setVisible(checked);
  valueChanged();
}

void printOptions::sideSelector_Action(int32_t) {
  sideSelector* both = sideButton(0);
  // Printing both sides automatically matters only when both are chosen. The box is merely
  // disabled: its tick and the stored setting stay for when "Both" is chosen again.
  duplexingControl->setEnabled(both && both->value());
  valueChanged();
}

void printOptions::margins_Action(int32_t) {
  margins* thinnest = marginButton(0);
  // The button is read instead of the index passed in, so the warning follows the actual choice:
  // shown for "Thinnest", hidden for "Thickest".
  MarginWarning->setVisible(thinnest && thinnest->value());
  valueChanged();
}

void printOptions::testPage_Action() { valueChanged(); }

}  // namespace printOptions
