#include "platform/native/KeyValueObserving.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/native/Foundation.h"
#include "platform/native/KeyValueCoding.h"
#include "platform/runtime/SendObserver.h"

namespace native {

using namespace corefoundation;

namespace {

struct Observation {
  Object* observer;
  std::string keyPath;
  int32_t options;
  void* context;
};

std::map<const Object*, std::vector<Observation>>& observations() {
  static auto* map = new std::map<const Object*, std::vector<Observation>>;
  return *map;
}

// The key a setter selector sets: "setUpdatePreview:" → "updatePreview";
// "" for any other selector.
std::string keyOfSetter(const std::string& selector) {
  if (selector.size() < 5 || selector.compare(0, 3, "set") != 0 || selector.back() != ':') return "";
  if (std::count(selector.begin(), selector.end(), ':') != 1) return "";
  std::string key = selector.substr(3, selector.size() - 4);
  key[0] = char(std::tolower(static_cast<unsigned char>(key[0])));
  return key;
}

Object* changeDictionary(Object* observed, const std::string& key, int32_t options) {
  CFMutableDictionaryRef change =
      CFDictionaryCreateMutable(nullptr, 2, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  int32_t kind = 1;  // a setting
  CFNumberRef kindNumber = CFNumberCreate(nullptr, kCFNumberSInt32Type, &kind);
  CFDictionarySetValue(change, CFStringMakeConstant("kind"), kindNumber);
  kindNumber->release();
  if (options & kNSKeyValueObservingOptionNew) {
    if (Object* value = valueForKeyByAccessor(Value(observed), key).object())
      CFDictionarySetValue(change, CFStringMakeConstant("new"), value);
  }
  return autorelease(change);
}

void notifyAfterSend(Object* receiver, SEL selector) {
  auto found = observations().find(receiver);
  if (found == observations().end()) return;
  const std::string key = keyOfSetter(selectorName(selector));
  if (key.empty()) return;
  // A copy: an observer may remove itself while it is told.
  const std::vector<Observation> told = found->second;
  SEL observe = selectorNamed("observeValueForKeyPath:ofObject:change:context:");
  for (const Observation& o : told) {
    if (o.keyPath != key) continue;
    sendMessage(o.observer, observe,
                {makeString(key), receiver, changeDictionary(receiver, key, o.options), Value::pointer(o.context)});
  }
}

void removeMatching(Object* observed, Object* observer, const std::string& keyPath, bool anyContext, void* context) {
  auto found = observations().find(observed);
  bool removed = false;
  if (found != observations().end()) {
    auto& list = found->second;
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Observation& o) {
                                return o.observer == observer && o.keyPath == keyPath &&
                                       (anyContext || o.context == context);
                              }),
               list.end());
    removed = list.size() != before;
    if (list.empty()) observations().erase(found);
  }
  if (!removed)
    raiseNativeException(kNSRangeException, "Cannot remove an observer for the key path \"" + keyPath +
                                                "\" because it is not registered as an observer.");
  if (observations().empty()) setSendObserver(nullptr);
}

}  // namespace

void addObserver(Object* observed, Object* observer, const std::string& keyPath, int32_t options, void* context) {
  if (!observed || !observer || keyPath.empty()) return;
  observations()[observed].push_back(Observation{observer, keyPath, options, context});
  setSendObserver(&notifyAfterSend);
}

void removeObserver(Object* observed, Object* observer, const std::string& keyPath) {
  removeMatching(observed, observer, keyPath, true, nullptr);
}

void removeObserver(Object* observed, Object* observer, const std::string& keyPath, void* context) {
  removeMatching(observed, observer, keyPath, false, context);
}

size_t observationCount(const Object* observed) {
  auto found = observations().find(observed);
  return found == observations().end() ? 0 : found->second.size();
}

void registerKeyValueObserving() {
  ClassRecord* root = classNamed("NSObject");
  addInstanceMethodImplementation(
      root, "addObserver:forKeyPath:options:context:", "v@:@@Q^v",
      [](const Value& self, SEL cmd, const Arguments& args) -> Value {
        Object* observer = args.size() > 0 ? args[0].object() : nullptr;
        const std::string keyPath = stringArgument(args.size() > 1 ? args[1] : Value(), cmd);
        addObserver(self.object(), observer, keyPath, args.size() > 2 ? args[2].int32Value() : 0,
                    args.size() > 3 ? args[3].pointerValue() : nullptr);
        return Value();
      });
  addInstanceMethodImplementation(root, "removeObserver:forKeyPath:", "v@:@@",
                                  [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                                    removeObserver(self.object(), args.size() > 0 ? args[0].object() : nullptr,
                                                   stringArgument(args.size() > 1 ? args[1] : Value(), cmd));
                                    return Value();
                                  });
  addInstanceMethodImplementation(root, "removeObserver:forKeyPath:context:", "v@:@@^v",
                                  [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                                    removeObserver(self.object(), args.size() > 0 ? args[0].object() : nullptr,
                                                   stringArgument(args.size() > 1 ? args[1] : Value(), cmd),
                                                   args.size() > 2 ? args[2].pointerValue() : nullptr);
                                    return Value();
                                  });
}

}  // namespace native
