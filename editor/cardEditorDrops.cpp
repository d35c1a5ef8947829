// Drops onto the card editor: an image file onto a photo holder, a library
// graphic or an element of the add panel as a new element; and the one way
// new elements enter the shown page.
#include <cmath>

#include "editor/cardEditor.h"
#include "elements/textCaptionElement.h"
#include "images/graphicElement.h"
#include "images/imageManagement.h"
#include "images/openFile.h"
#include "images/photoElement.h"
#include "model/elementFactory.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"

namespace pageLayout {

namespace {

// The new element's box: 100 × 100 page units.
constexpr float kDropBoxSide = 100;
// A new balloon's tail: this far beyond the balloon's radius, at this angle
// (degrees from +y towards +x).
constexpr float kTailBeyondRadius = 20;
constexpr float kTailAngle = 50;

// A nil element or one of another kind gives nil, so callers can pass a hit result or the
// highlight without testing it first.
std::shared_ptr<photoElement> asPhotoHolder(const elementPtr& e) { return std::dynamic_pointer_cast<photoElement>(e); }

}  // namespace

bool cardEditor::DragEnter(const framework::ui::DragItem& item, int32_t) {
  if (item.FolderItemAvailable()) {
    dragType = kDragFile;
    // One flag serves all photo elements, so the page is redrawn as soon as it changes. DragExit
    // and dropPhoto turn it off again.
    photoElement::showDropImage = true;
    refreshSelectedPage();
  } else if (item.RawDataAvailable(kGraphicDragType)) {
    dragType = kDragGraphic;
  } else if (item.RawDataAvailable(kShapeDragType)) {
    dragType = kDragElement;
  }
  return false;
}

// A file drag tracks the photo holder under the pointer for dropPhoto. The other two kinds store
// the page and location instead, because DropObject receives no coordinates of its own.
bool cardEditor::DragOver(int32_t x, int32_t y, const framework::ui::DragItem&, int32_t) {
  const auto point = std::make_shared<CoreGraphics::point>(float(x), float(y));
  if (dragType == kDragFile) {
    elementPtr target = asPhotoHolder(getElementAtMouseLoc(point, true));
    // This runs for each pointer step, so the page is redrawn just when the ring moves to another
    // holder or goes away.
    if (target != dragHighlight) {
      dragHighlight = std::move(target);
      refreshSelectedPage();
    }
  } else if (dragType == kDragGraphic || dragType == kDragElement) {
    dropPosition = getPageAndRealLocation(point);
  }
  return false;
}

void cardEditor::DragExit(const framework::ui::DragItem&, int32_t) {
  if (dragType == kDragFile) {
    photoElement::showDropImage = false;
    refreshSelectedPage();
  }
  dragHighlight = nullptr;
}

void cardEditor::DropObject(const framework::ui::DragItem& item, int32_t) {
  framework::SystemLog::log("pageLayout.cardEditor.DropObject");
  elementPtr added;
  if (item.RawDataAvailable(kGraphicDragType)) {
    added = graphicOfLibraryImage(item.RawData(kGraphicDragType));
  } else if (item.RawDataAvailable(kShapeDragType)) {
    added = createElementWithTypeID(framework::String(item.RawData(kShapeDragType)));
  } else if (item.FolderItemAvailable()) {
    dropPhoto(item.FolderItem());
    return;
  }
  // No element could be made, or the drag has no page location to drop at: nothing is added and no
  // undo record is written.
  if (!added || !dropPosition || !dropPosition->page) return;
  const CoreGraphics::pointPtr& p = dropPosition->location;
  // The box is centred on the drop point: a drop at (300, 200) gives a box from (250, 150) to
  // (350, 250). It is set before the clamp below, which is given the element as well as its
  // centre.
  added->setSizeFromRect(
      CoreGraphics::makeRect(p->X - kDropBoxSide / 2, p->Y - kDropBoxSide / 2, kDropBoxSide, kDropBoxSide));
  added->center(dropPosition->page->clampObjectWithinPage(added, added->center()));
  // Passing false for `place` keeps this position; true would move the box to the middle of the
  // page.
  addItemToSelectedPage(added, false, "Add ");
}

// Returns nil when the factory gives no graphic element. An unknown image still returns a graphic,
// with a nil image.
elementPtr cardEditor::graphicOfLibraryImage(const std::string& uuid) const {
  auto graphic = std::dynamic_pointer_cast<graphicElement>(createElementWithTypeID("pageLayout.graphicElement"));
  if (!graphic) return nullptr;
  graphic->image = imageManagement::getImageByUUID(framework::String(uuid));
  // The element releases its image once when it goes: it holds one count.
  if (graphic->image) graphic->image->retain();
  return graphic;
}

void cardEditor::dropPhoto(const framework::FolderItemPtr& file) {
  if (const std::shared_ptr<photoElement> photo = asPhotoHolder(dragHighlight)) {
    // The holder gets the window's engine first, since the undo record below is stored through the
    // holder's own engine.
    if (host_) photo->undoEngine(host_->undoEngine());
    if (const imageManagement::imageRefPtr reference = imageManagement::openFile(file, "file", true)) {
      // The record must be stored before setPhoto, while the holder still has its old photo. A
      // file that yields no image gets this far neither with a record nor with a change.
      if (const undoControlPtr engine = photo->undoEngine()) engine->storeValue(photo, "photo", "Change Photo", true);
      photo->setPhoto(reference);
      const selectedPiecePtr selection = mmyCard ? mmyCard->selItem : nullptr;
      if (mselectedPage && (!selection || !selection->piece || selection->piece != photo))
        mselectedPage->selectItem(photo);
      raiseShowElementEditor();
    }
  }
  // The highlight and the flag are cleared whether or not a photo was set, so that neither ring
  // nor drop hint outlives the drop.
  dragHighlight = nullptr;
  photoElement::showDropImage = false;
  refreshSelectedPage();
}

void cardEditor::addItemToSelectedPage(const elementPtr& e, bool place, const framework::String& caption) {
  if (!e) throw framework::NilObjectException("pageLayout.cardEditor.addItemToSelectedPage no element");
  if (!mselectedPage) throw framework::NilObjectException("pageLayout.cardEditor.addItemToSelectedPage no page");
  // Centres the box on the page: a 600 × 400 page puts its corner at (250, 150).
  if (place && mmyCard && mmyCard->pageSize()) {
    const CoreGraphics::sizePtr& size = mmyCard->pageSize();
    e->setSizeFromRect(CoreGraphics::makeRect((size->width - kDropBoxSide) / 2, (size->height - kDropBoxSide) / 2,
                                              kDropBoxSide, kDropBoxSide));
  }
  if (host_) e->undoEngine(host_->undoEngine());
  mselectedPage->addElement(e);
  mselectedPage->selectItem(e);
  e->recreateID();
  // The tail is measured from the element's radius, so the box must have its final size by now. A
  // radius of 50 gives a tail of 70.
  if (const auto balloon = std::dynamic_pointer_cast<textCaptionElement>(e))
    balloon->setTail(e->radius() + kTailBeyondRadius, kTailAngle);
  else if (const auto photo = asPhotoHolder(e))
    if (photo->border) photo->border->width = 0;
  hideTextEditorWhenVisible();
  refreshSelectedPage();
  // The record comes last, after the tail or border has been set. The engine is read back from the
  // element, so without one the element is added with no undo step.
  if (const undoControlPtr engine = e->undoEngine())
    engine->createObject(framework::Variant(e), caption + e->elementTitle());
}

}  // namespace pageLayout
