/*
 * Holds one page's elements in painting order, bottom first, and provides adding, removing, hit
 * testing, gathering of images, saving and drawing over that list. The page reaches its document
 * through parent() for the page size, the selection and the identifier check; a page still being
 * loaded has no document yet. Long walks over the elements yield to other cooperative threads
 * between elements, so the list or the selection may change in the middle of such a walk. Image
 * questions go through imageSide, so the page needs no knowledge of the concrete image elements.
 */
#include "model/page.h"

#include <cmath>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFUUID.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "graphics/RAWCoreGraphics.h"
#include "model/elementFactory.h"
#include "model/layoutDocument.h"
#include "platform/framework/Color.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Thread.h"

namespace pageLayout {

namespace {

// Calls visit on each element, bottom first, yielding to the other
// cooperative threads between elements.
template <class Visit>
void forEachElement(const std::vector<elementPtr>& items, Visit visit) {
  // The size is read again on each round because visit or another thread may change the live list
  // during the walk.
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) framework::Thread::yieldNow();
    // The copied pointer keeps the element alive while visit runs, even if it is taken off the
    // page meanwhile.
    const elementPtr e = items[i];
    visit(e);
  }
}

// Both tests count: infinity is greater than 0 but not finite, while 0 and negative factors are
// finite but would collapse or mirror an element.
bool usableFactor(float f) { return std::isfinite(f) && f > 0; }

}  // namespace

page::page() : serializableObject(noIdentifier) {
  // The UUID text identifies the page, while the base class is told to draw no identifier of its
  // own. If no UUID can be made, ID stays empty.
  if (CFUUIDPtr uuid = CFUUID::CreateCFUUID()) ID = uuid->StringValue();
}

// Gives nil unless a shared pointer owns the page, so pages must be made with std::make_shared for
// their elements to find them.
pagePtr page::self() { return std::static_pointer_cast<page>(weak_from_this().lock()); }

std::shared_ptr<layoutDocument> page::requireDocument(const char* operation) const {
  // The returned strong pointer keeps the document alive while the caller works with it. The
  // operation text opens the error message, so it should name the calling method.
  layoutDocumentPtr document = parent();
  if (!document) throw framework::NilObjectException(std::string(operation) + " the page belongs to no document");
  return document;
}

CoreGraphics::size page::requirePageSize(const char* operation) const {
  const CoreGraphics::sizePtr size = requireDocument(operation)->pageSize();
  if (!size) throw framework::NilObjectException(std::string(operation) + " the document has no page size");
  // Returned by value, so a later change of the document's page size does not reach the caller's
  // copy.
  return *size;
}

float page::keptWithin(float value, float limit) {
  // Written as a negated comparison so that NaN also gives 0. With a limit of 100, -5 gives 0, 40
  // stays 40 and 120 gives 100.
  if (!(value >= 0)) return 0;
  return value > limit ? limit : value;
}

int32_t page::indexOf(const elementPtr& e) const {
  for (size_t i = 0; i < item.size(); ++i)
    if (item[i] == e) return int32_t(i);
  return -1;
}

int32_t page::ItemIndex(const elementPtr& e) const {
  const int32_t i = indexOf(e);
  // An element that is not on the page gives 0, the same answer as the bottom element, so 0 does
  // not prove that the element is here.
  return i < 0 ? 0 : i;
}

void page::adjustPageSize(const CoreGraphics::sizePtr& factor) {
  if (!factor) throw framework::NilObjectException("pageLayout.page.adjustPageSize no factor");
  // One bad ratio rejects both, so the elements are never scaled in one direction only.
  if (!usableFactor(factor->width) || !usableFactor(factor->height)) {
    framework::SystemLog::log("pageLayout.page.adjustPageSize ignored the factor " +
                              framework::formatSingle(factor->width) + " " + framework::formatSingle(factor->height));
    return;
  }
  forEachElement(item, [&](const elementPtr& e) { e->adjustElementSize(factor); });
}

void page::addElement(const elementPtr& e) {
  if (!e) throw framework::NilObjectException("pageLayout.page.addElement no element");
  if (const auto document = parent()) {
    const auto takenByAnother = [&](int32_t identifier) { return document->holdsObjectID(identifier, e); };
    // The element itself is left out of the test, so its own identifier does not count as taken.
    // recreateID gets the same test and can reject candidates that the document already holds.
    // Without a document there is nothing to compare with, and the identifier stays.
    if (takenByAnother(e->objectID)) e->recreateID(takenByAnother);
  }
  item.push_back(e);
  e->parent(self());
}

