/*
 * Builds a small HTML catalogue of the messages found in the styles of each theme: one page per
 * theme with messages, then a page listing those themes. HTMLGenerator_Run loads each style into a
 * temporary card, gathers the texts of one page without duplicates and writes the result through
 * createHTMLList and writePage. It runs as a cooperative thread, yielding after small steps and
 * while the disk works, so the main thread stays responsive. Failed folder creation or page
 * writing throws and leaves completedBuild unset by that run.
 */
#include "library/messagesGenerator.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <future>
#include <memory>
#include <unordered_set>

#include "elements/textElement.h"
#include "library/stylesManagement.h"
#include "model/cardDocument.h"
#include "platform/archive/FolderMaker.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Thread.h"

namespace messagesWindow {

namespace {

const char* const kThemeListName = "themeList.html";
const char* const kStaticFiles[] = {"index.html", "styleData.css"};
constexpr size_t kMessagePageIndex = 2;
// Cards with fewer pages are passed over, which also guarantees that the page at kMessagePageIndex
// exists.
constexpr size_t kPagesNeeded = 4;

// Shared by all generators, like lastYield; while it is empty, yielding reads no clock.
messagesGenerator::StretchObserver stretchObserver;
// When the last yield gave the main thread back, for the observer.
double lastYield = 0;

// The processor time of the calling thread in microseconds: the time the
// build holds the main thread, without the time others took the processor.
double microsecondClock() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// The search goes on behind the inserted text, so replacing "&" by "&amp;" does not meet its own
// ampersand again. from must not be empty, since an empty string matches everywhere and the loop
// would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The messages of one theme in the order first met, one per key.
class messageMap {
 public:
  // Only the first spelling of a key is kept; later variants are dropped.
  void add(const std::string& message) {
    if (keys_.insert(messagesGenerator::keyOf(message)).second) messages_.push_back(message);
  }
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  std::unordered_set<std::string> keys_;
  std::vector<std::string> messages_;
};

}  // namespace

void messagesGenerator::setStretchObserver(StretchObserver observer) { stretchObserver = std::move(observer); }

// Reports the processor time used since the thread last resumed, then restarts the measurement
// after the yield, so other threads' turns are not counted.
void messagesGenerator::yieldNow() {
  if (stretchObserver) stretchObserver(microsecondClock() - lastYield);
  framework::Thread::yieldNow();
  if (stretchObserver) lastYield = microsecondClock();
}

// The order matters. Ampersands go before the other characters, or the "&" of "&lt;" would be
// escaped again, and "\r\n" goes before its single parts, or one line end would give two breaks.
// "A && B <c>" becomes "A &amp; B &lt;c&gt;".
std::string messagesGenerator::cleanTextForHTML(const std::string& text) {
  std::string escaped = text;
  replaceAll(escaped, "&&", "&");
  replaceAll(escaped, "&", "&amp;");
  replaceAll(escaped, "\"", "&quot;");
  replaceAll(escaped, "<", "&lt;");
  replaceAll(escaped, ">", "&gt;");
  replaceAll(escaped, "\r\n", "<br />");
  replaceAll(escaped, "\r", "<br />");
  replaceAll(escaped, "\n", "<br />");
  return escaped;
}

// An empty result means that the text is no message: it is blank, the placeholder or without a
// space inside. "Hello" is dropped and "Happy Birthday" kept.
std::string messagesGenerator::messageOf(const framework::String& text) {
  const std::string message = text.trimmed().toUTF8();
  if (message.empty() || framework::String(message) == framework::String("Double Click to Edit")) return {};
  if (message.find(' ') == std::string::npos) return {};
  return message;
}

// Ignores spaces, line ends and commas, so "Happy Birthday, Tom" and "Happy Birthday Tom" share
// one key.
std::string messagesGenerator::keyOf(const std::string& message) {
  std::string key;
  for (char c : message)
    if (c != ' ') key.push_back(c);
  key = framework::String(key).foldedKey();
  std::string cleaned;
  for (char c : key)
    if (c != '\r' && c != '\n' && c != ',') cleaned.push_back(c);
  return cleaned;
}

// The first part of an item goes into href unchanged, so callers must pass it ready for use there;
// the title and the second part are escaped here.
std::string messagesGenerator::createHTMLList(const std::vector<listItem>& items, const std::string& title,
                                              const std::string& target, const std::string& listID) {
  std::vector<std::string> pieces;
  // A row adds at most eight pieces and the frame around the rows five, so the vector does not
  // grow during the loop.
  pieces.reserve(items.size() * 8 + 8);
  pieces.emplace_back(
      "<html>\n<head>\n<link rel='stylesheet' href='styleData.css' type='text/css'/>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n</head>\n<body>");
  pieces.emplace_back("<h1>" + cleanTextForHTML(title) + "</h1>");
  pieces.emplace_back(listID.empty() ? std::string("<ul>") : "<ul id=\"" + listID + "\">");
  for (size_t row = 0; row < items.size(); ++row) {
    pieces.emplace_back("<li><a ");
    // Marks rows 0, 2, 4 and so on for the alternating style.
    if (row % 2 == 0) pieces.emplace_back("class=\"altRow\" ");
    pieces.emplace_back("href=\"" + items[row].first + "\"");
    if (!target.empty()) pieces.emplace_back(" target=\"" + target + "\"");
    pieces.emplace_back(">");
    if (!target.empty()) pieces.emplace_back("<span class=\"rightBut\">&gt;</span>");
    pieces.emplace_back(cleanTextForHTML(items[row].second));
    pieces.emplace_back("</a></li>");
    yieldNow();
  }
  pieces.emplace_back("</ul>");
  pieces.emplace_back("</body></html>");
  size_t size = 0;
  for (const std::string& piece : pieces) size += piece.size();
  std::string page;
  page.reserve(size);
  for (const std::string& piece : pieces) page += piece;
  return page;
}

void messagesGenerator::prepareFolder() {
  if (!messagesFolder) throw framework::NilObjectException("messagesWindow.HTMLGenerator_Run has no catalogue folder");
  archive::FolderMaker maker;
  if (!maker.makeWithParents(messagesFolder->nativePath()))
    throw framework::IOException(
        "cannot create the folder " + messagesFolder->nativePath() + ": " + std::strerror(errno), errno);
  maker.keep();
  // With source and target the same folder, the static files are already in place.
  if (!staticSource || staticSource->nativePath() == messagesFolder->nativePath()) return;
  // The static files are resources of a few kilobytes.
  constexpr size_t kLargestStaticFile = size_t(16) << 20;
  for (const char* name : kStaticFiles) {
    std::string bytes;
    // A static file that cannot be read is left out and the build goes on.
    if (staticSource->child(name)->readContents(bytes, kLargestStaticFile)) writePage(name, bytes);
  }
}

void messagesGenerator::writePage(const std::string& name, const std::string& page) {
  const std::string path = messagesFolder->child(name)->nativePath();
  // The write waits for the disk: it runs beside the cooperative threads,
  // on a worker of its own sharing nothing, so that the main thread keeps
  // its turns meanwhile. Ended at a wait, the build still lets the page be
  // written whole (the future waits for it as it goes).
  std::future<int> written = std::async(std::launch::async, [path, page] {
    // errno belongs to the worker's thread, so it travels back as the result; EIO stands in when
    // it is 0, which would read as success.
    return framework::writeFileAtomically(path, page) ? 0 : (errno != 0 ? errno : EIO);
  });
  waitForDisk([&written] { return written.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  const int error = written.get();
  if (error != 0) throw framework::IOException("cannot write " + path + ": " + std::strerror(error), error);
}

// Closes the measured stretch before waiting, so the polling is not counted as work. A condition
// already met costs no sleep.
void messagesGenerator::waitForDisk(const std::function<bool()>& done) {
  if (stretchObserver) stretchObserver(microsecondClock() - lastYield);
  while (!done()) framework::Thread::sleep(1);
  if (stretchObserver) lastYield = microsecondClock();
}

void messagesGenerator::HTMLGenerator_Run() {
  lastYield = microsecondClock();
  prepareFolder();
  const std::vector<stylesManagement::styleThemePtr>& themes = stylesManagement::theme;
  // The styles are counted beforehand so that scanPosition has its final goal from the start.
  int32_t total = 0;
  for (size_t i = 0; i < themes.size(); ++i) {
    total += themes[i]->Count();
    yieldNow();
  }
  scanCount = total;
  scanPosition = 0;

  std::vector<listItem> themeList;
  for (size_t t = 0; t < themes.size(); ++t) {
    const stylesManagement::styleThemePtr group = themes[t];
    messageMap found;
    for (int32_t s = 0; s < group->Count(); ++s) {
      const stylesManagement::stylePtr style = group->item[size_t(s)];
      // Each style gets a fresh card, so nothing from the previous one can slip into its messages.
      auto card = std::make_shared<pageLayout::cardDocument>();
      card->CreateNew();
      card->styleData(style->styleData);
      if (card->pages.size() >= kPagesNeeded) {
        const pageLayout::pagePtr page = card->pages[kMessagePageIndex];
        for (size_t e = 0; e < page->item.size(); ++e) {
          if (const auto* box = dynamic_cast<const pageLayout::textElement*>(page->item[e].get())) {
            const std::string message = messageOf(box->Text());
            if (!message.empty()) found.add(message);
          }
          yieldNow();
        }
      }
      // Counts styles without a usable page too, or the position would fall short of scanCount.
      ++scanPosition;
      yieldNow();
    }
    if (!found.messages().empty()) {
      std::vector<listItem> items;
      for (const std::string& message : found.messages()) {
        // The link carries the whole message in encoded form, while the visible text shows it in
        // quotation marks.
        items.emplace_back("msg://" + framework::EncodeURLComponent(framework::String(message)), "\"" + message + "\"");
        yieldNow();
      }
      // A group without a theme has no ID to name a file, so it gets neither a page nor an entry
      // in the list.
      const std::string name = group->theme ? group->theme->ID + ".html" : std::string();
      const std::string title = group->theme ? group->theme->name : std::string();
      if (!name.empty()) {
        writePage(name, createHTMLList(items, title + " Messages", "", "msgList"));
        themeList.emplace_back(name, title);
      }
    }
    yieldNow();
  }
  // Written last, when the pages it links to exist; it is written even if no theme had messages.
  writePage(kThemeListName, createHTMLList(themeList, "Themes", "content", "themeList"));
  completedBuild = true;
}

}  // namespace messagesWindow
