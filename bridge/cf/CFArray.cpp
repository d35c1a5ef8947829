/*
 * Builds, reads and changes a Core Foundation array through the handle kept by the base wrapper.
 * Before a call into Core Foundation the handle passes through arrayRef, which turns an object of
 * another type into an exception naming the operation. Methods that take an index run checkIndex
 * first; its call to Count already goes through requireHandle, so they can then read the plain
 * Handle.
 */
#include "bridge/cf/CFArray.h"

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/TypeDispatch.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

cf::CFArrayRef arrayRef(cf::CFTypeRef ref, const char* operation) {
  auto* array = cf::cf_cast<cf::ArrayObject>(ref);
  if (!array) throw framework::TypeMismatchException(std::string(operation) + ": the object is no array");
  return array;
}

}  // namespace

CFArray::CFArray(const std::shared_ptr<framework::Collection>& collection, cf::CFAllocatorRef allocator) {
  auto* callBacks = static_cast<const cf::CFArrayCallBacks*>(CoreFoundation::CConP("kCFTypeArrayCallBacks"));
  setHandle(cf::CFArrayCreateMutable(allocator, 0, callBacks));
  // Without a collection the new array stays empty, which is the path the constructor without
  // arguments takes.
  if (!collection) return;
  CoreFoundation::storeItems(*collection, *arrayRef(Handle(), "CFArray.AddValue"), "CFArray.AddValue");
}

CFArray::CFArray() : CFArray(std::shared_ptr<framework::Collection>()) {}

void CFArray::checkIndex(int32_t index, const char* operation) const {
  // With three elements 0 to 2 pass and 3 raises; an empty array refuses each index, and its
  // message reads "outside 0 to -1".
  if (index < 0 || index >= Count())
    throw framework::OutOfBoundsException(std::string(operation) + ": index " + std::to_string(index) +
                                          " outside 0 to " + std::to_string(Count() - 1));
}

cf::CFTypeRef CFArray::GetValue(int32_t index) const {
  checkIndex(index, "CFArray.GetValue");
  return cf::CFArrayGetValueAtIndex(arrayRef(Handle(), "CFArray.GetValue"), index);
}

std::shared_ptr<framework::Collection> CFArray::CollectionValue() const {
  cf::CFArrayRef array = arrayRef(requireHandle("CFArray.CollectionValue"), "CFArray.CollectionValue");
  auto collection = std::make_shared<framework::Collection>();
  const cf::CFIndex count = cf::CFArrayGetCount(array);
  collection->reserve(size_t(count));
  for (cf::CFIndex i = 0; i < count; ++i)
    collection->add(CFType::CreateVariant(cf::CFArrayGetValueAtIndex(array, i), true));
  return collection;
}

void CFArray::AddValue(const CFTypePtr& value) {
  // The value is checked before the array's own handle, so a nil wrapper is reported first.
  cf::CFTypeRef ref = CoreFoundation::requireWrapper(value, "CFArray.AddValue");
  cf::CFArrayAppendValue(arrayRef(requireHandle("CFArray.AddValue"), "CFArray.AddValue"), ref);
}

int32_t CFArray::Count() const {
  return int32_t(cf::CFArrayGetCount(arrayRef(requireHandle("CFArray.Count"), "CFArray.Count")));
}

void CFArray::Remove(int32_t index) {
  checkIndex(index, "CFArray.Remove");
  cf::CFArrayRemoveValueAtIndex(arrayRef(Handle(), "CFArray.Remove"), index);
}

void CFArray::setValue(int32_t index, const CFTypePtr& value) {
  cf::CFTypeRef ref = CoreFoundation::requireWrapper(value, "CFArray.setValue");
  // CFArraySetValueAtIndex appends when the index equals the count, so this check keeps the method
  // to replacing existing elements.
  checkIndex(index, "CFArray.setValue");
  cf::CFArraySetValueAtIndex(arrayRef(Handle(), "CFArray.setValue"), index, ref);
}

int32_t CFArray::CFArrayGetTypeID() { return int32_t(cf::CFArrayGetTypeID()); }

std::shared_ptr<CFArray> CFArray::Create(cf::CFTypeRef ref, bool retain) {
  return CoreFoundation::createWrapper<CFArray>(ref, retain);
}

std::shared_ptr<framework::Collection> CFArray::ConvertToCollection(cf::CFTypeRef ref, bool retain) {
  if (!ref) return nullptr;
  // The temporary wrapper lives until the whole expression ends, so the array stays held while its
  // elements are converted.
  return CFArray(ref, retain).CollectionValue();
}
