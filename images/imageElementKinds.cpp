/*
 * Connects the image elements to the card model, which creates them by type name and otherwise
 * reaches them through a table of functions. Each function that takes an element casts it to the
 * class it needs; an element of another kind gives null, `other` or no action, so the model can
 * pass whatever element it has.
 */
#include "images/imageElementKinds.h"

#include <memory>

#include "images/graphicElement.h"
#include "images/photoElement.h"
#include "model/elementFactory.h"
#include "model/imageSide.h"

namespace pageLayout {

namespace {

std::shared_ptr<photoElement> asPhoto(const elementPtr& item) { return std::dynamic_pointer_cast<photoElement>(item); }

imageRef asObject(const imageManagement::imageRefPtr& reference) { return reference; }

}  // namespace

void registerImageElementKinds() {
  registerElementMaker("pageLayout.graphicElement", [] { return std::make_shared<graphicElement>(); });
  registerElementMaker("pageLayout.photoFrameElement", [] { return std::make_shared<photoElement>(); });

  imageSide::elementEntries entries;
  entries.kindOf = [](const elementPtr& item) {
    if (std::dynamic_pointer_cast<graphicElement>(item)) return imageSide::elementKind::clipArt;
    if (asPhoto(item)) return imageSide::elementKind::photo;
    return imageSide::elementKind::other;
  };
  entries.image = [](const elementPtr& item) -> imageRef {
    // The cast goes to the common base, so one entry serves both clip-art and photos.
    auto holder = std::dynamic_pointer_cast<imageCoreElement>(item);
    return holder ? asObject(holder->image) : nullptr;
  };
  entries.frame = [](const elementPtr& item) -> imageRef {
    auto photo = asPhoto(item);
    return photo ? asObject(photo->frame) : nullptr;
  };
  entries.setPhoto = [](const elementPtr& item, const imageRef& reference) {
    // A reference that is null or of another class comes out of the cast as null, and setPhoto is
    // still called with it.
    if (auto photo = asPhoto(item)) photo->setPhoto(std::dynamic_pointer_cast<imageManagement::imageRef>(reference));
  };
  entries.updatePreview = [](const elementPtr& item) {
    if (auto photo = asPhoto(item)) photo->updatePreview();
  };
  entries.releaseStyleSampleImage = [] { photoElement::releaseStyleSampleImage(); };
  imageSide::registerElementEntries(std::move(entries));
}

}  // namespace pageLayout
