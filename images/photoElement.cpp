/*
 * Keeps the state of a photo holder and the screen preview made from it. Loading a photo, reading
 * settings, writing named values and quarter turns set the fields; changes of photo, rotation or
 * effect then go through updatePreview and convertImage. A pan runs from mouseDown, which notes
 * the start, through mouseDrag, which derives each offset from that start, to mouseUp, which
 * closes the undo record. Photos let go of move to earlierPhotos with their count, so a UUID can
 * bring them back. The effect processor and the static pictures are shared by all elements.
 */
#include "images/photoElement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "graphics/GeometrySavedForm.h"
#include "imageio/imageSourceFactories.h"
#include "images/frameDataObject.h"
#include "images/imageManagement.h"
#include "images/photoEffectEngine.h"
#include "model/borderSetter.h"
#include "model/undoControl.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"

namespace pageLayout {

CoreGraphics::imagePtr photoElement::missingPhotoImage;
bool photoElement::showDropImage = false;
CoreGraphics::imagePtr photoElement::styleSampleImage;
bool photoElement::debugMask = false;

namespace {

const char* const kSampleName = "Snapfit Style Sample Photo.jpg";

CoreGraphics::pointPtr centred() { return std::make_shared<CoreGraphics::point>(0.5f, 0.5f); }

// Starts as an empty function, which convertImage takes to mean the built-in effects. The
// reference lets setEffectProcessor replace it for every element at once.
photoElement::effectProcessor& processor() {
  static photoElement::effectProcessor current;
  return current;
}

}  // namespace

photoElement::photoElement() : effectIconCache(std::make_shared<framework::Dictionary>()) {
  border = std::make_shared<borderSetter>();
}

photoElement::~photoElement() {
  // Each entry still holds the count it had as the current photo. setPhoto takes a returning photo
  // off this list, so it is not released here as well.
  for (const imageManagement::imageRefPtr& earlier : earlierPhotos) earlier->release(false);
}

serializableObjectPtr photoElement::self() { return std::static_pointer_cast<serializableObject>(shared_from_this()); }

std::shared_ptr<undoControl> photoElement::needUndoEngine(const char* operation) {
  std::shared_ptr<undoControl> engine = undoEngine();
  if (!engine)
    throw framework::NilObjectException(std::string("pageLayout.photoElement.") + operation + " no undo engine");
  return engine;
}

const CoreGraphics::pointPtr& photoElement::placedOffset() {
  if (!offset) offset = centred();
  return offset;
}

// The photo ------------------------------------------------------------

void photoElement::setEffectProcessor(effectProcessor replacement) { processor() = std::move(replacement); }

void photoElement::updateEditable() { handleContentMouseEvents = validImage(); }

// Nothing is released here: the count passes to earlierPhotos and the destructor settles it.
// Without a photo the list stays as it is, so it gets no nil entry.
void photoElement::letGoOfPhoto() {
  if (!image) return;
  image->flushEverything();
  earlierPhotos.push_back(image);
  image = nullptr;
}

void photoElement::setPhoto(const imageManagement::imageRefPtr& ref) {
  // Setting the same photo again skips this, so it keeps its one count and only its placement and
  // preview start afresh. The search below must come after this step, because push_back may
  // invalidate iterators into the vector.
  if (ref != image) letGoOfPhoto();
  // A photo taken back from the earlier ones carries its count with it.
  const auto earlier = std::find(earlierPhotos.begin(), earlierPhotos.end(), ref);
  if (ref && earlier != earlierPhotos.end()) earlierPhotos.erase(earlier);
  image = ref;
  offset = centred();
  imageFat = std::make_shared<CoreGraphics::size>(0.0f, 0.0f);
  userScale = 1.0f;
  photoRotation = 0;
  updateEditable();
  updatePreview();
  effectIconCache = std::make_shared<framework::Dictionary>();
}

void photoElement::updatePreview() {
  const CoreGraphics::imagePtr screen = image ? image->getImage(drawMode::editing) : nullptr;
  myPreview = screen ? convertImage(screen) : nullptr;
}

void photoElement::flushPreview() {
  myPreview = nullptr;
  effectIconCache = nullptr;
}

// The effect works on the picture already turned. A photoRotation of 3 turns by 270 degrees, while
// 4 or -1 turns nothing; an effect of 0 or below is skipped. Standard exceptions are logged and
// become nil, so a failing effect does not end the drawing that asked for it.
CoreGraphics::imagePtr photoElement::convertImage(const CoreGraphics::imagePtr& picture) {
  if (!picture) return nullptr;
  try {
    CoreGraphics::imagePtr result = picture;
    if (photoRotation >= 1 && photoRotation <= 3) result = result->rotate(90 * photoRotation);
    if (result && photoEffect > 0)
      result = processor() ? processor()(result, photoEffect, true)
                           : photoEffectEngine::processImage(result, photoEffect, true);
    return result;
  } catch (const std::exception& failure) {
    framework::SystemLog::log(std::string("pageLayout.photoElement.convertImage ") + failure.what());
    return nullptr;
  }
}

// Rotation ---------------------------------------------------------------

void photoElement::recordRotation(const char* caption) {
  // Runs before the field changes, so the record gets the old rotation and a missing engine leaves
  // the photo untouched.
  needUndoEngine(caption)->storeValue(self(), "photoRotation", caption, true);
}

void photoElement::rotateLeft() {
  recordRotation("Rotate Photo Left");
  photoRotation = photoRotation == 3 ? 0 : photoRotation + 1;
  updatePreview();
}

void photoElement::rotateRight() {
  recordRotation("Rotate Photo Right");
  // From 0 the difference is -1, which wraps to 3. A right turn thus reverses a left one: 3 goes
  // left to 0 and right back to 3.
  photoRotation = photoRotation - 1 < 0 ? 3 : photoRotation - 1;
  updatePreview();
}

// The sample photo -------------------------------------------------------

CoreGraphics::imagePtr photoElement::resourceImage(const char* name) {
  const framework::FolderItemPtr resources = Mervane2015::resourcesFolder();
  if (!resources) return nullptr;
  const CoreGraphics::imageSourcePtr source = CoreGraphics::createImageSourceWithFile(resources->child(name));
  return source ? source->Image(0) : nullptr;
}

CoreGraphics::imagePtr photoElement::loadStyleSampleImage() { return resourceImage(kSampleName); }

void photoElement::releaseStyleSampleImage() { styleSampleImage = nullptr; }

// Panning ----------------------------------------------------------------

void photoElement::mouseDown(const CoreGraphics::pointPtr& point, double scale) {
  (void)scale;
  const CoreGraphics::pointPtr& at = placedOffset();
  const float fatWidth = imageFat ? imageFat->width : 0;
  const float fatHeight = imageFat ? imageFat->height : 0;
  // The rectangle holds two separate pairs: the press point in x and y, and the fat times the
  // offset in width and height. With a fat of 200 by 80 and an offset of (0.5, 0.5), the second
  // pair is 100 and 40.
  dragInfo = CoreGraphics::makeRect(point->X, point->Y, fatWidth * at->X, fatHeight * at->Y);
  needUndoEngine("mouseDown")->storeValue(self(), "offSet", "Move Photo within Frame", false);
}

bool photoElement::mouseDrag(const CoreGraphics::pointPtr& point, double scale) {
  (void)scale;
  const CoreGraphics::pointPtr& at = placedOffset();
  const float dx = point->X - dragInfo.x;
  const float dy = -(point->Y - dragInfo.y);
  // Works from the press, not from the previous event, so rounding does not add up. With a fat of
  // 200 by 80 and starts of 100 and 40, moving 50 right gives (100 - 50) / 200 = 0.25; moving 20
  // down makes dy -20 and gives (40 + 20) / 80 = 0.75. The clamp stops the pan at the photo's
  // edges.
  const auto panned = [](float start, float moved, float fat, float current) {
    const double quotient = (double(start) - double(moved)) / double(fat);
    if (std::isnan(quotient)) return current;  // 0 / 0: the axis keeps its offset
    return float(std::min(std::max(quotient, 0.0), 1.0));
  };
  const float nx = panned(dragInfo.width, dx, imageFat ? imageFat->width : 0, at->X);
  const float ny = panned(dragInfo.height, dy, imageFat ? imageFat->height : 0, at->Y);
  // The reference is the offset field itself, so this comparison has to come before the assignment
  // below.
  if (nx == at->X && ny == at->Y) return false;
  offset = std::make_shared<CoreGraphics::point>(nx, ny);
  return true;
}

void photoElement::mouseUp(const CoreGraphics::pointPtr& point, double scale) {
  (void)point;
  (void)scale;
  needUndoEngine("mouseUp")->compareValue();
}

// Settings ---------------------------------------------------------------

void photoElement::setElementSettings(const CFDictionaryPtr& settings) {
  imageCoreElement::setElementSettings(settings);
  if (image && !offset) offset = centred();
}

CFDictionaryPtr photoElement::getImageSettings() {
  auto settings = std::make_shared<CFDictionary>();
  if (frame) CoreFoundation::Value(settings, "frame") = framework::Variant(frame->UUID);
  CoreFoundation::Value(settings, "bevel") = framework::Variant(bevel);
  if (offset) CoreFoundation::Value(settings, "offSet") = framework::Variant(CoreGraphics::asCFArray(offset));
  CoreFoundation::Value(settings, "userScale") = framework::Variant(userScale);
  CoreFoundation::Value(settings, "stretchFrameToFit") = framework::Variant(stretchFrameToFit);
  CoreFoundation::Value(settings, "photoRotation") = framework::Variant(photoRotation);
  CoreFoundation::Value(settings, "photoEffect") = framework::Variant(photoEffect);
  return settings;
}

// The current value of a field is passed as the default for its key, so a partial dictionary
// changes just what it names. The preview is built once at the end, when rotation and effect are
// both in place.
void photoElement::setImageSettings(const CFDictionaryPtr& settings) {
  const auto note = [this](const std::string& what) {
    framework::SystemLog::log("pageLayout.photoElement.setImageSettings element " + std::to_string(objectID) + " " +
                              what);
  };
  if (settings->HasKey("frame")) {
    const framework::Variant stored = CoreFoundation::Value(settings, "frame", framework::Variant());
    if (stored.type() == framework::TypeString) {
      frame = imageManagement::getImageByUUID(stored.stringValue());
    } else {
      frame = nullptr;
      note("ignored a \"frame\" that is no text");
    }
  }
  bevel = CoreFoundation::Value(settings, "bevel", framework::Variant(bevel)).int32Value();
  if (settings->HasKey("offSet")) {
    try {
      const auto stored = CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(settings, "offSet", nullptr));
      // Throwing here sends a missing or short array to the same handler as a failed conversion.
      // The assignment comes last in the block, so the old offset survives a bad one.
      if (!stored || stored->Count() < 2) throw framework::OutOfBoundsException("fewer than two numbers");
      offset = CoreGraphics::pointFromCFArray(stored);
    } catch (const framework::RuntimeException& failure) {
      note(std::string("ignored a malformed \"offSet\": ") + failure.what());
    }
  }
  userScale = CoreFoundation::Value(settings, "userScale", framework::Variant(userScale)).singleValue();
  stretchFrameToFit =
      CoreFoundation::Value(settings, "stretchFrameToFit", framework::Variant(stretchFrameToFit)).booleanValue();
  photoRotation = CoreFoundation::Value(settings, "photoRotation", framework::Variant(photoRotation)).int32Value();
  photoEffect = CoreFoundation::Value(settings, "photoEffect", framework::Variant(photoEffect)).int32Value();
  if (image && !offset) offset = centred();
  updateEditable();
  updatePreview();
}

