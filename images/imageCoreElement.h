#pragma once
// The common base of the page elements that show a picture: the clip-art
// graphic and the framed photo. It holds one shared image reference, saves
// it by its UUID and keeps the reference's count in step with its own
// life: one retain when it is loaded from settings and the UUID is found,
// one unforced release when the element object goes. Whoever assigns
// `image` directly (or through the named value "image") looks after the
// count. The page's removal of an element changes no count.
//
// Saved element settings: "imageRef" (the image's UUID, left out for a
// photo while ignorePhotos is on) and "imageSettings" (the kind's own
// dictionary). A UUID the image registry does not know loads as a
// "Missing" reference of that UUID that is neither counted nor
// registered, so saving again writes the same "imageRef".
//
// Kinds answer the four image events below; names the element base and
// this class do not know go to them.
#include "bridge/cf/CFDictionary.h"
#include "images/imageRef.h"
#include "model/element.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"

namespace pageLayout {

class imageCoreElement : public element {
 public:
  imageCoreElement() = default;
  // Releases `image` once, unforced, when it is still set.
  ~imageCoreElement() override;

  // The element's picture (a photo element's photo), or nil.
  imageManagement::imageRefPtr image;

  // True when `image` is set and gives an image for draw mode 0.
  virtual bool validImage();

  // While true, photo elements leave their photo out of their settings and
  // draw the style sample photo in its place. One storage with the card
  // model's imageSide::ignorePhotos.
  static bool ignorePhotos();
  static void ignorePhotos(bool on);

  std::string className() const override { return "pageLayout.imageCoreElement"; }

 protected:
  // {"imageRef", "imageSettings"} as above; always a dictionary.
  CFDictionaryPtr getElementSettings() override;
  bool handlesSetElementSettings() const override { return true; }
  // "imageRef" replaces `image` (the one held before is dropped without a
  // release); "imageSettings" goes to the kind when it handles it, and a
  // value there that is no dictionary raises TypeMismatchException.
  void setElementSettings(const CFDictionaryPtr& settings) override;
  // "image" (ignoring case) reads and writes `image`: nil stores nil, an
  // object that is no image reference raises TypeMismatchException. Other
  // names go to the kind: nil and false when it does not know them.
  framework::Variant getElementValue(const framework::String& name) override;
  bool setElementValue(const framework::String& name, const framework::Variant& value) override;
  // Gives up the element's hold on its image for good (imageRef::Delete)
  // and forgets it, so the destructor releases nothing more. Nothing
  // raises it: deleting the image files that undo or the clipboard may
  // still need is left to the owners of those.
  void deleted() override;

  // The image events, in their declaration order.
  //
  // The kind's own settings, saved under "imageSettings"; nil saves none.
  virtual CFDictionaryPtr getImageSettings() { return nullptr; }
  // Loads them; raised only when handlesSetImageSettings() is true.
  virtual bool handlesSetImageSettings() const { return false; }
  virtual void setImageSettings(const CFDictionaryPtr& settings) { (void)settings; }
  // Named values this class does not know: nil, and false, when the kind
  // does not know them either.
  virtual framework::Variant getImageProperty(const framework::String& name) {
    (void)name;
    return {};
  }
  virtual bool setImageProperty(const framework::String& name, const framework::Variant& value) {
    (void)name;
    (void)value;
    return false;
  }

  // The image reference a named value carries: nil for nil, and
  // TypeMismatchException (naming the operation) for any other object.
  static imageManagement::imageRefPtr imageRefOf(const framework::Variant& value, const char* operation);
  // True while ignorePhotos is on and the element is a photo.
  bool leavesOutPhoto();
};

}  // namespace pageLayout
