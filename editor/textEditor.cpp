/*
 * Carries one element's text into a styled text field and back. setTextElement copies the text and
 * its look in and hides the element; hideTextArea stores the undo value, writes the text back and
 * shows the element again. Between the two, the force methods restyle the field alone and leave
 * the element untouched. The held element is the state they share: while it is nil, closing just
 * hides the field.
 */
#include "editor/textEditor.h"

#include <algorithm>

#include "model/undoControl.h"

namespace pageLayout {

namespace {

constexpr double kBrightTextValue = 0.8;
constexpr framework::Color kBlack = framework::Color::rgb(0, 0, 0);
constexpr framework::Color kWhite = framework::Color::rgb(255, 255, 255);

// CR, LF and CRLF each become one "\n".
std::string withNewlines(const std::string& text) {
  // "a\r\nb\rc" becomes "a\nb\nc": the LF of a CRLF pair is skipped, so the pair does not open as
  // two breaks.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return out;
}

std::string withCarriageReturns(std::string text) {
  std::replace(text.begin(), text.end(), '\n', '\r');
  return text;
}

}  // namespace

textEditor::textEditor(QWidget* parent) : TextArea(parent) {
  setStyled(true);
  setHasBorder(true);
  setScrollBarsVisible(false);
  setSelectionHiddenWhileInactive(true);
  setSpellChecking(true);
  setTabChangesFocus(true);
  setReadOnly(false);
  setDefaultTextColor(kBlack);
  setBackgroundColor(kWhite);
  setTextFont("System");
  hide();
}

// The strongest channel decides, so pure blue counts as bright. A strongest value of 204 is
// exactly 0.8 and keeps white; 205 gives black.
framework::Color textEditor::backgroundFor(framework::Color text) {
  const int brightest = std::max({text.red(), text.green(), text.blue()});
  return double(brightest) / 255.0 > kBrightTextValue ? kBlack : kWhite;
}

void textEditor::setTextElement(const std::shared_ptr<textCoreElement>& element, double scale) {
  myTextElement = element;
  if (!element) return;
  const framework::Color colour = element->fillColor() ? element->fillColor()->ColorValue() : kBlack;
  // Page units to view points: size 12 at scale 1.5 shows as 18.
  const float size = float(double(element->Size()) * scale);
  setDefaultTextColor(colour);
  setDefaultTextFont(element->Font().toUTF8());
  setDefaultTextSize(size);
  setText(withNewlines(element->Text().toUTF8()));
  // The setSel calls below act on the selection, so the whole text is selected once it is in the
  // field.
  setSelStart(0);
  setSelLength(length());
  setSelTextFont(element->Font().toUTF8());
  setSelTextSize(size);
  setSelTextColor(colour);
  setSelAlignment(element->alignment());
  element->hidden = true;
  setBackgroundColor(backgroundFor(colour));
}

void textEditor::hideTextArea() {
  if (const std::shared_ptr<textCoreElement> element = myTextElement) {
    // Stored before the new text is assigned, so that undo has the old one.
    if (const undoControlPtr engine = element->undoEngine())
      engine->storeValue(element, "text", kChangeTextCaption, true);
    element->Text(framework::String(withCarriageReturns(text())));
    element->hidden = false;
  }
  hide();
  // With the element dropped, a second call writes nothing back and adds no second record.
  myTextElement = nullptr;
}

// The styling calls work on the selection, so it is widened for `apply` and put back afterwards.
// `apply` must not change the text's length, or the saved range would no longer fit.
template <typename Apply>
void textEditor::overWholeText(Apply apply) {
  const int32_t start = selStart();
  const int32_t count = selLength();
  setSelStart(0);
  setSelLength(length());
  apply();
  setSelStart(start);
  setSelLength(count);
}

void textEditor::forceTextFont(const std::string& name) {
  overWholeText([&] {
    setDefaultTextFont(name);
    setSelTextFont(name);
  });
}

void textEditor::forceTextSize(float size) {
  overWholeText([&] {
    setDefaultTextSize(size);
    setSelTextSize(size);
  });
}

void textEditor::forceTextColor(framework::Color color) {
  overWholeText([&] {
    setDefaultTextColor(color);
    setSelTextColor(color);
  });
  // The background belongs to the field rather than to the selection, so it is set outside the
  // helper.
  setBackgroundColor(backgroundFor(color));
}

void textEditor::forceTextAlignment(int32_t alignment) {
  overWholeText([&] { setSelAlignment(alignment); });
}

void textEditor::TextChange() {}

void textEditor::LostFocus() {}

}  // namespace pageLayout
