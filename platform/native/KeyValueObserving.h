#pragma once
// Key-value observing, as far as accessor-based change notification goes:
// an observer registered for a key path of an object is told after every
// "set<Key>:" message that the object has answered through the registry
// (the key path being the key with its first letter in lower case). A
// value written into the object's storage directly, without the message,
// notifies nobody. Observers and observed objects are not retained: an
// observer removes itself before either of them goes.
//
// The observer gets "observeValueForKeyPath:ofObject:change:context:" with
// the key path, the object, a change dictionary ("kind" 1, and "new", the
// value read through the key's getter, when the options asked for it with
// bit 1) and the context pointer it registered with.
//
// Messages on every object: -addObserver:forKeyPath:options:context:,
// -removeObserver:forKeyPath:, -removeObserver:forKeyPath:context:.
#include <cstdint>
#include <string>

#include "platform/runtime/Registry.h"

namespace native {

inline constexpr int32_t kNSKeyValueObservingOptionNew = 1;

void addObserver(Object* observed, Object* observer, const std::string& keyPath, int32_t options, void* context);
// Removes the observer's registrations for the key path (with the context
// only those of that context); raises NSRangeException when it has none.
void removeObserver(Object* observed, Object* observer, const std::string& keyPath);
void removeObserver(Object* observed, Object* observer, const std::string& keyPath, void* context);
// How many registrations observe the object.
size_t observationCount(const Object* observed);

// Adds the three messages to the root class.
void registerKeyValueObserving();

}  // namespace native