// Named values -----------------------------------------------------------

framework::Variant photoElement::photoValue() {
  if (!image || !image->file) return {};
  auto value = std::make_shared<CFDictionary>();
  CoreFoundation::Value(value, "offset") = framework::Variant(CoreGraphics::asCFArray(placedOffset()));
  CoreFoundation::Value(value, "userScale") = framework::Variant(userScale);
  CoreFoundation::Value(value, "photoRotation") = framework::Variant(photoRotation);
  CoreFoundation::Value(value, "imageRef") = framework::Variant(image->UUID);
  return framework::Variant(framework::ObjectPtr(value));
}

// The order matters: setPhoto resets offset, zoom and rotation, so the stored placement is applied
// after it. When the photo changes, a missing "userScale" therefore gives 1 and a missing
// "photoRotation" 0; when it stays, both keep their values. A UUID that finds nothing keeps the
// current photo but still applies the placement.
void photoElement::setPhotoValue(const framework::Variant& value) {
  const auto placement = CoreFoundation::wrapperCast<CFDictionary>(value);
  if (!placement) {
    letGoOfPhoto();
    userScale = 1.0f;
    updatePreview();
    return;
  }
  if (placement->HasKey("imageRef")) {
    const framework::String uuid = CoreFoundation::Value(placement, "imageRef", framework::String()).stringValue();
    if (!image || !(image->UUID == uuid)) {
      if (imageManagement::imageRefPtr found = imageManagement::getImageByUUID(uuid)) {
        // setPhoto does not retain, so a photo from the registry needs a count of its own. One in
        // earlierPhotos already has it, and a second would be one too many.
        if (std::find(earlierPhotos.begin(), earlierPhotos.end(), found) == earlierPhotos.end()) found->retain();
        setPhoto(found);
      }
    }
  }
  if (placement->HasKey("offset")) {
    const auto stored = CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(placement, "offset", nullptr));
    offset = CoreGraphics::pointFromCFArray(stored);
  }
  userScale = CoreFoundation::Value(placement, "userScale", framework::Variant(userScale)).singleValue();
  photoRotation = CoreFoundation::Value(placement, "photoRotation", framework::Variant(photoRotation)).int32Value();
  updatePreview();
}

