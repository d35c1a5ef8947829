#pragma once
// The framework's push button over QPushButton; its native view is an
// NSButton (image, bezel, border, and its cell's scaling and alignment).
// A click raises Action; a press of the main mouse button first goes to
// MouseDown, and one that MouseDown answers true for (or that it fails on)
// is consumed: the button is not pressed and Action does not follow.
//
// The contextual-menu gesture (a right click) raises
// ConstructContextualMenu, which adds items to the base item and answers
// true to show them at the pointer; ContextualMenuAction then gets the item
// chosen (after the item's own Action).
//
// In a framework window, Return or Enter presses the window's enabled
// default button and Escape its enabled cancel button (Window's keys).
#include <QPushButton>
#include <cstdint>
#include <string>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class MenuItem;

class PushButton : public QPushButton, public RectControl {
 public:
  explicit PushButton(const std::string& caption = std::string(), QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  std::string caption() const;
  void setCaption(const std::string& caption);
  // The default button is drawn as such and pressed by Return and Enter.
  bool isDefaultButton() const { return QPushButton::isDefault(); }
  void setDefaultButton(bool isDefault) { QPushButton::setDefault(isDefault); }
  // The cancel button is pressed by Escape.
  bool isCancelButton() const { return cancel_; }
  void setCancelButton(bool isCancel) { cancel_ = isCancel; }
  // Presses the button as a click does (raises Action when enabled).
  void push() { click(); }

  // The framework's frame styles of a push button; FlatPictureFrame draws
  // no bezel, no focus ring and no caption: only the button's picture,
  // centred at the size its native view fits it to. HelpFrame is the round
  // help button: a circle with a "?" in the middle of the button, no
  // caption.
  enum FrameStyle : int32_t { StandardFrame = 0, FlatPictureFrame = 7, HelpFrame = 9 };
  int32_t frameStyle() const { return frameStyle_; }
  void setFrameStyle(int32_t style);

 protected:
  virtual void Action() {}
  // A mouse button went down at (x, y), in the button's top-left points;
  // true consumes the press.
  virtual bool MouseDown(int32_t /*x*/, int32_t /*y*/) { return false; }
  // (x, y) in the button's top-left points.
  virtual bool ConstructContextualMenu(MenuItem* /*base*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual bool ContextualMenuAction(MenuItem* /*item*/) { return false; }

  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void paintHelpButton();

  bool cancel_ = false;
  int32_t frameStyle_ = StandardFrame;
};

}  // namespace framework::ui
