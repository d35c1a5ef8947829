#pragma once
// AppKit's font manager and paragraph styles over the Core Text stand-in
// (platform/coretext), whose look-up and registration they answer from.
//
// "NSFontManager": +sharedFontManager (one object for the process),
// -availableFontFamilies (every family, alias families included, in the
// look-up's order), -availableMembersOfFontFamily: (one array per face,
// ordered by weight, width, then upright first: PostScript name, style
// name, weight on AppKit's 0–15 scale, traits mask; nil for a family that
// is not installed).
//
// "NSParagraphStyle" and "NSMutableParagraphStyle": the Core Text
// paragraph style objects; +defaultParagraphStyle, -init, -alignment,
// -lineHeightMultiple, -setAlignment:, -setLineHeightMultiple:.
namespace native {

void registerFontClasses();

}  // namespace native