// The offset goes out as a clone, so a caller that changes its point does not move the photo. An
// unset value and an unknown name both answer null.
framework::Variant photoElement::getImageProperty(const framework::String& name) {
  if (name == "offset")
    return offset ? framework::Variant(framework::ObjectPtr(offset->clone())) : framework::Variant();
  if (name == "photoRotation") return framework::Variant(photoRotation);
  if (name == "frame") return frame ? framework::Variant(framework::ObjectPtr(frame)) : framework::Variant();
  if (name == "userScale") return framework::Variant(userScale);
  if (name == "stretchFrameToFit") return framework::Variant(stretchFrameToFit);
  if (name == "bevel") return framework::Variant(bevel);
  if (name == "photoEffect") return framework::Variant(photoEffect);
  if (name == "photo") return photoValue();
  return {};
}

// False tells the caller that the name is none of these. Rotation, effect and photo rebuild the
// preview because it contains them; the other values are applied when Paint runs.
bool photoElement::setImageProperty(const framework::String& name, const framework::Variant& value) {
  if (name == "offset") {
    const auto point = value.objectAs<CoreGraphics::point>();
    if (!point) {
      if (value.isNull()) throw framework::NilObjectException("pageLayout.photoElement.setValue offset is nil");
      throw framework::TypeMismatchException("pageLayout.photoElement.setValue offset expects a point");
    }
    offset = point->clone();
  } else if (name == "photoRotation") {
    photoRotation = value.int32Value();
    updatePreview();
  } else if (name == "frame") {
    frame = imageRefOf(value, "pageLayout.photoElement.setValue frame");
  } else if (name == "userScale") {
    userScale = value.singleValue();
  } else if (name == "stretchFrameToFit") {
    stretchFrameToFit = value.booleanValue();
  } else if (name == "bevel") {
    bevel = value.int32Value();
  } else if (name == "photoEffect") {
    photoEffect = value.int32Value();
    updatePreview();
  } else if (name == "photo") {
    setPhotoValue(value);
  } else {
    return false;
  }
  return true;
}

}  // namespace pageLayout
