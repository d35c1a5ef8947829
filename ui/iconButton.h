#pragma once
// A push button that shows a picture of the value it stands for (a photo
// frame, a photo effect) in place of a caption: flat, the picture fitted
// inside the button less 10 points on each side. Pressing it opens a
// picker that the owner makes on request (gimmieWindowType) in a
// transient popover at the button's top edge (below it where there is no
// room above); the picker hands the picked item back through Update on its
// myButton, which raises Changed.
//
// With a progressMessage, a press by the mouse shows the wait panel with
// that message over the button's window while the owner makes the picker,
// and closes it once the picker is shown (or the owner made none, or
// failed). A press by the keyboard or by code shows no wait panel.
#include <cstdint>
#include <string>

#include "bridge/cocoa/PixelbraePicture.h"
#include "platform/framework/Variant.h"
#include "platform/framework/ui/PushButton.h"

class iconWindow;

class iconButton : public framework::ui::PushButton {
 public:
  // Frame style 7, no caption, pictures scaled proportionally down.
  explicit iconButton(QWidget* parent = nullptr);

  // The wait panel's message while the picker is made; empty: no panel.
  std::string progressMessage;
  // The value the button stands for, set by Update.
  framework::Variant tag;

  // Asks the owner for a picker and shows it in a transient, animated
  // popover at the button's top edge (NSMaxYEdge), the picker's myButton
  // this button. A nil picker opens nothing.
  void showWindow();
  // Shows the picture scaled to fit the button less 20 points (enlarged
  // when smaller; the caller's picture keeps its size), stores the value in
  // tag and, when `notify` is true, raises Changed. A nil or invalid
  // picture changes nothing at all.
  void Update(const Pixelbrae::PBPicturePtr& picture, const framework::Variant& value, bool notify);

  // The point size a picture of width × height gets on a button of
  // buttonWidth × buttonHeight.
  struct IconSize {
    double width = 0;
    double height = 0;
  };
  static IconSize fittedIconSize(int32_t buttonWidth, int32_t buttonHeight, double width, double height);

 protected:
  // The value changed through Update; read tag.
  virtual void Changed() {}
  // The owner makes a new picker (owned by its popover once shown); nil
  // when it has none.
  virtual iconWindow* gimmieWindowType() { return nullptr; }

  void Action() override;
  // Consumes every press: the wait panel (see above), then showWindow.
  bool MouseDown(int32_t x, int32_t y) override;
};
