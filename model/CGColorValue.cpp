/*
 * Converts colours to text and back for settings dictionaries. Reading goes from the stored text
 * through NSColor to a colour reference that a new CGColor wraps; writing takes the reference out
 * of the CGColor's handle and goes the same way back.
 */
#include "model/CGColorValue.h"

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/NSColor.h"
#include "platform/framework/Exceptions.h"

namespace pageLayout {

CGColorPtr CGColorValue(const CFDictionaryPtr& dictionary, const framework::String& key) {
  const framework::String text = CoreFoundation::Value(dictionary, key, framework::String()).stringValue();
  const NSColorPtr color = NSColor::colorWithString(text);
  coregraphics::CGColorRef reference = color ? color->CGColorRef() : nullptr;
  if (!reference)
    throw framework::NilObjectException("pageLayout.CGColorValue no colour in \"" + text.toUTF8() + "\" under " +
                                        key.toUTF8());
  return std::make_shared<CGColor>(reference, true);
}

void CGColorValue(const CFDictionaryPtr& dictionary, const framework::String& key, const CGColorPtr& color) {
  // Tested before the dictionary, so a nil colour returns quietly even when the dictionary is nil
  // too.
  if (!color) return;
  if (!dictionary)
    throw framework::NilObjectException("pageLayout.CGColorValue no dictionary to store " + key.toUTF8());
  // A handle of another kind gives a null reference, which ends in the error below.
  auto* reference = dynamic_cast<coregraphics::CGColorRef>(color->Handle());
  const NSColorPtr cocoaColor = reference ? NSColor::colorWithCGColorRef(reference) : nullptr;
  if (!cocoaColor)
    throw framework::NilObjectException("pageLayout.CGColorValue the colour for " + key.toUTF8() + " holds none");
  CoreFoundation::Value(dictionary, key) = framework::Variant(cocoaColor->stringValue(NSColor::kNSColorString));
}

}  // namespace pageLayout
