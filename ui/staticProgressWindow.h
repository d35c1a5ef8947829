#pragma once
// The wait panel: one line of text on a rounded, white, 75 % opaque panel
// with the compositor's shadow, shown over a window while the main thread
// prepares something. It has no buttons and is neither moved nor resized
// by the user. One panel is shared by the whole program: instance() gives
// the panel that is up or a new hidden one, and a progressCloser closes it
// when the work is done; a closed panel deletes itself.
#include <cstdint>
#include <string>

#include "platform/framework/ui/FramelessToolWindow.h"
#include "platform/framework/ui/Graphics.h"
#include "platform/framework/ui/Window.h"

namespace framework::ui {
class Label;
}

namespace staticProgressWindow {

class staticProgressWindow : public framework::ui::FramelessToolWindow {
 public:
  // The panel's size before a message sizes it, and its fixed height.
  static constexpr int32_t kInitialWidth = 283;
  static constexpr int32_t kHeight = 73;
  // What the panel is wider than its text.
  static constexpr int32_t kTextMargins = 80;

  // A hidden panel with its label; prefer instance().
  staticProgressWindow();

  // The shared panel: the one that exists, or, when there is none (never
  // made, or closed), a new hidden one.
  static staticProgressWindow* instance();

  framework::ui::Label* Label1() const { return label1_; }

  // Shows the message (each ampersand of it once; "&&" also as one), makes
  // the panel as wide as the label's text plus 80 points and places it
  // over the parent window (nil: over the main screen's available area),
  // centred across and a third of the free height down. Does not show the
  // panel.
  void updateMessage(const std::string& message, framework::ui::Window* parent);
  // updateMessage, then shows the panel and paints it before returning, so
  // that it is up while the caller blocks the event loop.
  void showWithMessage(const std::string& message, framework::ui::Window* parent);

  // The label text that shows the message's ampersands once each.
  static std::string labelText(const std::string& message);
  // The panel width for text of that measured width: its integer part
  // plus the margins.
  static int32_t panelWidth(double textWidth);
  struct Origin {
    int32_t left = 0;
    int32_t top = 0;
  };
  // Where a panel of that size goes in an area (a parent window's content,
  // or a screen's available area): centred across, a third of the free
  // height down, the integer parts of the exact quotients.
  static Origin placement(int32_t areaLeft, int32_t areaTop, int32_t areaWidth, int32_t areaHeight, int32_t panelWidth,
                          int32_t panelHeight);

 protected:
  // Not movable, the alert-panel animation, non-opaque.
  void Open() override;
  // The rounded 75 % white shape; the corners outside it stay clear.
  void Paint(const framework::ui::GraphicsPtr& g) override;

 private:
  void placeOver(framework::ui::Window* parent);

  framework::ui::Label* label1_ = nullptr;
};

}  // namespace staticProgressWindow
