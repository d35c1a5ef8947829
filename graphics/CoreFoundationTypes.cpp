/*
 * Tells the Core Foundation type dispatch, by type number, how to wrap colours and fonts and how
 * to read a framework colour from a Core Graphics one.
 */
#include "graphics/CoreFoundationTypes.h"

#include "bridge/cf/TypeDispatch.h"
#include "graphics/CGColor.h"
#include "graphics/CTFont.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coretext/CTFont.h"

namespace CoreGraphics {

void registerCoreFoundationTypes() {
  CoreFoundation::registerWrapperMaker(
      coregraphics::CGColorGetTypeID(),
      [](corefoundation::CFTypeRef ref, bool retain) { return std::make_shared<CGColor>(ref, retain); });
  CoreFoundation::registerColorReader(coregraphics::CGColorGetTypeID(), [](corefoundation::CFTypeRef ref, bool retain) {
    // A temporary holder is enough, as ColorValue returns a plain value.
    return CGColor(ref, retain).ColorValue();
  });
  CoreFoundation::registerWrapperMaker(coretext::CTFontGetTypeID(), [](corefoundation::CFTypeRef ref, bool retain) {
    return std::make_shared<CTFont>(ref, retain);
  });
}

}  // namespace CoreGraphics
