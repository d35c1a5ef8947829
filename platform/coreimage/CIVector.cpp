/*
 * Backs CIVector with a plain list of floats and exposes it to the native runtime.
 * registerVectorClass binds the selectors; the numeric class methods all go through vectorOf,
 * which fixes the length of the result, while the rectangle one reads a structure. Reads go
 * through CIVector::at, so an index outside the list gives 0 instead of failing.
 */
#include "platform/coreimage/CIVector.h"

#include "platform/native/AppKitFunctions.h"
#include "platform/native/Foundation.h"

using native::Arguments;
using native::ClassRecord;
using native::SEL;
using native::Value;

namespace coreimage {

CIVector::CIVector(std::vector<float> values) : native::Object(&classRecord()), values_(std::move(values)) {}

ClassRecord& CIVector::classRecord() {
  static ClassRecord record{"CIVector"};
  return record;
}

namespace {

// Always returns `count` floats: arguments that are not there stay 0 and extra ones are ignored,
// so one argument to vectorWithX:Y: gives (x, 0). The result is autoreleased, so the caller does
// not own it.
Value vectorOf(const Arguments& args, size_t count) {
  std::vector<float> values(count, 0.0f);
  for (size_t i = 0; i < count && i < args.size(); ++i) values[i] = args[i].floatValue();
  return native::autoreleased(new CIVector(std::move(values)));
}

}  // namespace

void registerVectorClass() {
  ClassRecord* cls = native::registerClass(CIVector::classRecord(), "NSObject", [] { return new CIVector({}); });
  native::addClassMethod(cls, "vectorWithX:Y:", "@#:dd",
                         [](const Value&, SEL, const Arguments& args) -> Value { return vectorOf(args, 2); });
  native::addClassMethod(cls, "vectorWithX:Y:Z:W:", "@#:dddd",
                         [](const Value&, SEL, const Arguments& args) -> Value { return vectorOf(args, 4); });
  native::addClassMethod(cls, "vectorWithAffineTransformA:b:c:d:tx:ty:", "@#:dddddd",
                         [](const Value&, SEL, const Arguments& args) -> Value { return vectorOf(args, 6); });
  native::addClassMethod(cls, "vectorWithCGRect:", "@#:{NSRect}",
                         [](const Value&, SEL, const Arguments& args) -> Value {
                           native::NSRect32 rect;
                           // An argument that is absent or cannot be read as a rectangle yields an
                           // empty Value, not a vector of zeros.
                           if (args.empty() || !args[0].structure().read(rect)) return Value();
                           return native::autoreleased(new CIVector({rect.x, rect.y, rect.width, rect.height}));
                         });
  native::addInstanceMethod(cls, "count", "Q@:", [](CIVector* self) { return int64_t(self->values().size()); });
  native::addInstanceMethod(cls, "valueAtIndex:", "d@:Q", [](const Value& self, SEL, const Arguments& args) -> Value {
    // A negative index turns into a huge size_t, which at() answers with 0, as it does any index
    // past the end.
    return double(self.objectAs<CIVector>()->at(args.empty() ? 0 : size_t(args[0].int64Value())));
  });
  const char* names[] = {"X", "Y", "Z", "W"};
  // The lambda captures `i` by value, so each of the four messages keeps its own index after the
  // loop ends.
  for (size_t i = 0; i < 4; ++i)
    native::addInstanceMethod(cls, names[i], "d@:", [i](CIVector* self) { return double(self->at(i)); });
}

}  // namespace coreimage
