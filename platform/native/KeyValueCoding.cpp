#include "platform/native/KeyValueCoding.h"

#include <cctype>
#include <cstdio>

#include "platform/native/Foundation.h"
#include "platform/runtime/TypeEncoding.h"

namespace native {

namespace {

std::string capitalised(const std::string& key) {
  std::string s = key;
  if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

Implementation methodFor(const Value& self, SEL selector, std::string* types) {
  if (ClassRecord* cls = self.classValue()) return classMethodFor(cls, selector, types);
  if (Object* object = self.object()) return instanceMethodFor(object->classRecord(), selector, types);
  return {};
}

std::string receiverText(const Value& self) {
  char address[32];
  std::snprintf(address, sizeof address, "%p", self.pointerValue());
  std::string name = self.classValue() ? self.classValue()->name : self.object()->className();
  return "[<" + name + " " + address + ">";
}

char resultKind(const std::string& types) {
  std::vector<char> kinds = typeKinds(types);
  return kinds.empty() ? '@' : kinds[0];
}

char firstArgumentKind(const std::string& types) {
  std::vector<char> kinds = typeKinds(types);
  return kinds.size() > 3 ? kinds[3] : '@';
}

}  // namespace

Value valueForKeyByAccessor(const Value& self, const std::string& key) {
  for (const std::string& name : {key, "is" + capitalised(key)}) {
    SEL getter = selectorNamed(name);
    std::string types;
    if (key.empty() || !methodFor(self, getter, &types)) continue;
    Value result = sendMessage(self, getter);
    char kind = resultKind(types);
    return isNumericKind(kind) || kind == '{' ? boxed(result) : result;
  }
  raiseNativeException(kNSUnknownKeyException, receiverText(self) +
                                                   " valueForUndefinedKey:]: this class is not key value "
                                                   "coding-compliant for the key " +
                                                   key + ".");
}

void setValueForKeyByAccessor(const Value& self, const Value& value, const std::string& key) {
  SEL setter = selectorNamed("set" + capitalised(key) + ":");
  std::string types;
  if (key.empty() || !methodFor(self, setter, &types))
    raiseNativeException(kNSUnknownKeyException, receiverText(self) +
                                                     " setValue:forUndefinedKey:]: this class is not key value "
                                                     "coding-compliant for the key " +
                                                     key + ".");
  char kind = firstArgumentKind(types);
  if (isNumericKind(kind) || kind == '{') {
    if (value.isNil())
      raiseNativeException(kNSInvalidArgumentException, receiverText(self) +
                                                            " setNilValueForKey]: could not set nil as the value "
                                                            "for the key " +
                                                            key + ".");
    sendMessage(self, setter, {unboxed(value)});
    return;
  }
  sendMessage(self, setter, {value});
}

}  // namespace native
