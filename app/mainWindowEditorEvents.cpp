// The card editor's events towards the window: the in-place text editor
// over a text element, the property inspector for the selection, the page
// selector following the shown page, and the text field's own opening.
#include "app/mainWindow.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "elements/textCoreElement.h"
#include "inspector/propertyEditor.h"
#include "model/selectedPiece.h"
#include "platform/framework/Variant.h"
#include "platform/native/NSScrollView.h"
#include "platform/runtime/Registry.h"

namespace mainWindow {

void mainWindow::myEditor_showTextEditor(mainCardEditor& control,
                                         const std::shared_ptr<pageLayout::textCoreElement>& element,
                                         const CoreGraphics::rect& box, double scale) {
  mainTextEditor* field = myTextEditor();
  field->setTextElement(element, scale);
  // The box is in the editor's points; the field takes the window position
  // (x, editor's Top + y), in its own parent's coordinates.
  const QPoint inWindow(framework::truncateToInt32(box.x), control.top() + framework::truncateToInt32(box.y));
  const QWidget* content = control.widget()->parentWidget();
  const QPoint inParent = content ? field->parentWidget()->mapFrom(content, inWindow) : inWindow;
  field->setLeft(inParent.x());
  field->setTop(inParent.y());
  field->setWidth(framework::truncateToInt32(box.width));
  field->setHeight(framework::truncateToInt32(box.height));
  field->setVisible(true);
  field->setFocus();
}

bool mainWindow::myEditor_textEditorVisible(mainCardEditor&) { return !myTextEditor()->isHidden(); }

void mainWindow::myEditor_hideTextEditor(mainCardEditor& control) {
  myTextEditor()->hideTextArea();
  control.SetFocus();
  update();
  control.invalidate(false);
}

pageLayout::elementPtr mainWindow::editorSelection() const {
  mainCardEditor* editor = myEditor();
  if (!editor || !editor->myCard() || !editor->selectedPage()) return nullptr;
  const pageLayout::selectedPiecePtr selection = editor->selItem();
  return selection ? selection->piece : nullptr;
}

void mainWindow::myEditor_showElementEditor(mainCardEditor&) {
  propsEditor()->editElement(editorSelection(), this);
  if (displayMode() != editorWithInspector) setDisplayMode(editorWithInspector, true);
}

void mainWindow::myEditor_hideElementEditor(mainCardEditor&) { propsEditor()->editElement(nullptr, this); }

void mainWindow::myEditor_changedPage(mainCardEditor&, int32_t index) {
  tarnwell::setListindex(tbPageSelector(), index);
}

void mainWindow::myEditor_updatedSelObjectLocation(mainCardEditor&) { propsEditor()->displayElementRect(); }

void mainWindow::myTextEditor_Open(mainTextEditor& control) {
  const native::Value textView = native::guardedSend(control.scrollView(), "documentView");
  native::guardedSend(textView, "setUsesFontPanel:", {false});
}

}  // namespace mainWindow
