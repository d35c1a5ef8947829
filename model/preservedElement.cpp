/*
 * Carries a loaded dictionary through to the next save without interpreting it. Loading stores a
 * private copy and saving hands out another, so later changes by the loader or the saver never
 * reach the kept one.
 */
#include "model/preservedElement.h"

#include "bridge/cf/CoreFoundation.h"
#include "platform/framework/SystemLog.h"

namespace pageLayout {

namespace {

// The copy must accept writes, because serializableObject::settings() stores the identifier in the
// dictionary it gets from getSettings. d is dereferenced and must not be nil.
CFDictionaryPtr deepCopy(const CFDictionaryPtr& d) {
  CFDictionaryPtr copy = CFDictionary::Create(d->CreateMutableClone(), false);
  copy->setMutable(true);
  return copy;
}

}  // namespace

preservedElement::preservedElement(framework::String typeID) : mtypeID(std::move(typeID)) {}

void preservedElement::Draw(const CoreGraphics::contextPtr& context, paintAttributes& attributes) {
  (void)context;
  (void)attributes;
}

int32_t preservedElement::hitPoint(const CoreGraphics::pointPtr& point, bool checkContent) {
  (void)point;
  (void)checkContent;
  return kHitNothing;
}

void preservedElement::adjustElementSize(const CoreGraphics::sizePtr& factor) {
  (void)factor;
  framework::SystemLog::log("pageLayout.preservedElement.adjustElementSize kept " + mtypeID.toUTF8() + " unscaled");
}

CFDictionaryPtr preservedElement::getSettings() {
  // Nothing is kept until setSettings has run; until then the type is all there is to save.
  if (mkept) return deepCopy(mkept);
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, "type") = framework::Variant(mtypeID);
  return d;
}

void preservedElement::setSettings(const CFDictionaryPtr& d) { mkept = deepCopy(d); }

}  // namespace pageLayout
