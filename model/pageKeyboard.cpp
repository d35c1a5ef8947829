// The selected element from the keyboard and from the Edit and Arrange
// commands: nudging, Tab selection, deletion and stacking order.
#include <algorithm>

#include "bridge/cocoa/tqNotificationCenter.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "model/undoControl.h"
#include "model/zOrderCaptions.h"
#include "platform/framework/InputState.h"
#include "platform/framework/SystemLog.h"

namespace pageLayout {

namespace {

// Character codes of the canvas's key texts.
constexpr char32_t kBackspaceKey = 8;
constexpr char32_t kTabKey = 9;
constexpr char32_t kLeftArrowKey = 28;
constexpr char32_t kRightArrowKey = 29;
constexpr char32_t kUpArrowKey = 30;
constexpr char32_t kDownArrowKey = 31;
constexpr char32_t kDeleteKey = 127;

// How far an arrow key moves the element, in page units.
constexpr float kNudgeStep = 1;

// Any code but the first three gets the move-to-front caption. An unknown code never reaches this
// from moveSelectedElement, because it leaves the index unchanged and so records nothing.
framework::String moveCaption(int32_t code) {
  switch (code) {
    case page::kMoveBackwards: return kCaptionMoveBackwards();
    case page::kMoveForwards: return kcaptionMoveForwards();
    case page::kMoveToBack: return kcaptionMoveToBack();
    default: return kcaptionMoveToFront();
  }
}

}  // namespace

bool page::keyDown(const framework::String& key) {
  const layoutDocumentPtr document = requireDocument("pageLayout.page.keyDown");
  const selectedPiecePtr selection = document->selItem;
  if (!selection) return false;
  // Comes before the key is examined, so while content is edited even Delete, Tab and the arrows
  // go to the element and never act on the page.
  if (selection->contentEditingMode) return selection->piece ? selection->piece->handleKeyDown(key) : false;
  const std::u32string characters = key.codePoints();
  if (characters.empty()) return false;
  const char32_t c = characters.front();

  if (c == kBackspaceKey || c == kDeleteKey) {
    // The key counts as handled even when nothing gets deleted, for example when the element has
    // no undo engine.
    deleteSelectedItem("Delete");
    return true;
  }
  // The range test relies on the four arrow codes being consecutive, 28 to 31.
  if (c >= kLeftArrowKey && c <= kDownArrowKey) {
    const elementPtr e = selection->piece;
    if (!e) return false;
    const CoreGraphics::size sheet = requirePageSize("pageLayout.page.keyDown");
    const CoreGraphics::pointPtr P = e->center();
    if (c == kLeftArrowKey) P->X -= kNudgeStep;
    if (c == kRightArrowKey) P->X += kNudgeStep;
    if (c == kUpArrowKey) P->Y -= kNudgeStep;
    if (c == kDownArrowKey) P->Y += kNudgeStep;
    // It is the centre that is kept on the page, so part of the element may hang over the edge. On
    // a sheet 600 wide, a centre at X 599.5 moved right gives 600.5 and is put at 600.
    P->X = keptWithin(P->X, sheet.width);
    P->Y = keptWithin(P->Y, sheet.height);
    e->center(P);
    return true;
  }
  if (c == kTabKey) {
    if (item.empty()) return false;
    // A selection without an element on this page counts as index 0. With three elements, Tab then
    // selects index 1 and Shift+Tab index 0; from index 2, Tab gives 3, cut back to 2, and that
    // element is selected anew.
    int32_t i = std::max(indexOf(selection->piece), 0);
    i += framework::shiftKeyDown() ? -1 : 1;
    i = std::min(std::max(i, 0), int32_t(item.size()) - 1);
    selectItem(item[size_t(i)]);
    return true;
  }
  return false;
}

void page::deleteSelectedItem(const framework::String& caption) {
  const layoutDocumentPtr document = requireDocument("pageLayout.page.deleteSelectedItem");
  const selectedPiecePtr selection = document->selItem;
  if (!selection || !selection->piece) return;
  // This reference keeps the element alive for the undo record and the notification, after
  // removeElement has taken it out of item and cleared the selection.
  const elementPtr e = selection->piece;
  const int32_t i = indexOf(e);
  if (i < 0) return;
  const std::shared_ptr<undoControl> engine = e->undoEngine();
  if (!engine) {
    framework::SystemLog::log(
        "pageLayout.page.deleteSelectedItem kept the element: it has no undo engine to record "
        "the removal");
    return;
  }
  removeElement(i);
  // The index was taken before the removal, so it names the place the element held in the stack.
  engine->deleteObject(framework::Variant(e), i, caption + " " + e->elementTitle());
  tqNotificationCenter::send(tqNotificationCenter::kPageElementDeleted, framework::Variant(e),
                             framework::Variant(self()));
}

void page::moveSelectedElement(int32_t code) {
  const layoutDocumentPtr document = requireDocument("pageLayout.page.moveSelectedElement");
  const selectedPiecePtr selection = document->selItem;
  if (!selection || !selection->piece) return;
  const elementPtr e = selection->piece;
  const std::shared_ptr<undoControl> engine = e->undoEngine();
  const int32_t i = indexOf(e);
  if (!engine || i < 0) return;

  const int32_t last = int32_t(item.size()) - 1;
  int32_t target = i;
  switch (code) {
    case kMoveBackwards: target = std::max(i - 1, 0); break;
    case kMoveForwards: target = i < last ? i + 1 : i; break;
    case kMoveToBack: target = 0; break;
    case kMoveToFront: target = last; break;
    default: break;
  }
  if (target != i) {
    // The target is the final index and needs no correction for the erased slot. With A B C D,
    // moving B from 1 to 3 erases to A C D, then inserts at 3, giving A C D B.
    item.erase(item.begin() + i);
    item.insert(item.begin() + target, e);
  }
  if (indexOf(e) != i) engine->moveThroughStack(framework::Variant(e), i, moveCaption(code));
  tqNotificationCenter::send(tqNotificationCenter::kPageSelectedPieceZOrderChanged, framework::Variant(e),
                             framework::Variant(self()));
}

}  // namespace pageLayout
