#pragma once
// The shared workspace's desktop services, beside its file typing
// (NSWorkspace.h), over freedesktop conventions:
//
// - opening a file with a named application: "Mail" (any case) runs
//   `xdg-email --attach <path>`, no name (nil or "") runs `xdg-open <path>`;
//   other names (the photo applications of the desktop system) have no
//   counterpart here;
// - revealing files: org.freedesktop.FileManager1.ShowItems over the
//   session bus (dbus-send); when nothing answers, the folder holding the
//   first file opens with the default application (xdg-open);
// - file icons: the icon theme's icon for the file's MIME type, or the
//   folder icon, 32 × 32 points (a desktop entry's own icon when it names
//   one that can be had); for a file type (an extension), the icon of its
//   MIME type, or nil;
// - the default application for a URL: the desktop entry that the
//   association files name for its scheme (URLForApplicationToOpenURL:,
//   a file URL, nil for none).
//
// Programs are found on PATH and run with argument lists, never through a
// shell; paths must be absolute (so that none reads as an option).
#include <string>
#include <vector>

namespace native {

enum class OpenResult { Started, NotStarted, NoSuchApplication };

// Starts the program for the application name; waits for nothing.
OpenResult openFileWithApplication(const std::string& path, const std::string& applicationName);

// Whether openFileWithApplication knows the name ("" and "Mail", any case).
bool hasApplicationNamed(const std::string& applicationName);

// Asks the file manager to show the items selected; falls back to opening
// the first item's folder. False when neither could be started.
bool revealItems(const std::vector<std::string>& paths);

// The icon theme's name for the item's icon: "folder" for a folder, else
// the MIME type's icon name (its generic icon name when the theme has no
// icon of the first, "unknown" for none).
std::string iconNameForPath(const std::string& path);

// The icon theme's name for files of an extension (no dot): the icon of
// the MIME type its names give, else its generic icon; "" when the theme
// has neither or no MIME type claims the extension.
std::string iconNameForFileType(const std::string& fileType);

// The desktop entry (its path) of the default application for URLs of the
// scheme, as the freedesktop association files (mimeapps.list in the
// config folders, then in the data folders' "applications") name it for
// "x-scheme-handler/<scheme>": the first named entry that is installed in
// a data folder's "applications"; "" when there is none.
std::string defaultApplicationForScheme(const std::string& scheme);
// The "Icon" of a desktop entry's [Desktop Entry] group (a theme name or
// an absolute path); "" when it has none.
std::string desktopEntryIconName(const std::string& path);

// Adds openFile:withApplication:, activateFileViewerSelectingURLs:,
// URLForApplicationToOpenURL:, iconForFile: (an autoreleased NSImage) and
// iconForFileType: (the same, or
// nil for an extension without an icon) to "NSWorkspace" (registering the
// class first), once; later calls do nothing.
void registerWorkspaceServices();

}  // namespace native
