/*
 * Wraps the subclass events in fixed public calls and looks after the identifier around them. On
 * saving, the event builds the dictionary and the identifier is written last; on loading, the
 * identifier is set first, so setSettings already sees it.
 */
#include "model/serializableObject.h"

#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CoreFoundation.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Random.h"

namespace {

const char* const kObjectIDKey = "_objectID";

int32_t drawIdentifier() {
  // Truncation keeps the result below kIdentifierCount: a random number of 0.5 gives 8290687.5,
  // hence 8290687.
  return framework::truncateToInt32(framework::randomNumber() * double(serializableObject::kIdentifierCount));
}

}  // namespace

serializableObject::serializableObject() { recreateID(); }

void serializableObject::setDefaults() { setDefaultProperties(); }

framework::Variant serializableObject::Clone() { return makeClone(); }

framework::Variant serializableObject::valueGet(const framework::String& name) { return getValue(name); }

void serializableObject::valueSet(const framework::String& name, const framework::Variant& value) {
  setValue(name, value);
}

void serializableObject::recreateID() { objectID = drawIdentifier(); }

void serializableObject::recreateID(const std::function<bool(int32_t)>& isTaken) {
  for (int32_t draws = 0; draws < kMaximumDraws; ++draws) {
    const int32_t candidate = drawIdentifier();
    // An empty isTaken accepts the first draw. objectID is assigned only once a candidate is
    // accepted.
    if (!isTaken || !isTaken(candidate)) {
      objectID = candidate;
      return;
    }
  }
  throw framework::RuntimeException("serializableObject.recreateID: no free identifier found");
}

CFDictionaryPtr serializableObject::settings() {
  CFDictionaryPtr d = getSettings();
  if (d) CoreFoundation::Value(d, kObjectIDKey) = framework::Variant(objectID);
  return d;
}

void serializableObject::settings(const CFDictionaryPtr& d) {
  if (!d) {
    setDefaults();
    return;
  }
  static const CFString objectIDKey{framework::String(kObjectIDKey)};
  // An integer, the usual case, is read without a variant.
  const corefoundation::CFTypeRef stored = d->GetValue(objectIDKey);
  // Without a stored identifier both steps are skipped and objectID stays. A value that can't be
  // read directly as a 32-bit integer goes through the variant conversion instead.
  if (stored && !CFNumber::Int32ValueOf(stored, objectID))
    objectID = CoreFoundation::Value(d, objectIDKey, framework::Variant(objectID)).int32Value();
  setSettings(d);
}
