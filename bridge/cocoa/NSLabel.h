#pragma once
// A framework text field shown as a static label: when it opens, its
// native field loses background, bezel and editability, keeps selection
// only when asked, wraps when asked, and a vibrant label takes the
// system's label colour (the control text colour where there is none).
// A native exception from a message comes back as framework::ObjCException.
#include <functional>
#include <string>

#include "platform/framework/ui/TextField.h"

namespace native {
class Object;
}

class NSLabel : public framework::ui::TextField {
 public:
  explicit NSLabel(QWidget* parent = nullptr);

  // What the native cell does, not the stored value.
  bool multiline() const;
  void setMultiline(bool multiline);
  bool vibrant() const { return vibrant_; }
  void setVibrant(bool vibrant);
  bool selectable() const { return selectable_; }
  void setSelectable(bool selectable);

  // NSColor's labelColor where the class answers it, else its
  // controlTextColor; not retained for the caller.
  // The text font by the framework's name ("System", "SmallSystem" or a
  // family), its size (0 keeps the font's) and boldness.
  const std::string& textFont() const { return textFont_; }
  void setTextFont(const std::string& name);
  double textSize() const { return textSize_; }
  void setTextSize(double size);
  bool bold() const { return bold_; }
  void setBold(bool bold);

  static native::Object* labelColor();
  static native::Object* controlTextColor();

  // The holder's handler of the label's own Open event.
  using OpenHandler = std::function<void(NSLabel&)>;
  void setOpenHandler(OpenHandler handler) { openHandler_ = std::move(handler); }

 protected:
  void Open() override;

 private:
  void setTextColor(native::Object* color);
  void applyFont();

  std::string textFont_ = "System";
  double textSize_ = 0;
  bool bold_ = false;
  bool multiline_ = false;
  bool vibrant_ = false;
  bool selectable_ = false;
  OpenHandler openHandler_;
};
