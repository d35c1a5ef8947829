#include "platform/corefoundation/CFArray.h"

#include <cstring>

#include "platform/corefoundation/CallBacks.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

const CFArrayCallBacks kCFTypeArrayCallBacks = {0, &callbacks::retain, &callbacks::release, &callbacks::copyDescription,
                                                &callbacks::equal};

namespace {

bool standardCallBacks(const CFArrayCallBacks* callBacks) {
  if (!callBacks) return false;
  if (callBacks == &kCFTypeArrayCallBacks) return true;
  return callBacks->retain == kCFTypeArrayCallBacks.retain && callBacks->release == kCFTypeArrayCallBacks.release &&
         callBacks->equal == kCFTypeArrayCallBacks.equal;
}

ArrayObject& checked(CFArrayRef array, const char* function) {
  if (!array) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL array");
  return *array;
}

std::string selectorText(const ArrayObject& array, const char* selector) {
  return std::string("*** -[") + array.className() + " " + selector + "]: ";
}

void checkValue(const ArrayObject& array, CFTypeRef value, const char* selector) {
  if (!value) raiseNativeException(kNSInvalidArgumentException, selectorText(array, selector) + "object cannot be nil");
}

void checkIndex(const ArrayObject& array, CFIndex index, CFIndex limit, const char* selector) {
  if (index < 0 || index > limit) {
    std::string bounds = limit < 0 ? "for empty array" : "beyond bounds [0 .. " + std::to_string(limit) + "]";
    raiseNativeException(kNSRangeException,
                         selectorText(array, selector) + "index " + std::to_string(index) + " " + bounds);
  }
}

void checkRange(const ArrayObject& array, CFRange range, const char* selector) {
  if (range.location < 0 || range.length < 0 || size_t(range.location + range.length) > array.values().size())
    raiseNativeException(kNSRangeException, selectorText(array, selector) + "range out of bounds");
}

std::vector<CFTypeRef> retainedCopy(const std::vector<CFTypeRef>& values) {
  for (CFTypeRef v : values) CFRetain(v);
  return values;
}

}  // namespace

ArrayObject::ArrayObject(std::vector<CFTypeRef> values, bool isMutable)
    : CFObject(isMutable ? &mutableArrayClass() : &immutableArrayClass(), kCFArrayTypeID),
      values_(std::move(values)),
      mutable_(isMutable) {}

ArrayObject::~ArrayObject() {
  for (CFTypeRef v : values_) CFRelease(v);
}

std::vector<CFTypeRef>& ArrayObject::mutableValues() {
  if (!mutable_)
    raiseNativeException(kNSInternalInconsistencyException, selectorText(*this, "mutate") + "immutable array");
  return values_;
}

bool ArrayObject::isEqual(const CFObject& other) const {
  const auto& o = static_cast<const ArrayObject&>(other);
  if (values_.size() != o.values_.size()) return false;
  for (size_t i = 0; i < values_.size(); ++i)
    if (!CFEqual(values_[i], o.values_[i])) return false;
  return true;
}

CFHashCode ArrayObject::hash() const { return CFHashCode(values_.size()); }

std::string ArrayObject::description() const {
  std::string text = "(\n";
  for (size_t i = 0; i < values_.size(); ++i) {
    text += "    " + callbacks::describeValue(values_[i], "    ");
    text += i + 1 < values_.size() ? ",\n" : "\n";
  }
  return text + ")";
}

CFTypeID CFArrayGetTypeID() { return kCFArrayTypeID; }

CFArrayRef CFArrayCreate(CFAllocatorRef, const CFTypeRef* values, CFIndex count, const CFArrayCallBacks* callBacks) {
  if (!standardCallBacks(callBacks) || count < 0) return nullptr;
  std::vector<CFTypeRef> items;
  items.reserve(size_t(count));
  for (CFIndex i = 0; i < count; ++i) {
    if (!values[i]) {
      for (CFTypeRef v : items) CFRelease(v);
      raiseNativeException(kNSInvalidArgumentException, "CFArrayCreate: object cannot be nil");
    }
    items.push_back(CFRetain(values[i]));
  }
  return new ArrayObject(std::move(items), false);
}

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex capacity, const CFArrayCallBacks* callBacks) {
  if (!standardCallBacks(callBacks) || capacity < 0) return nullptr;
  return new ArrayObject({}, true);
}

