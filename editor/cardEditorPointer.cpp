// The card editor's presses, drag steps, releases and keys: what a press
// means (a handle of the selection, its content, or the page's own
// selection), the jitter filter, and the undo item that a press prepares
// and its release commits.
#include <cstdlib>

#include "bridge/cf/CoreFoundation.h"
#include "editor/cardEditor.h"
#include "elements/textCoreElement.h"
#include "graphics/graphicsMath.h"
#include "model/undoControl.h"
#include "platform/framework/InputState.h"

namespace pageLayout {

namespace {

// Any code besides these three counts as a handle, so a new code that is not a handle must be
// added here.
bool isHandle(int32_t code) {
  return code != element::kHitNothing && code != element::kHitBody && code != element::kHitContent;
}

// The pending undo item of a drag with the hit code; an element without an
// undo engine has nothing to record it in.
void prepareUndo(const elementPtr& e, int32_t code) {
  if (e->undoEngine()) e->prepareMoveResizeUndo(code);
}

}  // namespace

bool cardEditor::MouseDown(int32_t x, int32_t y) {
  // The press point is kept as the reference for MouseDrag's jitter test until MouseUp clears it.
  mdragReducer = std::make_shared<framework::ui::Point>(x, y);
  if (mmyCard) {
    if (isContextualClick()) return false;
    if (!focused()) SetFocus();
    // An empty result means the press is not for the selection and goes on to the page. A result
    // of false still ends the press here.
    if (const std::optional<bool> taken = pressOnSelection(x, y)) return *taken;
  }
  if (!mselectedPage) {
    raiseHideElementEditor();
    hideTextEditorWhenVisible();
    return false;
  }
  const bool handled = mselectedPage->MouseDown(x, y, mpreviewScale);
  // Must follow the page's own press handling, which may have changed the selection that this
  // reads.
  const bool textEditorShown = afterPagePress();
  // A text editor that this press has just opened stays; one left from before is closed.
  if (!textEditorShown) hideTextEditorWhenVisible();
  if (!handled) refreshSelectedPage();
  return handled;
}

std::optional<bool> cardEditor::pressOnSelection(int32_t x, int32_t y) {
  const selectedPiecePtr sel = mmyCard->selItem;
  if (!sel || !sel->piece) return std::nullopt;
  const elementPtr el = sel->piece;
  const pagePtr holder = el->parent();
  if (!holder) return std::nullopt;
  const CoreGraphics::pointPtr p = holder->convertMouseLocation(x, y, mpreviewScale);
  holder->lastMouseLocation = p;
  const int32_t hit = el->hitPoint(p, sel->contentEditingMode);

  if (isHandle(hit)) {
    // Prepared before the drag changes the element; MouseUp has the engine compare the values
    // afterwards.
    prepareUndo(el, hit);
    // Keeps the distance between the pointer and the element's centre as it was at the press.
    sel->offset = graphicsMath::calcOffset(p, el->center());
    sel->hitLocation(hit);
    sel->contentEditingMode = false;
    return true;
  }
  // Past this point the selection is in content editing and the press hit the element itself.
  // Everything else is left to the page.
  if (!sel->contentEditingMode || (hit != element::kHitBody && hit != element::kHitContent)) return std::nullopt;

  const int32_t now = framework::Ticks();
  // Two presses closer than the double-click time end content editing: with a limit of 30 ticks,
  // presses at 1000 and 1020 do. The stored time is then reset, so a third press does not pair
  // with the second.
  if (framework::ticksBetween(sel->lastMouseDown, now) < CoreFoundation::DoubleClickTime()) {
    sel->contentEditingMode = false;
    sel->lastMouseDown = 0;
    refreshSelectedPage();
  } else {
    sel->lastMouseDown = now;
  }
  if (!sel->contentEditingMode) return false;
  el->handleMouseDown(p, mpreviewScale);
  return true;
}

// Brings the inspector, the text editor and the pending undo item in line with the selection after
// a page press. Returns whether the text editor was shown.
bool cardEditor::afterPagePress() {
  const selectedPiecePtr sel = mmyCard ? mmyCard->selItem : nullptr;
  if (!sel || !sel->piece) {
    raiseHideElementEditor();
    return false;
  }
  const elementPtr el = sel->piece;
  bool textEditorShown = false;
  if (const auto text = std::dynamic_pointer_cast<textCoreElement>(el); text && sel->contentEditingMode) {
    showTextEditorOver(text);
    textEditorShown = true;
  }
  // The flag lives in the selection, so further presses on the same selection do not raise the
  // inspector again.
  if (!sel->shownInEditor) {
    raiseShowElementEditor();
    sel->shownInEditor = true;
  }
  if (!sel->contentEditingMode) prepareUndo(el, sel->hitLocation());
  return textEditorShown;
}

void cardEditor::showTextEditorOver(const std::shared_ptr<textCoreElement>& text) {
  const double s = mpreviewScale;
  const double w = double(text->Width()) * s;
  const double h = double(text->Height()) * s;
  const CoreGraphics::pointPtr centre = text->center();
  const CoreGraphics::pointPtr& offset = mselectedPage->drawOffSet;
  const double originX = offset ? double(offset->X) : 0;
  const double originY = offset ? double(offset->Y) : 0;
  // From centre to top left corner in view points. A 200 × 100 text centred at (300, 200), at
  // scale 1.5 and offset (10, 20), gives a 300 × 150 box at (310, 245).
  const double x = double(centre->X) * s - w / 2 + originX;
  const double y = double(centre->Y) * s - h / 2 + originY;
  if (host_) host_->showTextEditor(text, CoreGraphics::makeRect(float(x), float(y), float(w), float(h)), s);
}

void cardEditor::MouseDrag(int32_t x, int32_t y) {
  if (!mdragReducer || !mselectedPage) return;
  // Both distances are measured from the press point, not from the last step, so a slow drag still
  // gets past the limit. Moving far enough along one axis is sufficient.
  if (std::abs(x - mdragReducer->X) <= kDragJitter && std::abs(y - mdragReducer->Y) <= kDragJitter) return;
  if (!mreduceQuality) reduceQuality(true);
  if (mselectedPage->MouseDrag(x, y, mpreviewScale)) refreshSelectedPage();
  const selectedPiecePtr sel = mmyCard ? mmyCard->selItem : nullptr;
  if (sel && !sel->contentEditingMode && host_) host_->updatedSelObjectLocation();
}

void cardEditor::MouseUp(int32_t x, int32_t y) {
  mdragReducer = nullptr;
  if (!mselectedPage) return;
  mselectedPage->MouseUp(x, y, mpreviewScale);
  refreshSelectedPage();
  const selectedPiecePtr sel = mmyCard ? mmyCard->selItem : nullptr;
  if (!sel || sel->contentEditingMode || !sel->piece) return;
  // Runs after the page has handled the release, so the comparison sees the final position and
  // size. Content editing is left out, as its presses prepare no move or resize item.
  if (const undoControlPtr engine = sel->piece->undoEngine()) engine->compareValue();
}

bool cardEditor::KeyDown(const std::string& key) {
  if (!mselectedPage) return false;
  const bool handled = mselectedPage->keyDown(framework::String(key));
  if (handled) {
    // The key may have removed the selection, in which case the inspector has nothing left to
    // show.
    if (!mmyCard || !mmyCard->selItem) raiseHideElementEditor();
    refreshSelectedPage();
  }
  return handled;
}

}  // namespace pageLayout
