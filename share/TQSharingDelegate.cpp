/*
 * Sends a collected file along one of four routes chosen by the service identifier: the mail
 * application, a photo application, nothing further for the render request, or the ShareAgent
 * process for the rest. The first two report failure at once from the open-with call. The helper's
 * outcome arrives later in completed, which turns its exit status and output into the message.
 */
#include "share/TQSharingDelegate.h"

#include <vector>

#include "bridge/cocoa/Mervane2015Workspace.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Resources.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MessageDialog.h"

namespace {

const char* const kMailIdentifier = "com.apple.share.Mail.compose";
const char* const kRenderIdentifier = "TQSharingRenderFullSizeToDisk";

// The photo routes: identifier and application name.
struct PhotoRoute {
  const char* identifier;
  const char* application;
};
const PhotoRoute kPhotoRoutes[] = {
    {"com.apple.share.System.add-to-photos", "Photos"},
    {"com.apple.share.System.add-to-iphoto", "iPhoto"},
    {"com.apple.share.System.add-to-aperture", "Aperture"},
};

const int32_t kCautionIcon = 1;

// The item at `names` below `folder`, when it exists as a file; else nil.
framework::FolderItemPtr existingFileBelow(framework::FolderItemPtr folder, const std::vector<const char*>& names) {
  // The folder variable walks down one name at a time, and the nil test stops the walk as soon as
  // a step gives nothing.
  for (const char* name : names) {
    if (!folder) return nullptr;
    folder = folder->child(name);
  }
  return folder && folder->exists() && !folder->isFolder() ? folder : nullptr;
}

// Without a line break find gives npos, and the whole text is returned.
std::string firstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

TQSharingDelegate::TQSharingDelegate() { setPeriod(1000); }

void TQSharingDelegate::collectItem(const framework::String& serviceName, framework::FolderItemPtr& file,
                                    framework::String& text) {
  // The handler is copied before the call, so it may replace itself through setCollectItemHandler
  // while it runs.
  if (CollectItemHandler handler = collectItemHandler_) handler(serviceName, file, text);
}

void TQSharingDelegate::shareViaService(const framework::String& serviceName) {
  framework::FolderItemPtr file;
  framework::String text;
  collectItem(serviceName, file, text);
  if (!file) {
    framework::SystemLog::log("TQSharingDelegate.shareViaService failed to collect the file.");
    return;
  }
  if (serviceName == framework::String(kMailIdentifier)) {
    if (!Mervane2015::launchWithApp(file, "Mail")) showUnableToShare(kNotAvailable);
    return;
  }
  // Collecting the file was the whole task for this identifier, so nothing is launched.
  if (serviceName == framework::String(kRenderIdentifier)) return;
  for (const PhotoRoute& route : kPhotoRoutes) {
    if (serviceName == framework::String(route.identifier)) {
      // No photo application exists on this system: the open-with call
      // answers false and logs it.
      if (!Mervane2015::launchWithApp(file, route.application)) showUnableToShare(kNotAvailable);
      return;
    }
  }
  shareThroughHelper(serviceName, file, text);
}

void TQSharingDelegate::shareThroughHelper(const framework::String& serviceName, const framework::FolderItemPtr& file,
                                           const framework::String& text) {
  // The argument order is the helper's interface: switch, service, file URL, then the text if
  // there is one.
  std::vector<framework::String> arguments{"-share", serviceName, file->urlPath()};
  if (!text.empty()) arguments.push_back(framework::String("\"") + text + framework::String("\""));

  framework::FolderItemPtr helper = helperProgram();
  if (!helper) {
    framework::SystemLog::log("TQSharingDelegate.shareViaService ShareAgent is missing");
    showUnableToShare(kNotAvailable);
    return;
  }
  launch(helper->nativePath(), arguments, false);
}

// With /usr/bin as the start, this tries /usr/bin/ShareAgent and then
// /usr/libexec/merrowick/ShareAgent. The helper is looked up again for each share.
framework::FolderItemPtr TQSharingDelegate::helperProgram() const {
  try {
    framework::FolderItemPtr start =
        helperSearchFolder_ ? helperSearchFolder_ : framework::FolderItem::create(framework::programFolder());
    if (framework::FolderItemPtr beside = existingFileBelow(start, {"ShareAgent"})) return beside;
    return existingFileBelow(start ? start->parent() : nullptr, {"libexec", "merrowick", "ShareAgent"});
  } catch (const framework::NilObjectException&) {
    // A nil object met on the way counts as a missing helper, so the caller shows its message
    // instead of passing on the exception.
    return nullptr;
  }
}

void TQSharingDelegate::completed() {
  if (terminationStatus() != 0) {
    const std::string output = result().toUTF8();
    // rfind with position 0 matches at the very start only. Output beginning "invalid argument"
    // becomes the general message; for other output the first line is the reason shown.
    showUnableToShare(output.rfind("invalid argument", 0) == 0 ? std::string(kNotAvailable) : firstLineOf(output));
  }
  // This runs for every status, so the base class also completes after a failure.
  NSTask::completed();
}

void TQSharingDelegate::showUnableToShare(const std::string& explanation) {
  framework::ui::MessageDialog(kUnableToShare, explanation, kCautionIcon);
}
