/*
 * Carries out file requests through messages to the shared workspace object, turning framework
 * items and texts into Cocoa objects on the way in and results back on the way out. Thumbnails
 * take another path: previewImage works out a pixel size and calls the image library directly.
 * Functions that take a file item reject nil first.
 */
#include "bridge/cocoa/Mervane2015Workspace.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/imageio/Thumbnails.h"
#include "platform/native/FileURLSupport.h"
#include "platform/native/NSWorkspaceServices.h"
#include "platform/native/ServiceClasses.h"
#include "platform/runtime/Registry.h"

namespace Mervane2015 {

namespace {

void requireItem(const framework::FolderItemPtr& item, const char* operation) {
  if (!item) throw framework::NilObjectException(std::string(operation) + " the file item is nil");
}

native::Value sharedWorkspace() {
  // Registration comes before the message because the class is looked up by name.
  native::registerWorkspaceServices();
  return native::guardedSendToClass("NSWorkspace", "sharedWorkspace");
}

}  // namespace

bool launchWithApp(const framework::FolderItemPtr& item, const framework::String& applicationName) {
  requireItem(item, "Mervane2015.launchWithApp");
  TemporaryString path(framework::String(item->nativePath()));
  TemporaryString application(applicationName);
  native::Value workspace = sharedWorkspace();
  bool opened =
      native::guardedSend(workspace, "openFile:withApplication:", {path.get(), application.get()}).boolValue();
  // The log entry needs both a failed open and an unknown name. A known application that does not
  // start gives false without an entry.
  if (!opened && !native::hasApplicationNamed(applicationName.toUTF8()))
    framework::SystemLog::log("Mervane2015.launchWithApp no application named " + applicationName.toUTF8());
  return opened;
}

void showInFinder(const framework::FolderItemPtr& item) {
  requireItem(item, "Mervane2015.showInFinder");
  native::Value workspace = sharedWorkspace();
  native::Value array = native::guardedSendToClass("NSMutableArray", "array");
  // NSURLRef returns an autoreleased URL; the array retains it when it is added.
  native::guardedSend(array, "addObject:", {NSURLRef(item)});
  native::guardedSend(workspace, "activateFileViewerSelectingURLs:", {array});
}

native::Object* iconForFile(const framework::FolderItemPtr& item) {
  requireItem(item, "Mervane2015.iconForFile");
  TemporaryString path(framework::String(item->nativePath()));
  native::Value workspace = sharedWorkspace();
  return objectOf(native::guardedSend(workspace, "iconForFile:", {path.get()}));
}

framework::FolderItemPtr URLForApplicationToOpenURL(const framework::String& address) {
  native::Value workspace = sharedWorkspace();
  native::registerServiceClasses();
  TemporaryString text(address);
  native::Value url = native::guardedSendToClass("NSURL", "URLWithString:", {text.get()});
  const std::string path = native::filePathOfURL(native::guardedSend(workspace, "URLForApplicationToOpenURL:", {url}));
  // An empty path means that no application was found, and it becomes nil rather than an item
  // without a path.
  return path.empty() ? nullptr : framework::FolderItem::create(path);
}

coregraphics::CGImageRef previewImage(const framework::FolderItemPtr& item, double maximumSize, double scale) {
  requireItem(item, "Mervane2015.previewImage");
  // The size travels as single precision, as the thumbnail call takes it.
  double side = double(float(maximumSize));
  // A size of 128 at scale 2.0 asks for 256 pixels.
  double pixels = scale != 1.0 ? side * scale : side;
  // Written as a negated comparison so that NaN is refused too. The upper bound keeps the
  // conversion to int in range; that conversion drops fractions, so 100.5 becomes 100.
  if (!(pixels >= 1) || pixels > 1e6) return nullptr;
  QImage thumbnail = imageio::createThumbnail(item->nativePath(), int(pixels));
  // The Create call gives the caller a reference to release; a null thumbnail never reaches it.
  return thumbnail.isNull() ? nullptr : coregraphics::CGImageCreateWithQImage(thumbnail);
}

}  // namespace Mervane2015
