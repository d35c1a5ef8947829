#pragma once
// The native classes of the Core Text objects.

namespace coretext {

// Registers "NSFont" (the font objects of CTFont.h), "NSAttributedString"
// and "NSMutableAttributedString" (CFAttributedString.h): +fontWithName:size:,
// +systemFontSize, +systemFontOfSize:, +systemFontOfSize:weight:,
// +monospacedDigitSystemFontOfSize:weight: (the system face nearest the
// weight), -fontName, -familyName, -displayName, -pointSize;
// -initWithString:, -initWithString:attributes:, -string, -length,
// -attributesAtIndex:effectiveRange:. Once, from the registry's class list.
void registerTextClasses();

}  // namespace coretext