void page::removeElement(int32_t index) {
  try {
    const auto document = parent();
    if (!document) throw framework::NilObjectException("pageLayout.page.removeElement no document");
    // Valid positions run from 0 to size - 1; with 3 elements, 3 is already refused. The exception
    // is caught below and logged, so the caller sees no error.
    if (index < 0 || index >= int32_t(item.size()))
      throw framework::OutOfBoundsException("pageLayout.page.removeElement index " + std::to_string(index));
    // Clears the selection before the element goes, so that the document does not keep an element
    // selected that is no longer on this page.
    if (document->selItem && document->selItem->piece == item[size_t(index)]) document->selItem = nullptr;
    item.erase(item.begin() + index);
  } catch (const framework::OutOfBoundsException&) {
    framework::SystemLog::log("pageLayout.page.removeElement failed because we think the index is out of range " +
                              std::to_string(index) + " " + std::to_string(int64_t(item.size()) - 1));
  } catch (const framework::NilObjectException&) {
    framework::SystemLog::log("pageLayout.page.removeElement failed because we hit a NilObjectException");
  } catch (const framework::RuntimeException&) {
    // Any other failure leaves the page as it was, silently.
  }
}

void page::insertElement(const elementPtr& e, int32_t index) {
  if (!e) throw framework::NilObjectException("pageLayout.page.insertElement no element");
  // An index equal to the size is allowed and appends. With 3 elements, 0 puts the new one at the
  // bottom and 3 on top.
  if (index < 0 || index > int32_t(item.size()))
    throw framework::OutOfBoundsException("pageLayout.page.insertElement index " + std::to_string(index) +
                                          " outside 0 to " + std::to_string(item.size()));
  // Unlike addElement, this sets no parent and tests no identifier; the element keeps both as they
  // are.
  item.insert(item.begin() + index, e);
}

template <class Accept>
elementPtr page::topmostAt(const CoreGraphics::pointPtr& point, Accept accept) const {
  // Counts down without going below zero in an unsigned type: the test uses n before the
  // decrement, so 3 elements are visited as 2, 1, 0 and an empty page ends at once.
  for (size_t n = item.size(); n-- > 0;) {
    if (n + 1 < item.size()) framework::Thread::yieldNow();
    const elementPtr e = item[n];
    // The cheap filter runs before the hit test. Only a hit on the body counts; any other hit
    // result lets the search go on to the element below.
    if (accept(e) && e->hitPoint(point, false) == element::kHitBody) return e;
  }
  return nullptr;
}

elementPtr page::findItemAtLoc(const CoreGraphics::pointPtr& point) const {
  return topmostAt(point, [](const elementPtr&) { return true; });
}

elementPtr page::findPhotoHolderAtLoc(const CoreGraphics::pointPtr& point) const {
  return topmostAt(point, [](const elementPtr& e) { return imageSide::isPhoto(e); });
}

void page::addAllItemsToDictionary(const framework::DictionaryPtr& dictionary) const {
  if (!dictionary) throw framework::NilObjectException("pageLayout.page.addAllItemsToDictionary no dictionary");
  // Runs bottom to top, so of two elements with one identifier the upper one remains in the
  // dictionary.
  forEachElement(item, [&](const elementPtr& e) { dictionary->setValue(framework::Variant(e->objectID), e); });
}

void page::gatherAllGraphics(std::vector<elementPtr>& list) const {
  forEachElement(item, [&](const elementPtr& e) {
    if (imageSide::isClipArt(e)) list.push_back(e);
  });
}

std::vector<imageRef> page::gatherAllPhotos() const {
  std::vector<imageRef> photos;
  forEachElement(item, [&](const elementPtr& e) {
    if (!imageSide::isPhoto(e)) return;
    if (imageRef photo = imageSide::image(e)) {
      // Retained once for each entry, even when two elements share a photo. Photo elements without
      // a photo add nothing, so positions in the list need not match those of the photo elements.
      imageSide::retain(photo);
      photos.push_back(photo);
    }
  });
  return photos;
}

void page::setPhotosFromArray(const std::vector<imageRef>& photos) {
  size_t next = 0;
  forEachElement(item, [&](const elementPtr& e) {
    // The position advances only at photo elements. Two photos on a page of photo, text, photo,
    // photo fill the first and second photo elements; the last keeps what it had. Surplus photos
    // are ignored.
    if (next < photos.size() && imageSide::isPhoto(e)) imageSide::setPhoto(e, photos[next++]);
  });
}

void page::gatherAllImages(std::vector<imageRef>& list) const {
  forEachElement(item, [&](const elementPtr& e) {
    if (imageSide::isClipArt(e)) {
      // Clip-art without an image adds a nil entry here, whereas a missing frame is left out
      // below. A photo element contributes its frame and not its photo.
      list.push_back(imageSide::image(e));
    } else if (imageSide::isPhoto(e)) {
      if (imageRef frame = imageSide::frame(e)) list.push_back(frame);
    }
  });
}

void page::resetPhotoPreviews() {
  forEachElement(item, [&](const elementPtr& e) {
    if (!imageSide::isPhoto(e)) return;
    if (imageRef photo = imageSide::image(e)) {
      // The shared reference drops its preview before the element rebuilds its own. Photo elements
      // without a photo are skipped.
      imageSide::flushPreview(photo);
      imageSide::updatePreview(e);
    }
  });
}

