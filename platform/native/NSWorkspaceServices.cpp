/*
 * Carries out the workspace's desktop messages with freedesktop tools and files. The public
 * functions work on plain strings and paths, and the message wrappers registered at the end turn
 * objects into those and results back into objects. Opening and revealing start other programs;
 * the look-up of a default application reads the association files itself; icons go from a path or
 * extension to a MIME type and then to a theme icon name. An empty string is the common sign for
 * "nothing found", which the wrappers for URLs and file types turn into nil.
 */
#include "platform/native/NSWorkspaceServices.h"

#include "platform/native/AddressOpener.h"

#include <sys/stat.h>

#include <QFile>
#include <QIcon>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"
#include "platform/native/FileURLSupport.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSImage.h"
#include "platform/native/NSWorkspace.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

constexpr int kRevealTimeoutMs = 5000;
constexpr float kIconPoints = 32;

QStringList arguments(std::initializer_list<std::string> texts) {
  QStringList list;
  for (const std::string& t : texts) list << QString::fromStdString(t);
  return list;
}

// True means only that the program was launched; nobody waits for it, so its own success or
// failure is not seen.
bool startDetached(const QString& program, const QStringList& args) { return QProcess::startDetached(program, args); }

// The file URL text of a path, every reserved character escaped (so that a
// comma cannot split dbus-send's array argument).
std::string uriOf(const std::string& path) { return framework::FolderItem(path).urlPath(); }

// A path without a parent, such as the root, stands for its own folder.
std::string folderOf(const std::string& path) {
  framework::FolderItem item(path);
  framework::FolderItemPtr parent = item.parent();
  return parent ? parent->nativePath() : path;
}

// Sends one ShowItems call with all the paths as a comma-separated array and blocks until
// dbus-send ends. The reply is asked for so that the exit code tells whether a file manager
// answered; revealItems falls back to xdg-open on false.
bool askFileManager(const std::vector<std::string>& paths) {
  std::string items;
  for (const std::string& path : paths) items += (items.empty() ? "" : ",") + uriOf(path);
  QProcess bus;
  bus.start("dbus-send",
            arguments({"--session", "--print-reply", "--reply-timeout=3000", "--dest=org.freedesktop.FileManager1",
                       "--type=method_call", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1.ShowItems",
                       "array:string:" + items, "string:"}));
  if (!bus.waitForStarted(kRevealTimeoutMs)) return false;
  // dbus-send gives up on the reply after 3000 ms, before this 5000 ms limit, so the kill is for a
  // process that hangs. The second wait lets the killed process end before its QProcess is
  // destroyed.
  if (!bus.waitForFinished(kRevealTimeoutMs)) {
    bus.kill();
    bus.waitForFinished(kRevealTimeoutMs);
    return false;
  }
  return bus.exitStatus() == QProcess::NormalExit && bus.exitCode() == 0;
}

std::vector<std::string> pathsOfURLArray(const Value& array) {
  std::vector<std::string> paths;
  Value count = guardedSend(array, "count");
  for (int64_t i = 0; i < count.int64Value(); ++i) {
    std::string path = filePathOfURL(guardedSend(array, "objectAtIndex:", {Value::int64(i)}));
    // URLs that yield no file path are dropped, so the result can be shorter than the array, or
    // empty.
    if (!path.empty()) paths.push_back(path);
  }
  return paths;
}

// The value of `key` in the group of a desktop entry or association file
// (one "[group]" header a line, "key=value" lines); "" when absent.
QString keyInGroup(const QString& path, const QString& group, const QString& key) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  bool inGroup = false;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith('[')) {
      // Each header switches the flag on or off, so a key of the same name in another group is not
      // taken.
      inGroup = line == '[' + group + ']';
    } else if (inGroup) {
      const qsizetype equals = line.indexOf('=');
      // The first match wins. The whole text before "=" must equal the key, so "Icon[de]=x" does
      // not answer for "Icon". Requiring a position above 0 skips lines with no "=" or with
      // nothing before it.
      if (equals > 0 && line.left(equals).trimmed() == key) return line.mid(equals + 1).trimmed();
    }
  }
  return {};
}

// The path of the installed desktop entry with that identifier; "" when
// none of the data folders has it.
QString desktopEntryPath(const QString& id) {
  // An identifier with a slash could lead out of the "applications" folders, so it is refused.
  if (id.isEmpty() || id.contains('/')) return {};
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QString path = folder + "/applications/" + id;
    if (QFile::exists(path)) return path;
  }
  return {};
}

bool isDesktopEntry(const std::string& path) {
  return QString::fromStdString(path).endsWith(".desktop") && QFile::exists(QString::fromStdString(path));
}

}  // namespace

std::string defaultApplicationForScheme(const std::string& scheme) {
  if (scheme.empty()) return {};
  // Schemes ignore case, so "HTTPS" is looked up as "x-scheme-handler/https".
  const QString type = "x-scheme-handler/" + QString::fromStdString(scheme).toLower();
  QStringList lists;
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    lists << folder + "/mimeapps.list";
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    lists << folder + "/applications/mimeapps.list";
  // The order of the lists is their precedence: config folders come before data folders. For
  // "a.desktop;b.desktop;" the empty last part is skipped, and b is chosen when a is not
  // installed. A list that is missing or lacks the key gives no identifiers, and the search goes
  // on.
  for (const QString& list : lists) {
    for (const QString& id : keyInGroup(list, "Default Applications", type).split(';', Qt::SkipEmptyParts)) {
      const QString path = desktopEntryPath(id.trimmed());
      if (!path.isEmpty()) return path.toStdString();
    }
  }
  return {};
}

