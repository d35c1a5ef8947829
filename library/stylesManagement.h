#pragma once
// The style library held in memory: every style of the application library
// (under the resources folder) and of the user's library (under the data
// folder), one display-ordered list per occasion theme, "My Styles" and
// "All Styles", the blank card, look-ups and the index writer.
//
// Each library folder "styleLibrary" holds the index "Snapfit Styles.plist"
// (an array of the styles' settings dictionaries) and one data folder per
// style. The application index is written binary, the user index as XML.
//
// Main thread, or a cooperative thread that never runs beside it; no
// operation yields, so each runs whole and nothing is locked.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "library/style.h"
#include "library/styleTheme.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"

namespace stylesManagement {

inline const char* const kLibraryFolderName = "styleLibrary";
inline const char* const kIndexFileName = "Snapfit Styles.plist";
inline const char* const kMyStylesID = "F9EE120E-1C9D-4840-8AC9-91E34E4D04EB";
inline const char* const kAllStylesID = "990C736D-B7E1-4A16-A0E0-079AAB821808";
inline const char* const kBlankCardName = "Blank Card";

// One entry per occasion theme, in the order of jollipostTheme::item.
extern std::vector<styleThemePtr> theme;
// Every style, in the order loaded, then added.
extern std::vector<stylePtr> item;
// The user library's styles and every style; made by the first sort.
extern styleThemePtr myStyles;
extern styleThemePtr allStyles;
// A style for a new blank card, in neither item nor a theme.
extern stylePtr blankCard;

// Builds the library once at start: the themes, the application library,
// then the user's library, the sort and the blank card; problems posted
// meanwhile are shown in one dialog.
void init();
// "styleLibrary" under the resources folder and under the data folder;
// neither is created. Nil without such a folder.
framework::FolderItemPtr appLibraryFolder();
framework::FolderItemPtr userLibraryFolder();
// Appends the styles of the folder's index to item. A missing folder or
// index, an unreadable file, no property list or a root that is no array
// loads nothing (such an existing index is then never replaced); entries
// that are no dictionaries are skipped.
void loadLibrary(const framework::FolderItemPtr& folder);
// Writes the indexes: which 0 those of the libraries holding a marked style,
// 1 the user's, 2 the application's, 3 both (1 and 2 also the other when it
// holds a marked style). A library's marks are cleared once its index is
// written. True when every index it had to write was written; a failure is
// logged and the old index stays.
bool saveLibrary(int32_t which);
// Appends the style unless it is in item already.
void addStyle(const stylePtr& s);
// The first theme whose ID is the text; nil when none is.
styleThemePtr getThemeByID(const framework::String& id);
// Sorts every theme and fills "My Styles" and "All Styles" again, then
// records the change (updatedStyleList).
void sort();
// Records the tick count (framework::inputState().ticks()) as the time of
// the style list's last change.
void updatedStyleList();
// The tick count last recorded; 0 before the first change.
int32_t updatedStyleListTicks();
// The first style of item with that identifier; nil when none has it.
stylePtr styleViaID(int32_t objectID);
// True when the application library's index exists and can be written.
bool canEditAppStyles();

// Forgets the whole library (tests start again from nothing).
void resetForTests();
// Called with each style loadLibrary has just loaded (tests post problems
// from it); an empty function stops the calls.
void setStyleLoadedObserverForTests(std::function<void(const stylePtr&)> observer);

}  // namespace stylesManagement
