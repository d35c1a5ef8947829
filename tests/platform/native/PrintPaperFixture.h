#pragma once
// For tests of the print info and of what is computed from it: while it
// lives, every print info's printer leaves the margins 18, 36, 24, 36 (left,
// bottom, right, top, portrait) and the shared print info holds a portrait
// 612 × 792 sheet with centring off; afterwards the margin source and the
// shared attributes are put back as they were.
#include <string>

#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/native/NSPrintInfo.h"
#include "tests/platform/native/HandMadeArchive.h"

namespace printtest {

inline native::PrinterMargins testMargins() { return native::PrinterMargins{18, 36, 24, 36}; }

// Stores an object made for the call and lets go of the call's reference.
inline void setOwned(corefoundation::CFMutableDictionaryRef d, const char* key, native::Object* value) {
  corefoundation::CFDictionarySetValue(d, corefoundation::CFStringMakeConstant(key), value);
  value->release();
}

inline void setInteger(corefoundation::CFMutableDictionaryRef d, const char* key, int32_t value) {
  setOwned(d, key, corefoundation::CFNumberCreate(nullptr, corefoundation::kCFNumberSInt32Type, &value));
}

class LetterPaper {
 public:
  LetterPaper() {
    native::registerPrintInfoClass();
    previousSource_ = native::setPrinterMarginSource([](native::NSSize32) { return testMargins(); });
    corefoundation::CFMutableDictionaryRef shared = native::NSPrintInfo::shared()->dictionary();
    saved_ = corefoundation::CFDictionaryCreateMutableCopy(nullptr, 0, shared);
    setOwned(shared, native::kNSPaperSizeKey, archivetest::sizeValue(612, 792));
    setInteger(shared, native::kNSOrientationKey, 0);
    native::NSPrintInfo::shared()->setHorizontallyCentered(false);
    native::NSPrintInfo::shared()->setVerticallyCentered(false);
  }
  ~LetterPaper() {
    corefoundation::CFMutableDictionaryRef shared = native::NSPrintInfo::shared()->dictionary();
    corefoundation::CFDictionaryRemoveAllValues(shared);
    saved_->forEach([shared](corefoundation::CFTypeRef key, corefoundation::CFTypeRef value) {
      corefoundation::CFDictionarySetValue(shared, key, value);
    });
    corefoundation::CFRelease(saved_);
    native::setPrinterMarginSource(previousSource_);
  }
  LetterPaper(const LetterPaper&) = delete;
  LetterPaper& operator=(const LetterPaper&) = delete;

 private:
  native::PrinterMarginSource previousSource_;
  corefoundation::CFMutableDictionaryRef saved_ = nullptr;
};

}  // namespace printtest