std::string desktopEntryIconName(const std::string& path) {
  return keyInGroup(QString::fromStdString(path), "Desktop Entry", "Icon").toStdString();
}

bool hasApplicationNamed(const std::string& applicationName) {
  // Comparing as framework::String, not std::string, is what makes the match ignore case.
  return applicationName.empty() || framework::String(applicationName) == framework::String("Mail");
}

OpenResult openFileWithApplication(const std::string& path, const std::string& applicationName) {
  if (!hasApplicationNamed(applicationName)) return OpenResult::NoSuchApplication;
  // An absolute path cannot be taken for one of the program's options.
  if (path.empty() || path[0] != '/') return OpenResult::NotStarted;
  // Only "" and "Mail" get past the check above, so a non-empty name here means mail. A new name
  // in hasApplicationNamed needs its own branch here.
  bool started = applicationName.empty() ? startDetached("xdg-open", arguments({path}))
                                         : startDetached("xdg-email", arguments({"--attach", path}));
  return started ? OpenResult::Started : OpenResult::NotStarted;
}

bool revealItems(const std::vector<std::string>& paths) {
  // The first path is the one tested because the fallback opens its folder.
  if (paths.empty() || paths.front().empty() || paths.front()[0] != '/') return false;
  if (askFileManager(paths)) return true;
  return startDetached("xdg-open", arguments({folderOf(paths.front())}));
}

std::string iconNameForPath(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return "folder";
  QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path));
  if (!type.isValid()) return "unknown";
  // The generic name is used only when the theme has it and lacks the specific one. With neither,
  // the specific name is returned all the same, unlike iconNameForFileType, which then gives "".
  if (!QIcon::hasThemeIcon(type.iconName()) && QIcon::hasThemeIcon(type.genericIconName()))
    return type.genericIconName().toStdString();
  return type.iconName().toStdString();
}

std::string iconNameForFileType(const std::string& fileType) {
  if (fileType.empty()) return {};
  // MIME patterns match whole file names, so "png" is tried as "file.png"; no such file needs to
  // exist.
  const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName("file." + QString::fromStdString(fileType));
  if (types.isEmpty()) return {};
  const QMimeType& type = types.front();
  if (QIcon::hasThemeIcon(type.iconName())) return type.iconName().toStdString();
  if (QIcon::hasThemeIcon(type.genericIconName())) return type.genericIconName().toStdString();
  return {};
}

void registerWorkspaceServices() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The class must be registered before methods are added to its record, and the icon messages
  // below create NSImage objects.
  registerWorkspaceClass();
  registerImageClass();
  ClassRecord* cls = NSWorkspace::classRecord();
  addInstanceMethod(cls, "openFile:withApplication:", "B@:@@",
                    [](const Value&, SEL cmd, const Arguments& args) -> Value {
                      // Missing arguments are read as nil, so a short message does not index past
                      // the end.
                      std::string path = stringArgument(args.size() > 0 ? args[0] : Value(), cmd);
                      std::string application = stringArgument(args.size() > 1 ? args[1] : Value(), cmd);
                      if (path.empty()) return false;
                      return openFileWithApplication(path, application) == OpenResult::Started;
                    });
  // The message returns nothing, so the result of revealItems is dropped.
  addInstanceMethod(cls, "activateFileViewerSelectingURLs:", "v@:@",
                    [](NSWorkspace*, const Value& urls) { revealItems(pathsOfURLArray(urls)); });
  addInstanceMethod(cls, "iconForFile:", "@@:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    std::string path = stringArgument(args.empty() ? Value() : args[0], cmd);
    const QString entryIcon = isDesktopEntry(path) ? QString::fromStdString(desktopEntryIconName(path)) : QString();
    QIcon icon = entryIcon.startsWith('/') ? QIcon(entryIcon) : QIcon::fromTheme(entryIcon);
    // An icon given as a file is read on demand, so it is tested by rendering it; a theme name is
    // tested by asking the theme. When the test fails, the icon for the entry's MIME type is used
    // instead.
    const bool entryIconFound = entryIcon.startsWith('/') ? !icon.pixmap(int(kIconPoints)).isNull()
                                                          : !entryIcon.isEmpty() && QIcon::hasThemeIcon(entryIcon);
    if (entryIconFound)
      return Value(autorelease(new NSImage(icon, entryIcon.toStdString(), NSSize32{kIconPoints, kIconPoints})));
    std::string name = iconNameForPath(path);
    icon = QIcon::fromTheme(QString::fromStdString(name));
    return Value(autorelease(new NSImage(icon, name, NSSize32{kIconPoints, kIconPoints})));
  });
  addInstanceMethod(cls, "URLForApplicationToOpenURL:", "@@:@", [](const Value&, SEL, const Arguments& args) -> Value {
    const std::string address =
        args.empty() || !args[0].object() ? std::string() : stringText(guardedSend(args[0], "absoluteString").object());
    const size_t colon = address.find(':');
    const std::string entry = defaultApplicationForScheme(colon == std::string::npos ? "" : address.substr(0, colon));
    return entry.empty() ? Value() : Value(fileURLOfPath(entry));
  });
  addInstanceMethod(cls, "iconForFileType:", "@@:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    std::string name = iconNameForFileType(stringArgument(args.empty() ? Value() : args[0], cmd));
    if (name.empty()) return Value();
    QIcon icon = QIcon::fromTheme(QString::fromStdString(name));
    return Value(autorelease(new NSImage(icon, name, NSSize32{kIconPoints, kIconPoints})));
  });
  registerOpenURLMessage();
}

}  // namespace native