CFArrayRef CFArrayCreateCopy(CFAllocatorRef, CFArrayRef array) {
  return new ArrayObject(retainedCopy(checked(array, "CFArrayCreateCopy").values()), false);
}

CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef, CFIndex, CFArrayRef array) {
  return new ArrayObject(retainedCopy(checked(array, "CFArrayCreateMutableCopy").values()), true);
}

CFIndex CFArrayGetCount(CFArrayRef array) { return CFIndex(checked(array, "CFArrayGetCount").values().size()); }

CFTypeRef CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index) {
  ArrayObject& a = checked(array, "CFArrayGetValueAtIndex");
  checkIndex(a, index, CFIndex(a.values().size()) - 1, "objectAtIndex:");
  return a.values()[size_t(index)];
}

void CFArrayGetValues(CFArrayRef array, CFRange range, CFTypeRef* values) {
  ArrayObject& a = checked(array, "CFArrayGetValues");
  checkRange(a, range, "getObjects:range:");
  for (CFIndex i = 0; i < range.length; ++i) values[i] = a.values()[size_t(range.location + i)];
}

bool CFArrayContainsValue(CFArrayRef array, CFRange range, CFTypeRef value) {
  ArrayObject& a = checked(array, "CFArrayContainsValue");
  checkRange(a, range, "containsObject:");
  if (!value) return false;
  for (CFIndex i = range.location; i < range.location + range.length; ++i)
    if (CFEqual(a.values()[size_t(i)], value)) return true;
  return false;
}

void CFArrayAppendValue(CFMutableArrayRef array, CFTypeRef value) {
  ArrayObject& a = checked(array, "CFArrayAppendValue");
  checkValue(a, value, "addObject:");
  a.mutableValues().push_back(CFRetain(value));
}

void CFArrayInsertValueAtIndex(CFMutableArrayRef array, CFIndex index, CFTypeRef value) {
  ArrayObject& a = checked(array, "CFArrayInsertValueAtIndex");
  checkValue(a, value, "insertObject:atIndex:");
  std::vector<CFTypeRef>& values = a.mutableValues();
  checkIndex(a, index, CFIndex(values.size()), "insertObject:atIndex:");
  values.insert(values.begin() + index, CFRetain(value));
}

void CFArraySetValueAtIndex(CFMutableArrayRef array, CFIndex index, CFTypeRef value) {
  ArrayObject& a = checked(array, "CFArraySetValueAtIndex");
  checkValue(a, value, "replaceObjectAtIndex:withObject:");
  std::vector<CFTypeRef>& values = a.mutableValues();
  checkIndex(a, index, CFIndex(values.size()), "replaceObjectAtIndex:withObject:");
  CFRetain(value);
  if (size_t(index) == values.size()) {
    values.push_back(value);
    return;
  }
  CFTypeRef old = values[size_t(index)];
  values[size_t(index)] = value;
  CFRelease(old);
}

void CFArrayRemoveValueAtIndex(CFMutableArrayRef array, CFIndex index) {
  ArrayObject& a = checked(array, "CFArrayRemoveValueAtIndex");
  std::vector<CFTypeRef>& values = a.mutableValues();
  checkIndex(a, index, CFIndex(values.size()) - 1, "removeObjectAtIndex:");
  CFTypeRef old = values[size_t(index)];
  values.erase(values.begin() + index);
  CFRelease(old);
}

void CFArrayRemoveAllValues(CFMutableArrayRef array) {
  std::vector<CFTypeRef> old;
  old.swap(checked(array, "CFArrayRemoveAllValues").mutableValues());
  for (CFTypeRef v : old) CFRelease(v);
}

}  // namespace corefoundation
