/*
 * Wraps one native filter object and turns each call into a message sent to it. A filter is made
 * by name in filterWithName, the setters all end in setValue, which sends setValue:forKey:, and
 * outputImage wraps whatever image comes back in a CIImageMBS. The holder keeps one reference to
 * the filter from construction to destruction.
 */
#include "platform/coreimage/CIFilterMBS.h"

#include "platform/coreimage/CIVector.h"
#include "platform/coreimage/CoreImageClasses.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Object.h"

namespace coreimage {

CIFilterMBS::CIFilterMBS(native::Object* filter) : filter_(filter ? filter->retain() : nullptr) {}

CIFilterMBS::~CIFilterMBS() {
  if (filter_) filter_->release();
}

CIFilterMBSPtr CIFilterMBS::filterWithName(const std::string& name) {
  // Registration comes first because the next line looks CIFilter up by name.
  registerCoreImageClasses();
  native::Value made = native::guardedSendToClass("CIFilter", "filterWithName:", {native::makeString(name)});
  return made.object() ? std::make_shared<CIFilterMBS>(made.object()) : nullptr;
}

void CIFilterMBS::setDefaults() { native::guardedSend(native::Value(filter_), "setDefaults"); }

void CIFilterMBS::setValue(const std::string& key, const native::Value& value) {
  native::guardedSend(native::Value(filter_), "setValue:forKey:", {value, native::makeString(key)});
}

void CIFilterMBS::setImage(const std::string& key, const CIImageMBSPtr& image) {
  // A nil holder is sent as an empty Value rather than skipped, so the key's earlier image does
  // not linger.
  setValue(key, image ? native::Value(image->Handle()) : native::Value());
}

void CIFilterMBS::setNumber(const std::string& key, double value) { setValue(key, native::Value(value)); }

void CIFilterMBS::setVector(const std::string& key, const std::vector<float>& values) {
  const native::Owned<CIVector> vector(new CIVector(values));
  setValue(key, native::Value(vector.get()));
}

void CIFilterMBS::setColor(const std::string& key, const CIColorMBSPtr& color) {
  setValue(key, color ? native::Value(color->Handle()) : native::Value());
}

void CIFilterMBS::setColor(const std::string& key, float red, float green, float blue, float alpha) {
  // The temporary colour lives until the whole call ends, so its Handle stays valid during the
  // send.
  setColor(key, std::make_shared<CIColorMBS>(red, green, blue, alpha));
}

CIImageMBSPtr CIFilterMBS::outputImage() {
  native::Value made = native::guardedSend(native::Value(filter_), "outputImage");
  return made.object() ? std::make_shared<CIImageMBS>(made.object()) : nullptr;
}

}  // namespace coreimage
