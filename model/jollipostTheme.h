#pragma once
// The occasion themes (birthday, wedding, thank you ...) by which the style
// library and the image library group their contents: one list for the
// whole program, built once at start-up and only read afterwards.
//
// Titles keep a literal ampersand doubled ("&&"), the form the framework's
// captions and menu items show as one ampersand; a reader that shows a title
// another way undoes the doubling itself.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/Localized.h"

namespace jollipostTheme {

// One occasion theme: a permanent identifier (an upper-case UUID text,
// stored in style records and as the image library's folder names) and the
// title shown to the user (one emoji, a blank, the words).
class theme {
 public:
  theme(std::string id, std::string title) : ID(std::move(id)), name(std::move(title)) {}

  const std::string ID;
  const std::string name;
};
using themePtr = std::shared_ptr<theme>;

// The themes in display order; empty until makeThemeList fills it.
extern std::vector<themePtr> item;

// Appends the 22 themes to item, in their fixed order, with their titles in
// the current language. Does not empty the list first: called once, at
// start-up, before the image and style libraries are built.
void makeThemeList();
// The number of themes in item (22 once the list is built).
int32_t themeCount();

// The identifier of the miscellaneous theme ("Other"), under which the
// image library files its system icons.
inline const char* const kMiscellaneousThemeID = "08149F30-122F-4815-9F5D-AADD8C0F2EF7";

// The localisable titles (looked up as "jollipostTheme.<name>"; English
// for every language without a translation).
FRAMEWORK_K(kChristmas, "jollipostTheme.kChristmas", "\xF0\x9F\x8E\x84 Holiday Season")
FRAMEWORK_K(kPostCard, "jollipostTheme.kPostCard", "\xF0\x9F\x8C\x85 Post Cards")
FRAMEWORK_K(kValentinesDay, "jollipostTheme.kValentinesDay", "\xF0\x9F\x92\x9D Valentine's")
FRAMEWORK_K(kBirthday, "jollipostTheme.kBirthday", "\xF0\x9F\x8E\x82 Birthday")
FRAMEWORK_K(kEaster, "jollipostTheme.kEaster", "\xF0\x9F\x90\xA3 Easter")
FRAMEWORK_K(kBaby, "jollipostTheme.kBaby", "\xF0\x9F\x8D\xBC New Born Baby")
FRAMEWORK_K(kMothersDay, "jollipostTheme.kMothersDay", "\xF0\x9F\x92\x90 Mothers Day")
FRAMEWORK_K(kFathersDay, "jollipostTheme.kFathersDay", "\xF0\x9F\x91\x94 Fathers Day")
FRAMEWORK_K(kCongratualtions, "jollipostTheme.kCongratualtions", "\xF0\x9F\x8E\x89 Congratulations")
FRAMEWORK_K(kGraduation, "jollipostTheme.kGraduation", "\xF0\x9F\x8E\x93 Graduation")
FRAMEWORK_K(kInvitation, "jollipostTheme.kInvitation", "\xF0\x9F\x91\x97 Invitation")
FRAMEWORK_K(kgetWellSoon, "jollipostTheme.kgetWellSoon", "\xF0\x9F\x92\xAD Thinking of You && Get Well Soon")
FRAMEWORK_K(kThankYou, "jollipostTheme.kThankYou", "\xF0\x9F\x8E\x81 Thank You")
FRAMEWORK_K(kHalloween, "jollipostTheme.kHalloween", "\xF0\x9F\x8E\x83 Halloween")
FRAMEWORK_K(kHumor, "jollipostTheme.kHumor", "\xF0\x9F\x98\x83 Humor")
FRAMEWORK_K(kMovingHome, "jollipostTheme.kMovingHome", "\xF0\x9F\x8F\xA0 Moving Home")
FRAMEWORK_K(kBlankMessage, "jollipostTheme.kBlankMessage", "\xE2\x9C\x8F\xEF\xB8\x8F Blank Message")
FRAMEWORK_K(kIncludedArtwork, "jollipostTheme.kIncludedArtwork", "\xE2\x9B\x84\xEF\xB8\x8F Illustrated Cards")
FRAMEWORK_K(kWedding, "jollipostTheme.kWedding", "\xF0\x9F\x92\x8D Wedding")
FRAMEWORK_K(kMisc, "jollipostTheme.kMisc", "\xF0\x9F\x8E\x88 Other")

}  // namespace jollipostTheme
