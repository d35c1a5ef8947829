/*
 * Turns an element's settings dictionary into archive bytes and back. encode archives the
 * dictionary as it is; decode tests the size, the archive, the root's class and then the settings,
 * and the first test that fails sets the reason and answers null. The small helpers judge single
 * values, and refusal joins them into one text that is empty on success.
 */
#include "app/elementClipboard.h"

#include <cmath>
#include <exception>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "bridge/cocoa/Mervane2015VelaValue.h"
#include "graphics/GeometrySavedForm.h"
#include "model/elementFactory.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/runtime/Registry.h"

namespace mainWindow::elementClipboard {

namespace {

// NaN and the infinities count as numbers too, hence the second test.
bool finiteNumber(const framework::Variant& value) { return value.isNumeric() && std::isfinite(value.doubleValue()); }

// A missing key gives the empty default, which is no array and so fails. The catch leaves a corner
// with unusable items to refusal, which names the corner, instead of decode's reason for a damaged
// archive.
bool finitePoint(const CFDictionaryPtr& settings, const char* key) {
  const auto array = CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(settings, key, framework::Variant()));
  if (!array || array->Count() != 2) return false;
  try {
    const CoreGraphics::pointPtr point = CoreGraphics::pointFromCFArray(array);
    return point && std::isfinite(point->X) && std::isfinite(point->Y);
  } catch (const std::exception&) {
    return false;
  }
}

bool namesElementKind(const framework::Variant& type) {
  // The factory is asked for an element, and that the answer is not null is all that counts.
  return type.isText() && pageLayout::createElementWithTypeID(type.stringValue()) != nullptr;
}

// Why the settings cannot make an element; "" when they can.
std::string refusal(const CFDictionaryPtr& settings) {
  if (!namesElementKind(CoreFoundation::Value(settings, "type", framework::Variant())))
    return "\"type\" names no element";
  for (const char* corner : {"topLeft", "bottomRight"})
    if (!finitePoint(settings, corner)) return std::string("\"") + corner + "\" is not two finite numbers";
  // The rotation is optional: an absent key passes, a present one must be finite.
  if (settings->HasKey("rotation") && !finiteNumber(CoreFoundation::Value(settings, "rotation", framework::Variant())))
    return "\"rotation\" is not finite";
  return "";
}

}  // namespace

std::string encode(const CFDictionaryPtr& settings) {
  native::Object* archive = Mervane2015::NSArchiveDataWithRootObject(settings->Handle());
  const auto block = Mervane2015::VelaValue(archive).objectAs<framework::MemoryBlock>();
  // The length is passed along, so zero bytes inside the archive do not cut the string short.
  return block ? std::string(reinterpret_cast<const char*>(block->data()), block->size()) : std::string();
}

CFDictionaryPtr decode(const std::string& bytes, std::string& reason) {
  // Tested before anything is unarchived; exactly 8,388,608 bytes still pass.
  if (bytes.size() > kMaxBytes) {
    reason = "more than " + std::to_string(kMaxBytes) + " bytes";
    return nullptr;
  }
  try {
    native::Object* data = Mervane2015::NSDataRef(std::make_shared<framework::MemoryBlock>(bytes.data(), bytes.size()));
    native::Object* root = Mervane2015::NSUnarchiveObjectWithData(data);
    if (!root) {
      reason = "the archive holds nothing that can be read";
      return nullptr;
    }
    if (!native::isKindOfClassNamed(root, "NSDictionary")) {
      reason = "the archive holds no dictionary";
      return nullptr;
    }
    CFDictionaryPtr settings = CFDictionary::Create(root, true);
    // Success also clears the reason, whatever text the caller had in it.
    reason = refusal(settings);
    return reason.empty() ? settings : nullptr;
  } catch (const std::exception& e) {
    reason = std::string("the archive is damaged: ") + e.what();
    return nullptr;
  }
}

}  // namespace mainWindow::elementClipboard
