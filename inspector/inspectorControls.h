#pragma once
// The inspector's controls: framework controls that hand each of their
// events, by the event's name ("Action", "valueChanged", "Open" ...) and
// the segment index where there is one, to the function given by the
// inspector that built them. Without a function the events are dropped.
#include <cstdint>
#include <functional>
#include <string>

#include "bridge/cocoa/NSColorWell.h"
#include "platform/framework/ui/CheckBox.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/framework/ui/PopupMenu.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/RadioButton.h"
#include "platform/framework/ui/SegmentedControl.h"
#include "ui/iconButton.h"
#include "ui/roundedSlider.h"
#include "ui/unitControl.h"

class iconWindow;

namespace propertyEditor {

class forwardingControl {
 public:
  using Sink = std::function<void(const std::string& event, int32_t index)>;
  using WindowSource = std::function<iconWindow*()>;
  virtual ~forwardingControl() = default;
  void setSink(Sink sink) { sink_ = std::move(sink); }
  void setWindowSource(WindowSource source) { windowSource_ = std::move(source); }

 protected:
  void forward(const std::string& event, int32_t index = -1) const {
    if (sink_) sink_(event, index);
  }
  iconWindow* windowFromSource() const { return windowSource_ ? windowSource_() : nullptr; }

 private:
  Sink sink_;
  WindowSource windowSource_;
};

class colourWell : public NSColorWell, public forwardingControl {
 public:
  using NSColorWell::NSColorWell;

 protected:
  void Action() override { forward("Action"); }
};

class unitField : public unitControl::unitControl, public forwardingControl {
 public:
  using unitControl::unitControl;

 protected:
  void valueChanged() override { forward("valueChanged"); }
  void Opened() override { forward("Open"); }
};

class angleKnob : public roundedSlider, public forwardingControl {
 public:
  using roundedSlider::roundedSlider;

 protected:
  void ValueChanged() override { forward("ValueChanged"); }
};

class segments : public framework::ui::SegmentedControl, public forwardingControl {
 public:
  using SegmentedControl::SegmentedControl;

 protected:
  void Action(int32_t index) override { forward("Action", index); }
  void Open() override { forward("Open"); }
};

class popup : public framework::ui::PopupMenu, public forwardingControl {
 public:
  using PopupMenu::PopupMenu;

 protected:
  void Change() override { forward("Change"); }
  void Open() override { forward("Open"); }
};

class pickerButton : public iconButton, public forwardingControl {
 public:
  using iconButton::iconButton;

 protected:
  void Changed() override { forward("Changed"); }
  iconWindow* gimmieWindowType() override { return windowFromSource(); }
};

class checkBox : public framework::ui::CheckBox, public forwardingControl {
 public:
  using CheckBox::CheckBox;

 protected:
  void Action() override { forward("Action"); }
};

class pushButton : public framework::ui::PushButton, public forwardingControl {
 public:
  using PushButton::PushButton;

  // The contextual menu: contextualMenu adds its items to the base and
  // answers true to show them; contextualMenuAction gets the item chosen.
  // Without them no menu shows.
  std::function<bool(framework::ui::MenuItem* base)> contextualMenu;
  std::function<void(framework::ui::MenuItem* item)> contextualMenuAction;

 protected:
  void Action() override { forward("Action"); }
  bool ConstructContextualMenu(framework::ui::MenuItem* base, int32_t /*x*/, int32_t /*y*/) override {
    return contextualMenu && contextualMenu(base);
  }
  bool ContextualMenuAction(framework::ui::MenuItem* item) override {
    if (!contextualMenuAction) return false;
    contextualMenuAction(item);
    return true;
  }
};

// A member of the control set marginSettings: its Action carries its index.
class marginSettings : public framework::ui::RadioButton, public forwardingControl {
 public:
  using RadioButton::RadioButton;

 protected:
  void Action() override { forward("Action", index()); }
};

}  // namespace propertyEditor
