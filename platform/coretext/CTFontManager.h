#pragma once
// Font registration and the list of available font files.
#include <cstdint>

#include "platform/corefoundation/CFArray.h"

namespace coretext {

enum CTFontManagerScope : int32_t {
  kCTFontManagerScopeNone = 0,
  kCTFontManagerScopeProcess = 1,
  kCTFontManagerScopeUser = 2,
  kCTFontManagerScopeSession = 3,
};

// Registers each file URL of the array for this process: fontconfig's
// application set and Qt both take the file (a file registered before
// counts as taken). True only when every file was taken. Only the process
// scope exists here: any other scope registers nothing and answers false.
// No error array is made (`errors` is set to NULL when given).
bool CTFontManagerRegisterFontsForURLs(corefoundation::CFArrayRef fontURLs, CTFontManagerScope scope,
                                       corefoundation::CFArrayRef* errors);
// A new array of URLs, one per face (alias faces included) in the look-up's
// order: "<file URL>#postscript-name=<PostScript name>".
corefoundation::CFArrayRef CTFontManagerCopyAvailableFontURLs();

}  // namespace coretext
