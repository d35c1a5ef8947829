/*
 * Holds the alignment and line-height multiple of a paragraph style as a Core Foundation object,
 * with value equality, a printable form and a lazily registered type ID.
 */
#include "platform/coretext/CTParagraphStyle.h"

namespace cf = corefoundation;

namespace coretext {

ParagraphStyleObject::ParagraphStyleObject(native::ClassRecord* cls) : cf::CFObject(cls, CTParagraphStyleGetTypeID()) {}

// A NaN multiple is unequal even to itself, so the second test lets two styles that both hold NaN
// compare equal.
bool ParagraphStyleObject::isEqual(const cf::CFObject& other) const {
  const auto& o = static_cast<const ParagraphStyleObject&>(other);
  return alignment == o.alignment &&
         (lineHeightMultiple == o.lineHeightMultiple ||
          (lineHeightMultiple != lineHeightMultiple && o.lineHeightMultiple != o.lineHeightMultiple));
}

std::string ParagraphStyleObject::description() const {
  return cf::CFObject::description() + " alignment " + std::to_string(alignment) + ", lineHeightMultiple " +
         std::to_string(lineHeightMultiple);
}

cf::CFTypeID CTParagraphStyleGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CTParagraphStyle");
  return id;
}

}  // namespace coretext
