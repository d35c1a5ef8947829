/*
 * Replaces Qt's automatic exclusivity with its own grouping, by control set or by container. Each
 * change of value arrives through the toggled signal, which clears the rest of the group before
 * Action runs, so a handler already finds the others off.
 */
#include "platform/framework/ui/RadioButton.h"

#include <QSignalBlocker>

#include "platform/framework/UnhandledException.h"

namespace framework::ui {

RadioButton::RadioButton(const std::string& caption, QWidget* parent)
    : QRadioButton(QString::fromStdString(caption), parent), RectControl(this) {
  setAutoExclusive(false);
  connect(this, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) clearOthers();
    UnhandledException::guard([this] { Action(); });
  });
}

void RadioButton::setValue(bool value) { setChecked(value); }

// A click chooses the button; clicking a chosen one keeps it chosen.
void RadioButton::nextCheckState() {
  // With auto-exclusivity off, the inherited toggle would let a second click switch the button
  // off.
  if (!isChecked()) setChecked(true);
}

std::vector<RadioButton*> RadioButton::group() const {
  std::vector<RadioButton*> buttons;
  if (ControlSet* set = controlSet()) {
    for (ControlSetMember* member : set->members()) {
      if (auto* button = dynamic_cast<RadioButton*>(member)) buttons.push_back(button);
    }
  } else if (QWidget* container = parentWidget()) {
    for (RadioButton* button : container->findChildren<RadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      // Buttons beside this one that belong to a control set answer to that set instead.
      if (!button->controlSet()) buttons.push_back(button);
    }
  }
  return buttons;
}

void RadioButton::clearOthers() {
  for (RadioButton* other : group()) {
    if (other == this || !other->isChecked()) continue;
    // Blocked signals mean the cleared button's toggled handler, and so its Action, does not run.
    const QSignalBlocker quiet(other);
    other->setChecked(false);
  }
}

}  // namespace framework::ui
