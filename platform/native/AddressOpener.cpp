/*
 * Sends addresses from two Objective-C messages through openAddress, which prefers an installed
 * function over the desktop. That function sits in a single shared slot; a recorder saves what it
 * finds there and puts it back on destruction, so nested recorders must end in reverse order of
 * their creation.
 */
#include "platform/native/AddressOpener.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

#include "platform/corefoundation/CFURL.h"
#include "platform/framework/Resources.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

using Opener = std::function<bool(const std::string&)>;

// Being local, the static is constructed at first use, whatever the order of start-up.
Opener& opener() {
  static Opener current;
  return current;
}

bool openOnDesktop(const std::string& url) {
  if (QDesktopServices::openUrl(QUrl(QString::fromStdString(url)))) return true;
  framework::SystemLog::log("native.openAddress the desktop refused " + url);
  return false;
}

std::string urlText(const Value& value) {
  auto* url = corefoundation::cf_cast<corefoundation::URLObject>(value.object());
  return url ? stringText(corefoundation::CFURLGetString(url)) : std::string();
}

}  // namespace

bool openAddress(const std::string& url) {
  if (opener()) return opener()(url);
  return openOnDesktop(url);
}

AddressOpenRecorder::AddressOpenRecorder() : previous_(std::move(opener())) {
  // The stored function holds `this`, so the recorder must stay at its address while installed.
  opener() = [this](const std::string& url) {
    addresses_.push_back(url);
    return true;
  };
}

AddressOpenRecorder::~AddressOpenRecorder() { opener() = std::move(previous_); }

void registerHelpMessage() {
  addInstanceMethod(classNamed("NSApplication"), "showHelp:", "v@:@", [](const Value&, SEL, const Arguments&) {
    const QUrl page = QUrl::fromLocalFile(QString::fromStdString(framework::resourcesPath() + "/help/index.html"));
    openAddress(page.toString().toStdString());
    return Value();
  });
}

void registerOpenURLMessage() {
  addInstanceMethod(classNamed("NSWorkspace"), "openURL:", "B@:@", [](const Value&, SEL, const Arguments& args) {
    const std::string url = urlText(args.empty() ? Value() : args[0]);
    // An argument that is no URL yields empty text and answers false without reaching the opener
    // or a recorder.
    return Value(!url.empty() && openAddress(url));
  });
}

}  // namespace native