CFDictionaryPtr page::getSettings() {
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, "ID") = framework::Variant(ID);
  auto items = std::make_shared<CFArray>();
  // The array order is the stacking order, which loading restores by adding the entries one after
  // another.
  forEachElement(item, [&](const elementPtr& e) { items->AddValue(e->settings()); });
  CoreFoundation::Value(d, "items") = framework::Variant(items);
  return d;
}

void page::setSettings(const CFDictionaryPtr& d) {
  // The current ID serves as the default, so a dictionary without "ID" leaves it unchanged. It is
  // applied before "items" is checked and stays applied if that check raises.
  ID = CoreFoundation::Value(d, "ID", framework::Variant(ID)).stringValue();
  const CFArrayPtr items = CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(d, "items", nullptr));
  if (!items) throw framework::NilObjectException("pageLayout.page.setSettings no items");
  const int32_t count = items->Count();
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) framework::Thread::yieldNow();
    const auto entry = std::dynamic_pointer_cast<CFDictionary>(CFType::CreateCorrectWrapper(items->GetValue(i), true));
    // Entries that are no dictionary, or for which the factory gives no element, are skipped, so
    // one unusable entry does not stop the page from loading.
    if (!entry) continue;
    // Appends to what the page already holds; createPageFromCFDictionary starts from a new, empty
    // page.
    if (elementPtr e = createElementWithCFDictionary(entry)) addElement(e);
  }
}

pagePtr createPageFromCFDictionary(const CFDictionaryPtr& dictionary) {
  auto made = std::make_shared<page>();
  made->settings(dictionary);
  return made;
}

namespace {

const framework::Color kPageBackground(0x00FFFFFF);
const framework::Color kGuideColor(0x00FF00FF);

// The page's guides: a one-pixel line from start to end, laid on pixel
// centres, and a dot of 4 units centred on each end.
void drawGuides(const CoreGraphics::contextPtr& c, const std::vector<CoreGraphics::rect>& guides, double s) {
  // Dividing by the horizontal scale of the current matrix cancels it: at a scale of 2 the width
  // is 0.5 units, which is one pixel.
  c->setLineWidth(float(1.0 / RAWCoreGraphics::CGContextGetCTM(c->ID()).a));
  c->strokeColor(kGuideColor);
  c->fillColor(kGuideColor);
  // A guide coordinate of 10 at scale 2 puts the line at 20.5 and starts the dot's box at 18, so
  // the 4-unit dot is centred on 20.
  auto at = [s](float v, double offset) { return float(double(v) * s + offset); };
  for (size_t i = 0; i < guides.size(); ++i) {
    if (i > 0) framework::Thread::yieldNow();
    const CoreGraphics::rect& g = guides[i];
    // The rectangle serves as a pair of points here: width and height hold the end point's x and
    // y, not an extent.
    c->drawLine(at(g.x, 0.5), at(g.y, 0.5), at(g.width, 0.5), at(g.height, 0.5));
    c->fillOval(CoreGraphics::makeRect(at(g.x, -2), at(g.y, -2), 4, 4));
    c->fillOval(CoreGraphics::makeRect(at(g.width, -2), at(g.height, -2), 4, 4));
  }
}

}  // namespace

void page::drawPage(const CoreGraphics::contextPtr& c, double scale, drawMode mode) {
  const layoutDocumentPtr document = parent();
  if (!document) throw framework::NilObjectException("pageLayout.page.drawPage the page belongs to no document");
  const CoreGraphics::sizePtr size = document->pageSize();
  if (!size) throw framework::NilObjectException("pageLayout.page.drawPage the document has no page size");
  if (!c) throw framework::NilObjectException("pageLayout.page.drawPage the context is nil");

  const bool editing = mode == drawMode::editing;
  if (editing) {
    c->fillColor(kPageBackground);
    c->fillRect(CoreGraphics::makeRect(0, 0, float(double(size->width) * scale), float(double(size->height) * scale)));
  }
  // Held for the whole paint, so a selection made by another thread during a yield does not change
  // which element counts as selected here.
  const selectedPiecePtr selection = document->selItem;
  // A snapshot: another cooperative thread may change the page while this
  // one yields.
  const std::vector<elementPtr> elements = item;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) framework::Thread::yieldNow();
    const elementPtr& e = elements[i];
    if (!e || e->hidden) continue;
    const bool selected = selection && selection->piece == e;
    // In editing mode the element whose content is being edited is left out of this pass; the
    // other modes paint it.
    if (editing && selected && selection->contentEditingMode) continue;
    paintAttributes attributes;
    attributes.scale = scale;
    attributes.drawMode = mode;
    // In editing mode such an element was skipped above, so this flag can be set only in the other
    // modes.
    if (selected) attributes.editingContent = selection->contentEditingMode;
    e->Draw(c, attributes);
  }
  // Guides come last, so they lie over the elements. They are copied because drawGuides yields
  // between lines and the page's own list may change meanwhile.
  if (editing && canDrawGuidelines) drawGuides(c, std::vector<CoreGraphics::rect>(guideLines), scale);
}

}  // namespace pageLayout
