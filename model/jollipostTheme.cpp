/*
 * Builds the shared list of themes from a fixed table of identifiers and titles. makeThemeList
 * turns each row into a theme object, and the table's order becomes the list's order.
 */
#include "model/jollipostTheme.h"

namespace jollipostTheme {

// Starts empty and is filled at run time, so initialisers of other globals cannot count on its
// contents.
std::vector<themePtr> item;

namespace {

// The identifier points at a string literal, which lives as long as the program; the title is
// owned because it is looked up at run time.
struct themeRow {
  const char* id;
  std::string title;
};

// The table in display order; two titles are the same in every language.
std::vector<themeRow> themeRows() {
  // The title functions run on each call, so the rows carry the language in effect at that moment.
  return {
      {"5E60DA85-86B4-49EC-B654-0CE2B5399823", kChristmas()},
      {"B0088889-13CC-4F64-9D35-D719D8C685D7", kPostCard()},
      {"9F67E6D2-E11A-4E55-AA0C-55C5AD4B1879", kValentinesDay()},
      {"8C3F1B12-482F-452C-9950-0F5216315078", kBirthday()},
      {"A4A123ED-2BAA-4816-96FA-65684B2F780E", kEaster()},
      {"8EB3D73F-707C-46FE-91A2-CC1D3456E550", kBaby()},
      {"BB5A004F-038A-485B-9706-13BE5A4875EE", kMothersDay()},
      {"3FD7C4B2-C15E-43B0-8AC5-16528F4560C5", kFathersDay()},
      {"80DD9E55-C424-4F43-B2ED-0FC3CB1A1BFE", kCongratualtions()},
      {"4D319E28-667B-455A-9C9C-2A8726A27E25", kGraduation()},
      {"1D77FB4B-B444-4787-B585-332FFB5F66B7", kInvitation()},
      {"E0999607-2E9D-4FAC-A556-8C745BBAECFB", kgetWellSoon()},
      {"84985DD6-CCAF-4DA5-8A3E-1629DA802B3A", kThankYou()},
      {"1C049B90-EFE8-417C-904D-820BA062D2CF", kHalloween()},
      {"06C47006-9B34-43DC-99E8-4AA930814BBC", kHumor()},
      {"B3AAB6A2-B494-413B-A170-53B9A07F26A5", kMovingHome()},
      {"2239E7F1-BF96-4AA5-AE67-AFB691D08C1F", kBlankMessage()},
      {"8EC469D3-37BC-4E65-9CF4-6E54758B87AE", kIncludedArtwork()},
      {"668C2521-94B4-4B21-88D3-B88AAA8F3F24", "\xF0\x9F\x93\xB7 Photo Included"},
      {"6633E634-9CCE-4D77-9955-86627A15F8BF", kWedding()},
      {"633E12FA-7279-412A-B4A6-7446B21F2B7D", "\xF0\x9F\x93\xBB Classic Styling"},
      {"08149F30-122F-4815-9F5D-AADD8C0F2EF7", kMisc()},
  };
}

}  // namespace

void makeThemeList() {
  // The temporary table lives until the loop ends, so its titles can be moved out instead of
  // copied.
  for (themeRow& row : themeRows()) item.push_back(std::make_shared<theme>(row.id, std::move(row.title)));
}

int32_t themeCount() { return int32_t(item.size()); }

}  // namespace jollipostTheme
