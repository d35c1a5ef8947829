/*
 * Converts a record to a dictionary and back, storing a type name beside values of certain object
 * classes so that loading can choose the matching reader. Saving decides by the object's class,
 * loading by the stored name alone. The object reference is saved as a number, which the undo
 * engine resolves after loading.
 */
#include "model/undoItem.h"

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "bridge/cocoa/NSColor.h"
#include "graphics/CGColor.h"
#include "graphics/Geometry.h"
#include "graphics/GeometrySavedForm.h"
#include "model/CGColorValue.h"
#include "model/imageSide.h"

namespace {

const char* const kValueTypeKey = "valueType";
const char* const kValueKey = "value";

const char* const kPointType = "CGPoint";
const char* const kImageRefType = "imageManagement.imageRef";
const char* const kArrayType = "CFArray";
const char* const kDictionaryType = "CFDictionary";
const char* const kColorType = "NSColor";

void storeText(const CFDictionaryPtr& d, const char* key, const framework::String& text) {
  CoreFoundation::Value(d, key) = framework::Variant(text);
}

void storeTypedValue(const CFDictionaryPtr& d, const char* type, const framework::Variant& value) {
  storeText(d, kValueTypeKey, type);
  CoreFoundation::Value(d, kValueKey) = value;
}

// Writes "valueType" and "value" for a value that is not nil.
void storeValue(const CFDictionaryPtr& d, const framework::Variant& value) {
  // When Value holds no object, every cast below fails and the value reaches the last branch,
  // stored without a type name.
  const framework::ObjectPtr object = value.objectValue();
  if (auto p = std::dynamic_pointer_cast<CoreGraphics::point>(object)) {
    // A point is stored as an array, so only the type name tells it from an ordinary array on
    // loading.
    storeTypedValue(d, kPointType, framework::Variant(CoreGraphics::asCFArray(p)));
  } else if (object && pageLayout::imageSide::isImageRef(object)) {
    // Only the identifier is saved; loading depends on the image library still having the image.
    storeTypedValue(d, kImageRefType, framework::Variant(pageLayout::imageSide::UUID(object)));
  } else if (auto array = std::dynamic_pointer_cast<CFArray>(object)) {
    storeTypedValue(d, kArrayType, value);
  } else if (auto dictionary = std::dynamic_pointer_cast<CFDictionary>(object)) {
    storeTypedValue(d, kDictionaryType, value);
  } else if (auto cocoaColor = std::dynamic_pointer_cast<NSColor>(object)) {
    storeTypedValue(d, kColorType, framework::Variant(cocoaColor->stringValue(NSColor::kNSColorString)));
  } else if (auto color = std::dynamic_pointer_cast<CGColor>(object)) {
    // CGColorValue writes the colour under the key itself, so only the type name is stored here.
    storeText(d, kValueTypeKey, kColorType);
    pageLayout::CGColorValue(d, kValueKey, color);
  } else {
    CoreFoundation::Value(d, kValueKey) = value;
  }
}

framework::String textOf(const CFDictionaryPtr& d, const char* key, const framework::String& current) {
  return CoreFoundation::Value(d, key, framework::Variant(current)).stringValue();
}

// Value read as "valueType" names it; an unknown type keeps the current one.
framework::Variant typedValue(const CFDictionaryPtr& d, const framework::String& type,
                              const framework::Variant& current) {
  if (type == kPointType) {
    auto array = CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(d, kValueKey, nullptr));
    return framework::Variant(CoreGraphics::pointFromCFArray(array));
  }
  if (type == kImageRefType) {
    const framework::String uuid = CoreFoundation::Value(d, kValueKey, framework::String()).stringValue();
    return framework::Variant(pageLayout::imageSide::getImageByUUID(uuid));
  }
  // A missing value falls back to the current one, unlike the point and image cases, which do not
  // use it.
  if (type == kArrayType || type == kDictionaryType) return CoreFoundation::CFValue(d, kValueKey, current);
  if (type == kColorType) return framework::Variant(pageLayout::CGColorValue(d, kValueKey));
  return current;
}

}  // namespace

CFDictionaryPtr undoItem::settings() const {
  auto d = std::make_shared<CFDictionary>();
  storeText(d, "action", action);
  storeText(d, "caption", caption);
  storeText(d, "ID", ID);
  storeText(d, "propertyName", propertyName);
  // A nil Value writes neither key, so loading into a new record leaves it nil.
  if (!Value.isNull()) storeValue(d, Value);
  // Saves the number held at this moment; undoControl::stack therefore settles clashes before
  // calling this.
  if (objectRef) CoreFoundation::Value(d, "objectRef") = framework::Variant(objectRef->objectID);
  return d;
}

void undoItem::settings(const CFDictionaryPtr& d) {
  action = textOf(d, "action", action);
  caption = textOf(d, "caption", caption);
  ID = textOf(d, "ID", ID);
  propertyName = textOf(d, "propertyName", propertyName);
  // The key's presence decides: an unrecognised type name keeps Value and does not fall back to
  // the untyped reading below.
  if (d->HasKey(kValueTypeKey)) {
    const framework::String type = CoreFoundation::Value(d, kValueTypeKey, framework::String("none")).stringValue();
    Value = typedValue(d, type, Value);
  } else {
    Value = CoreFoundation::Value(d, kValueKey, Value);
  }
}
