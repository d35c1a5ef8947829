/*
 * Turns a press into a picker in a popover, and a picked value into the button's new face.
 * showWindow hands the picker this button, so that a later Update can fit the picture, keep the
 * value and report the change. Keyboard and mouse presses both end in showWindow.
 */
#include "ui/iconButton.h"

#include <memory>

#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "ui/iconWindow.h"
#include "ui/progressCloser.h"
#include "ui/staticProgressWindow.h"

namespace {

constexpr int32_t kNSImageScaleProportionallyDown = 0;
// What the picture leaves free of the button, both sides together.
constexpr double kPictureMargins = 20;

}  // namespace

iconButton::iconButton(QWidget* parent) : PushButton(std::string(), parent) {
  setFrameStyle(FlatPictureFrame);
  setCaption(std::string());
  tarnwell::setImageScaling(this, kNSImageScaleProportionallyDown);
}

iconButton::IconSize iconButton::fittedIconSize(int32_t buttonWidth, int32_t buttonHeight, double width,
                                                double height) {
  // Fits the width first and falls back to the height if the result is too tall: a 100 × 100
  // picture on a 100 × 60 button gets 0.8, but 80 exceeds 40, so 0.4 gives 40 × 40.
  double scale = (buttonWidth - kPictureMargins) / width;
  if (buttonHeight - kPictureMargins < height * scale) scale = (buttonHeight - kPictureMargins) / height;
  return IconSize{width * scale, height * scale};
}

void iconButton::Update(const Pixelbrae::PBPicturePtr& picture, const framework::Variant& value, bool notify) {
  // A picture without an image or without a size has nothing to show.
  if (!picture || !picture->isValid() || picture->width() <= 0 || picture->height() <= 0) return;
  const Pixelbrae::PBPicturePtr icon = Pixelbrae::softCopy(picture, -1, -1);
  const IconSize size = fittedIconSize(width(), height(), picture->width(), picture->height());
  icon->setSize(float(size.width), float(size.height));
  Pixelbrae::setIcon(this, icon);
  // Stored before Changed, whose handler reads it.
  tag = value;
  if (notify) Changed();
}

void iconButton::showWindow() {
  iconWindow* picker = gimmieWindowType();
  if (!picker) return;
  picker->setBehavior(NSPopover::transient);
  picker->setAnimates(true);
  picker->setMyButton(this);
  picker->showPopover(this, NSPopover::maxYEdge);
}

void iconButton::Action() { showWindow(); }

bool iconButton::MouseDown(int32_t, int32_t) {
  // Declared outside the if so that it outlives showWindow, even when that throws.
  std::unique_ptr<progressCloser> closer;
  if (!progressMessage.empty()) {
    auto* panel = staticProgressWindow::staticProgressWindow::instance();
    panel->showWithMessage(progressMessage, ownerWindow());
    closer = std::make_unique<progressCloser>(panel);
  }
  showWindow();
  return true;
}
