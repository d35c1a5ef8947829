// "NSNumber" over the Core Foundation number ("__NSCFNumber") and Boolean
// ("__NSCFBoolean"), and a plain "NSValue" holding a structure.
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/framework/Variant.h"
#include "platform/native/ClassList.h"
#include "platform/native/Foundation.h"
#include "platform/native/FoundationClasses.h"
#include "platform/native/NSValue.h"

namespace native {

using namespace corefoundation;

namespace {

// CFNumberCreate reads the value through an untyped pointer, so T must have exactly the size and
// kind that the type constant names. kCFNumberSInt64Type with an int32_t would read 8 bytes from a
// 4-byte variable.
template <class T>
Object* number(CFNumberType type, T value) {
  return autorelease(CFNumberCreate(nullptr, type, &value));
}

// Returns the shared constants, so there is nothing to autorelease here and equal Booleans are the
// same object.
Object* booleanNumber(bool b) { return b ? kCFBooleanTrue() : kCFBooleanFalse(); }

// The number as a tagged value: Boolean, Int64 or Double (an unsigned value
// beyond the signed range as the nearest double); nil for none.
Value scalarOf(const Object* object) {
  // Booleans are a separate object type and keep their own tag, so true comes back as a Boolean
  // and not as the integer 1.
  if (auto* boolean = dynamic_cast<const BooleanObject*>(object)) return Value(boolean->value());
  if (auto* n = dynamic_cast<const NumberObject*>(object)) {
    // This test must come before integerValue(). For example, 18446744073709551615 has no int64_t
    // form and becomes the double 18446744073709551616.
    if (n->isBeyondSigned()) return Value(double(n->unsignedValue()));  // no 64-bit signed value holds it
    return n->isFloat() ? Value(n->realValue()) : Value::int64(n->integerValue());
  }
  return Value();
}

// The numeric readers all pass through here, so a receiver that holds neither a number nor a
// Boolean raises instead of reading as 0.
Value scalarOfReceiver(const Value& self, SEL cmd) {
  Value scalar = scalarOf(self.object());
  if (scalar.isNil()) detail::raiseWrongReceiver(cmd, self);
  return scalar;
}

void addFactories(ClassRecord* cls) {
  addClassMethod(cls, "numberWithBool:", "@#:c", [](ClassRecord*, bool b) { return booleanNumber(b); });
  addClassMethod(cls, "numberWithInt:", "@#:i", [](ClassRecord*, int32_t i) { return number(kCFNumberSInt32Type, i); });
  addClassMethod(cls, "numberWithLongLong:", "@#:q",
                 [](ClassRecord*, int64_t i) { return number(kCFNumberSInt64Type, i); });
  addClassMethod(cls, "numberWithInteger:", "@#:q",
                 [](ClassRecord*, int64_t i) { return number(kCFNumberSInt64Type, i); });
  // Kept as a 32-bit float instead of being widened, because stringValue looks at the stored type
  // to choose the single-precision text.
  addClassMethod(cls, "numberWithFloat:", "@#:f",
                 [](ClassRecord*, float f) { return number(kCFNumberFloat32Type, f); });
  addClassMethod(cls, "numberWithDouble:", "@#:d",
                 [](ClassRecord*, double d) { return number(kCFNumberFloat64Type, d); });
}

void addReaders(ClassRecord* cls) {
  addInstanceMethod(cls, "intValue", "i@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return scalarOfReceiver(self, cmd).int32Value();
  });
  addInstanceMethod(cls, "integerValue", "q@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    // Wrapped explicitly so that the result carries the 64-bit tag matching the "q" in the
    // encoding.
    return Value::int64(scalarOfReceiver(self, cmd).int64Value());
  });
  addInstanceMethod(cls, "longLongValue", "q@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return Value::int64(scalarOfReceiver(self, cmd).int64Value());
  });
  addInstanceMethod(cls, "floatValue", "f@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return scalarOfReceiver(self, cmd).floatValue();
  });
  addInstanceMethod(cls, "doubleValue", "d@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return scalarOfReceiver(self, cmd).doubleValue();
  });
  addInstanceMethod(cls, "boolValue", "c@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return scalarOfReceiver(self, cmd).boolValue();
  });
  // Integers in decimal, reals in their shortest form, Booleans 1 and 0.
  Implementation text = [](const Value& self, SEL cmd, const Arguments&) -> Value {
    Value scalar = scalarOfReceiver(self, cmd);
    // Null for a Boolean receiver, which is why the later uses of n test it first.
    auto* n = self.objectAs<NumberObject>();
    // Must precede the use of scalar, which is already rounded for values beyond the signed range;
    // 18446744073709551615 keeps all its digits only on this path.
    if (n && n->isUnsigned()) return makeString(std::to_string(n->unsignedValue()));
    if (scalar.tag() != Value::Tag::Double) return makeString(std::to_string(scalar.int64Value()));
    // Narrowing loses nothing, as the value began as a float. The single-precision form gives
    // "0.1" for 0.1f, where the double form would show the extra digits 0.10000000149011612.
    if (n && n->type() == kCFNumberFloat32Type) return makeString(framework::formatSingle(float(scalar.doubleValue())));
    return makeString(framework::formatDouble(scalar.doubleValue()));
  };
  addInstanceMethodImplementation(cls, "stringValue", "@@:", text);
  addInstanceMethodImplementation(cls, "description", "@@:", text);
}

void addValueClass() {
  // NSValue's own record serves as the public class, with no Core Foundation class beneath it.
  ClassRecord* cls = registerClass(NSValue::classRecord(), "NSObject");
  addClassMethod(cls, "valueWithStructure:", "@#:{?}",
                 [](ClassRecord*, Structure s) -> Object* { return autoreleased(new NSValue(std::move(s))); });
  addInstanceMethod(cls, "structureValue", "{?}@:", [](NSValue* self) { return self->structure(); });
}

}  // namespace

// The tag picks the stored number type. A round trip through unboxed keeps the value but not the
// width: Int32 7 returns as Int64 7, and Float 0.5 as Double 0.5.
Value boxed(const Value& scalar) {
  switch (scalar.tag()) {
    case Value::Tag::Boolean: return booleanNumber(scalar.boolValue());
    case Value::Tag::Int32: return number(kCFNumberSInt32Type, scalar.int32Value());
    case Value::Tag::Int64: return number(kCFNumberSInt64Type, scalar.int64Value());
    case Value::Tag::Float: return number(kCFNumberFloat32Type, scalar.floatValue());
    case Value::Tag::Double: return number(kCFNumberFloat64Type, scalar.doubleValue());
    case Value::Tag::Structure: return autoreleased(new NSValue(scalar.structure()));
    // Objects and nil land here, so boxing something already boxed changes nothing.
    default: return scalar;
  }
}

Value unboxed(const Value& value) {
  // Structures are handled first, since scalarOf knows only numbers and Booleans and would give
  // nil for them.
  if (auto* held = value.objectAs<NSValue>()) return held->structure();
  Value scalar = scalarOf(value.object());
  // A nil scalar means that no number was found, so strings, other objects and nil pass through as
  // they came.
  return scalar.isNil() ? value : scalar;
}

// addValueClass runs first because NSNumber names NSValue as its parent. Numbers and Booleans are
// separate Core Foundation classes, and both are placed under NSNumber to share its readers.
void registerNumberClasses() {
  addValueClass();
  ClassRecord* cls = defineClass("NSNumber", "NSValue");
  addFactories(cls);
  addReaders(cls);
  registerClass(numberClass(), "NSNumber");
  registerClass(booleanClass(), "NSNumber");
}

}  // namespace native
