#pragma once
// The message catalogue build: per occasion theme, the distinct greeting
// texts that the styles of the style library carry in plain text boxes on
// their inside message page, written as linked HTML pages into one folder:
// "<theme ID>.html" for each theme with messages, then "themeList.html"
// (written last, so a folder holding it holds a complete build). The frame
// page "index.html" and the style sheet "styleData.css" are copied from a
// source folder when it holds them.
//
// run() is the catalogue window's background work: it yields (see yieldNow)
// after each theme counted, each element of a scanned page, each style,
// each message, each theme and each row of a page, and hands its progress
// out only through scanCount, scanPosition and completedBuild. Run on the
// main thread it simply runs to the end. It reads the style library in
// place; nothing is locked.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"

namespace messagesWindow {

// One row of a page: its link (written as it is) and its label (escaped).
using listItem = std::pair<std::string, std::string>;

class messagesGenerator {
 public:
  // The folder the pages go to; made with its parents by run().
  framework::FolderItemPtr messagesFolder;
  // The folder whose "index.html" and "styleData.css" are copied into
  // messagesFolder first; nil, the same folder or missing files copy none.
  framework::FolderItemPtr staticSource;

  // The style scans to make (a style counted once per theme it is in);
  // -1 before a run.
  int32_t scanCount = -1;
  // The styles scanned so far; -1 before a run, from 0 while it runs.
  int32_t scanPosition = -1;
  // True once every page is written.
  bool completedBuild = false;

  // The whole build. The folder that cannot be made, a page that cannot
  // be written (IOException) or a style whose card cannot be built raise,
  // ending the run: pages written before stay whole and completedBuild
  // stays false.
  void HTMLGenerator_Run();

  // The text of one page: the head, the title escaped in an "h1", and a
  // list ("ul", with the identifier when not empty) of one link per item,
  // every even row of class "altRow"; with a target each link opens there
  // and shows the arrow piece before its label.
  static std::string createHTMLList(const std::vector<listItem>& items, const std::string& title,
                                    const std::string& target, const std::string& listID);
  // The text escaped for an HTML text node, in this order: "&&" as "&",
  // "&" as "&amp;", a double quote as "&quot;", "<" as "&lt;", ">" as
  // "&gt;", then every line ending (CR LF, CR, LF) as "<br />".
  static std::string cleanTextForHTML(const std::string& text);
  // The message of a text box's text, trimmed; "" when it is no message
  // (empty, "Double Click to Edit" in any case, or without a blank).
  static std::string messageOf(const framework::String& text);
  // The key messages are told apart by: no blanks, lower case, no line
  // endings, no commas.
  static std::string keyOf(const std::string& message);

  // Called at every yield with the processor microseconds the build took
  // on its thread since the one before (benchmarks); an empty function
  // stops the calls.
  using StretchObserver = std::function<void(double microseconds)>;
  static void setStretchObserver(StretchObserver observer);

 private:
  static void yieldNow();
  // Sleeps a millisecond at a time, letting the main thread run, until
  // `done` answers true.
  static void waitForDisk(const std::function<bool()>& done);
  void prepareFolder();
  void writePage(const std::string& name, const std::string& page);
};

}  // namespace messagesWindow
