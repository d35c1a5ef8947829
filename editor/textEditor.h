#pragma once
// The in-place text editor: the text field that lies over a text element
// (a text box or a balloon) on the card editor canvas while its text is
// typed. The main window owns the one instance, a child of the canvas, and
// drives it: setTextElement when the canvas asks to show the editor, then
// placing, showing and focusing it; hideTextArea when the canvas asks to
// hide it, before another page is shown and around window resizes.
//
// While an element is held it is hidden, so the canvas draws neither it nor
// its handles. Typing and losing the focus change nothing; the text reaches
// the element only in hideTextArea, with one "Change the text" record.
//
// Line breaks: the element's CR, LF and CRLF each open as one line break;
// the committed text separates lines with CR.
//
// The field: multi-line styled text, a border and focus frame, no scroll
// bars, the selection hidden while inactive, spell checking on, Tab moving
// the focus, black on white, the system font, hidden at start.
#include <cstdint>
#include <memory>
#include <string>

#include "elements/textCoreElement.h"
#include "platform/framework/Color.h"
#include "platform/framework/ui/TextArea.h"

namespace pageLayout {

class textEditor : public framework::ui::TextArea {
 public:
  // The undo caption of the commit.
  static constexpr const char* kChangeTextCaption = "Change the text";

  explicit textEditor(QWidget* parent = nullptr);

  // The element being edited; nil while the editor is closed.
  std::shared_ptr<textCoreElement> myTextElement;

  // Takes the element into the field at the scale (view points per page
  // unit): its colour, font and size × scale as the default and on the
  // whole text, which is selected, its alignment, a black background under
  // text brighter than 0.8 (else white); hides the element. Does not show
  // the field. An element held before is dropped without writing back.
  void setTextElement(const std::shared_ptr<textCoreElement>& element, double scale);
  // With an element: records its unchanged text ("Change the text", added
  // at once) in its undo engine, when it has one, gives it the field's
  // text and shows it again. Always hides the field and drops the element.
  void hideTextArea();
  // Apply to the whole text, as the default too, keeping the selection;
  // the size is in view points already. forceTextColor also recomputes
  // the background.
  void forceTextFont(const std::string& name);
  void forceTextSize(float size);
  void forceTextColor(framework::Color color);
  // The element's alignment code (1 left, 2 centre, 3 right, 4 justified)
  // on every paragraph, keeping the selection.
  void forceTextAlignment(int32_t alignment);

  // The background for text of that colour: black when its brightness (the
  // HSV value, 0 to 1) is above 0.8, else white.
  static framework::Color backgroundFor(framework::Color text);

 protected:
  // Typing and losing the focus neither commit nor close.
  void TextChange() override;
  void LostFocus() override;

 private:
  // Runs `apply` over the whole text, then restores the selection.
  template <typename Apply>
  void overWholeText(Apply apply);
};

}  // namespace pageLayout
