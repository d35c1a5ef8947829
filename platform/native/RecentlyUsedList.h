#pragma once
// The desktop's list of recently used files, the freedesktop bookmark file
// "$XDG_DATA_HOME/recently-used.xbel", as far as one program uses it: the
// local files it lists for that program, noting one, and taking the
// program off the list. The program keeps no list of its own.
//
// Every write keeps other programs' bookmarks and every element it does
// not know, and replaces the file in one rename. A file that does not
// parse reads as empty and is never written over (logged).
#include <cstdint>
#include <string>
#include <vector>

namespace native {

class RecentlyUsedList {
 public:
  // The program as bookmarks name it: its name and the command line that
  // opens a file ("%u" standing for the URL).
  RecentlyUsedList(std::string applicationName, std::string exec);

  // The file: "$XDG_DATA_HOME/recently-used.xbel" ("~/.local/share" when
  // unset); "" without a home.
  static std::string defaultPath();
  // The path used instead of defaultPath() (tests); "" restores it.
  void setPath(const std::string& path) { path_ = path; }
  std::string path() const { return path_.empty() ? defaultPath() : path_; }

  // Local ("file://") bookmarks that list the program, newest first by the
  // bookmark's modification time, at most `maximum`; decoded paths.
  std::vector<std::string> recentPaths(int32_t maximum) const;
  // Adds the file's bookmark, or refreshes it: its times, the program's
  // entry (added, or its count raised) and the MIME type. False when the
  // list could not be read or written.
  bool note(const std::string& path, const std::string& mimeType);
  // Takes the program off every bookmark; a bookmark left without any
  // program goes. False when the list could not be read or written.
  bool clear();

 private:
  std::string applicationName_;
  std::string exec_;
  std::string path_;
};

// The MIME type a recent entry carries: "inode/directory" for a folder
// (a card package), else the type found for the file.
std::string recentMimeTypeOf(const std::string& path);

}  // namespace native
