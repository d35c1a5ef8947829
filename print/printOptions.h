#pragma once
// The print options (module printOptions): the pane of card choices the
// print panel shows under "Card Options": a test page (panel outlines in
// place of the pages), the sheet margin, the sides of the sheet to print
// and whether the printer prints both sides by itself.
//
// The view keeps every choice in its controls, except `duplexing`, which
// lives in the user defaults under "duplexing". Property writes change the
// controls at once; a write that changes a check box or the chosen radio
// button runs that control's handler as a click does, so it raises
// valueChanged (an equal write raises nothing). The warnings' visibility
// and the check box's enabled state follow only from those handlers.
#include <cstdint>
#include <functional>

#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/CheckBox.h"
#include "platform/framework/ui/ControlSet.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/RadioButton.h"
#include "platform/framework/ui/RectControl.h"

namespace printOptions {

// A member of the side choice; its index is a cardprinter::printSides.
class sideSelector : public framework::ui::RadioButton {
 public:
  sideSelector(int32_t index, const std::string& caption, QWidget* parent);
  int32_t designIndex() const { return designIndex_; }

 private:
  int32_t designIndex_;
};

// A member of the margin choice; its index is a cardSetup margin option.
class margins : public framework::ui::RadioButton {
 public:
  margins(int32_t index, const std::string& caption, QWidget* parent);
  int32_t designIndex() const { return designIndex_; }

 private:
  int32_t designIndex_;
};

class printOptions : public framework::ui::ContainerControl {
 public:
  // 422 × 189, transparent; whichSide 0, no test page, the sides group
  // hidden, the margin group shown with "Thinnest"; the check box shows
  // the stored duplexing setting.
  explicit printOptions(QWidget* parent = nullptr);

  // The chosen side button's index (the first chosen of 0, 1, 2; 0 when
  // none is); writing 0, 1 or 2 chooses that button, anything else is
  // ignored.
  int32_t whichSide() const;
  void setWhichSide(int32_t side);
  // Whether "Print test Page" is checked.
  bool diagnostics() const;
  void setDiagnostics(bool on);
  // The user default "duplexing" (false when absent).
  static bool duplexing();
  static void setDuplexing(bool on);
  // Shows or hides the sides group.
  void setDoubleSidedPrinting(bool on);
  // 2 while the margin group is hidden, else 0 for "Thinnest" and 1 for
  // "Thickest". Writing 2 hides the group keeping its choice; 0 or 1
  // chooses that button and shows the group; anything else is ignored.
  int32_t marginOption() const;
  void setMarginOption(int32_t option);

  // The handler of valueChanged, raised after every change made through
  // the controls.
  void setValueChangedHandler(std::function<void()> handler) { valueChangedHandler_ = std::move(handler); }

  // The controls, by their design names.
  framework::ui::Canvas* sidesContainer = nullptr;
  framework::ui::Label* duplexingWarning = nullptr;
  framework::ui::CheckBox* duplexingControl = nullptr;
  framework::ui::ControlSet* sideSelectorSet = nullptr;
  framework::ui::Label* Label1 = nullptr;
  framework::ui::Canvas* marginContainer = nullptr;
  framework::ui::Label* Label3 = nullptr;
  framework::ui::ControlSet* marginsSet = nullptr;
  framework::ui::Label* MarginWarning = nullptr;
  framework::ui::CheckBox* testPage = nullptr;
  framework::ui::Label* Label2 = nullptr;
  sideSelector* sideButton(int32_t index) const;
  margins* marginButton(int32_t index) const;

 protected:
  virtual void valueChanged();
  virtual void duplexingControl_Action();
  virtual void duplexingControl_Open();
  virtual void sideSelector_Action(int32_t index);
  virtual void margins_Action(int32_t index);
  virtual void testPage_Action();

 private:
  void createSidesGroup();
  void createMarginGroup();
  void createTestPageRow();

  std::function<void()> valueChangedHandler_;
};

}  // namespace printOptions
