// Copy, Cut and Paste of elements through the system clipboard, and the
// paste of plain text as a new text box.
#include <exception>

#include "app/elementClipboard.h"
#include "app/mainWindow.h"
#include "elements/textCoreElement.h"
#include "model/element.h"
#include "model/elementFactory.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/Clipboard.h"

namespace mainWindow {

namespace {

// A refused paste leaves its reason in the log only; no dialog is shown.
void logRefusal(const std::string& reason) {
  framework::SystemLog::log("mainWindow._EditPaste_Action refused the clipboard data: " + reason);
}

// The element the settings make; nil with the reason when none.
pageLayout::elementPtr elementOf(const CFDictionaryPtr& settings, std::string& reason) {
  // Failure can come as a null result or as an exception, and both end as nullptr with the reason
  // filled in. On success the reason is left untouched.
  try {
    if (pageLayout::elementPtr made = pageLayout::createElementWithCFDictionary(settings)) return made;
    reason = "no element could be made of it";
  } catch (const std::exception& e) {
    reason = std::string("the element could not be made: ") + e.what();
  }
  return nullptr;
}

// The window's focus is in the editor.
bool holdsFocus(const QWidget& window, QWidget* editor) {
  // Focus on a child widget of the editor counts as well as focus on the editor itself.
  QWidget* focus = window.focusWidget();
  return editor && focus && (focus == editor || editor->isAncestorOf(focus));
}

}  // namespace

// Without a selection the clipboard keeps what it had. The result tells Cut whether a copy exists.
bool mainWindow::copySelectionToClipboard() {
  const pageLayout::elementPtr selected = selectedElement();
  if (!selected) return false;
  const std::string bytes = elementClipboard::encode(selected->settings());
  framework::ui::Clipboard clipboard;
  clipboard.AddRawData(kElementClipboardType, bytes);
  clipboard.Close();
  return true;
}

bool mainWindow::_EditCopy_Action() {
  copySelectionToClipboard();
  return true;
}

bool mainWindow::_EditCut_Action() {
  // The element is deleted only after it has been copied, so Cut with nothing selected changes
  // nothing.
  if (copySelectionToClipboard()) deleteSelectedItem("Cut");
  return true;
}

bool mainWindow::_EditPaste_Action() {
  framework::ui::Clipboard clipboard;
  // Element data takes precedence over text, and this branch always returns: refused data does not
  // fall back to pasting the text that may lie beside it.
  if (clipboard.RawDataAvailable(kElementClipboardType)) {
    const std::string bytes = clipboard.RawData(kElementClipboardType);
    clipboard.Close();
    std::string reason;
    const CFDictionaryPtr settings = elementClipboard::decode(bytes, reason);
    const pageLayout::elementPtr element = settings ? elementOf(settings, reason) : nullptr;
    if (!element) {
      logRefusal(reason);
      return false;
    }
    // Without a selected page there is nowhere to put the element, and it is dropped.
    if (!myEditor()->selectedPage()) return false;
    myEditor()->addItemToSelectedPage(element, false, "Paste ");
    return true;
  }
  if (clipboard.TextAvailable()) {
    const framework::String text(clipboard.Text());
    clipboard.Close();
    // The text being edited in place takes its own pastes.
    if (!holdsFocus(*this, myTextEditor())) pasteText(text);
  }
  return false;
}

bool mainWindow::pasteText(const framework::String& text) {
  if (!myEditor()->selectedPage()) return false;
  // The cast gives null both when the factory makes nothing and when it makes another kind of
  // element.
  const auto box = std::dynamic_pointer_cast<pageLayout::textCoreElement>(
      pageLayout::createElementWithTypeID("pageLayout.textElement"));
  if (!box) return false;
  // The text is set first, so the box is already filled when it joins the page.
  box->Text(text);
  myEditor()->addItemToSelectedPage(box, true, "Paste ");
  return true;
}

}  // namespace mainWindow
