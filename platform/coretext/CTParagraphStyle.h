#pragma once
// Paragraph styles as text layout reads them under "NSParagraphStyle": an
// alignment and a line-height multiple. The native classes
// "NSParagraphStyle" and "NSMutableParagraphStyle" (platform/native) make
// and change these objects.
#include <cstdint>

#include "platform/corefoundation/CFBase.h"

namespace coretext {

enum CTTextAlignment : int32_t {
  kCTTextAlignmentLeft = 0,
  kCTTextAlignmentRight = 1,
  kCTTextAlignmentCenter = 2,
  kCTTextAlignmentJustified = 3,
  kCTTextAlignmentNatural = 4,
};

class ParagraphStyleObject : public corefoundation::CFObject {
 public:
  explicit ParagraphStyleObject(native::ClassRecord* cls);
  // Any value; layout treats those it does not know as left.
  int64_t alignment = kCTTextAlignmentLeft;
  // 0: none. Layout uses it when it is above 0.
  double lineHeightMultiple = 0;

  bool isEqual(const corefoundation::CFObject& other) const override;
  std::string description() const override;
};
using CTParagraphStyleRef = ParagraphStyleObject*;

corefoundation::CFTypeID CTParagraphStyleGetTypeID();

}  // namespace coretext
