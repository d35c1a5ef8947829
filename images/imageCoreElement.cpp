/*
 * Links a page element to one shared image reference and moves that link in and out of saved
 * settings. Saving writes the reference's UUID beside the dictionary the kind returns; loading
 * turns the UUID back into a reference through the image registry and passes the dictionary back
 * to the kind. Named values split the same way: "image" is answered here and other names go on to
 * the kind. The destructor and deleted() both act on the same field, so whichever finds it set
 * ends the element's hold.
 */
#include "images/imageCoreElement.h"

#include <memory>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "images/imageManagement.h"
#include "images/photoElement.h"
#include "model/imageSide.h"
#include "platform/framework/Exceptions.h"

namespace pageLayout {

namespace {

const char* const kImageRefKey = "imageRef";
const char* const kImageSettingsKey = "imageSettings";

// The stand-in for a saved UUID that no registered image has: it keeps the
// UUID, has no file, and is neither counted nor registered.
imageManagement::imageRefPtr missingReference(const framework::String& uuid) {
  auto reference = std::make_shared<imageManagement::imageRef>();
  reference->UUID = uuid;
  reference->location = "Missing";
  return reference;
}

}  // namespace

imageCoreElement::~imageCoreElement() {
  if (image) image->release(false);
}

bool imageCoreElement::validImage() { return image && image->getImage(drawMode::editing) != nullptr; }

bool imageCoreElement::ignorePhotos() { return imageSide::ignorePhotos; }

void imageCoreElement::ignorePhotos(bool on) { imageSide::ignorePhotos = on; }

// The photo kind is recognised by comparing titles, not classes, so a change to
// photoElement::Title() also affects which elements leave their picture out.
bool imageCoreElement::leavesOutPhoto() { return ignorePhotos() && elementTitle() == photoElement::Title(); }

CFDictionaryPtr imageCoreElement::getElementSettings() {
  auto settings = std::make_shared<CFDictionary>();
  // When the key is left out, setElementSettings does not touch `image` on loading.
  if (image && !leavesOutPhoto()) CoreFoundation::Value(settings, kImageRefKey) = framework::Variant(image->UUID);
  if (CFDictionaryPtr own = getImageSettings())
    CoreFoundation::Value(settings, kImageSettingsKey) = framework::Variant(own);
  return settings;
}

void imageCoreElement::setElementSettings(const CFDictionaryPtr& settings) {
  if (settings->HasKey(kImageRefKey)) {
    const framework::String uuid = CoreFoundation::Value(settings, kImageRefKey, framework::String()).stringValue();
    if (imageManagement::imageRefPtr found = imageManagement::getImageByUUID(uuid)) {
      found->retain();
      image = found;
    } else {
      image = missingReference(uuid);
    }
  }
  if (settings->HasKey(kImageSettingsKey) && handlesSetImageSettings()) {
    const framework::Variant own = CoreFoundation::CFValue(settings, kImageSettingsKey, framework::Variant());
    setImageSettings(CoreFoundation::wrapperCast<CFDictionary>(own));
  }
}

imageManagement::imageRefPtr imageCoreElement::imageRefOf(const framework::Variant& value, const char* operation) {
  const framework::ObjectPtr object = value.objectValue();
  if (!object) return nullptr;
  // Nil has already returned above, so a null cast here can only mean an object of another class.
  auto reference = std::dynamic_pointer_cast<imageManagement::imageRef>(object);
  if (!reference) throw framework::TypeMismatchException(std::string(operation) + " expects an image reference");
  return reference;
}

framework::Variant imageCoreElement::getElementValue(const framework::String& name) {
  if (name == "image") return image ? framework::Variant(framework::ObjectPtr(image)) : framework::Variant();
  return getImageProperty(name);
}

bool imageCoreElement::setElementValue(const framework::String& name, const framework::Variant& value) {
  if (name == "image") {
    // imageRefOf throws before the assignment, so a value of the wrong type leaves the old image
    // in place.
    image = imageRefOf(value, "pageLayout.imageCoreElement.setValue image");
    return true;
  }
  return setImageProperty(name, value);
}

void imageCoreElement::deleted() {
  if (!image) return;
  image->Delete();
  image = nullptr;
}

}  // namespace pageLayout
