/*
 * Answers the card model's questions about image references, which the model holds only as general
 * objects. Each entry that takes an object casts it back to the image library's own class through
 * asReference. Null or an object of another class then yields an empty string, false, null or no
 * action, so callers need not test first.
 */
#include "images/imageKinds.h"

#include "images/imageElementKinds.h"
#include "images/imageManagement.h"
#include "model/imageSide.h"

namespace pageLayout {

namespace {

imageManagement::imageRefPtr asReference(const framework::ObjectPtr& object) {
  // The dynamic cast gives null for a null pointer as well as for a foreign object, so one test in
  // each entry covers both.
  return std::dynamic_pointer_cast<imageManagement::imageRef>(object);
}

imageSide::referenceEntries referenceAnswers() {
  imageSide::referenceEntries entries;
  entries.isImageRef = [](const framework::ObjectPtr& object) { return asReference(object) != nullptr; };
  entries.UUID = [](const imageRef& reference) {
    const auto image = asReference(reference);
    return image ? image->UUID : framework::String();
  };
  entries.location = [](const imageRef& reference) {
    const auto image = asReference(reference);
    return image ? image->location : framework::String();
  };
  entries.isUserLibrary = [](const imageRef& reference) {
    const auto image = asReference(reference);
    return image && image->isUserLibrary();
  };
  entries.file = [](const imageRef& reference) {
    const auto image = asReference(reference);
    return image ? image->file : nullptr;
  };
  entries.retain = [](const imageRef& reference) {
    if (const auto image = asReference(reference)) image->retain();
  };
  entries.release = [](const imageRef& reference, bool force) {
    if (const auto image = asReference(reference)) image->release(force);
  };
  entries.flushPreview = [](const imageRef& reference) {
    if (const auto image = asReference(reference)) image->flushPreview();
  };
  // The stated return type widens the registry's concrete pointer to the model's general one.
  entries.getImageByUUID = [](const framework::String& identifier) -> imageRef {
    return imageManagement::getImageByUUID(identifier);
  };
  return entries;
}

}  // namespace

void registerImageKinds() {
  imageSide::registerReferenceEntries(referenceAnswers());
  registerImageElementKinds();
}

}  // namespace pageLayout
