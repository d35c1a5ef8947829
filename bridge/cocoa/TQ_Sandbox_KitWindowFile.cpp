/*
 * Binds a window to a file by linking a fresh native document, the window's controller and the
 * window itself. Each call makes another document, even for a window bound before, while the
 * controller is looked up on the window first. Objects made here pass through keep, which stores
 * them in a list that is never emptied.
 */
#include "bridge/cocoa/TQ_Sandbox_KitWindowFile.h"

#include <vector>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "platform/framework/Exceptions.h"
#include "platform/native/NSDocument.h"
#include "platform/runtime/Registry.h"

namespace TQ_Sandbox_Kit {

namespace {

// The documents and window controllers made by bindings: they live on.
std::vector<native::Owned<native::Object>>& keptObjects() {
  // The vector itself is never deleted, so its owning entries are not released at exit either.
  static auto* kept = new std::vector<native::Owned<native::Object>>;
  return *kept;
}

native::Object* keep(native::Object* object) {
  // Nil is passed through without an entry, so the list holds only real objects.
  if (object) keptObjects().emplace_back(object);
  return object;
}

native::Object* made(const char* className) {
  return Mervane2015::init(Mervane2015::alloc(native::classNamed(className)));
}

}  // namespace

std::string windowIdentifier(const std::string& posixPath) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(posixPath.size() * 2);
  // The unsigned type matters: bytes above 127 could otherwise be negative and index outside the
  // digits. The path "/a" (bytes 2f and 61) becomes "2f61".
  for (unsigned char byte : posixPath) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

void folderitem(framework::ui::Window* window, const framework::FolderItemPtr& item) {
  native::registerDocumentClass();
  native::Object* document = keep(made("NSDocument"));
  if (!item) throw framework::NilObjectException("TQ_Sandbox_Kit.folderitem the file item is nil");
  native::guardedSend(document, "setFileURL:", {Mervane2015::NSURLRef(item)});
  if (!window) throw framework::NilObjectException("TQ_Sandbox_Kit.folderitem the window is nil");
  native::Object* nativeWindow = window->handle();
  native::Object* controller = native::guardedSend(nativeWindow, "windowController").object();
  if (!controller) {
    controller = keep(Mervane2015::objectOf(native::guardedSend(
        Mervane2015::alloc(native::classNamed("NSWindowController")), "initWithWindow:", {nativeWindow})));
    // Storing the controller on the window is what lets the next binding find it through
    // "windowController" and skip this branch.
    native::guardedSend(nativeWindow, "setWindowController:", {controller});
  }
  native::guardedSend(document, "addWindowController:", {controller});
  native::guardedSend(nativeWindow, "setRestorable:", {true});
  // A named variable keeps the native string alive until the message below has been sent.
  const Mervane2015::TemporaryString identifier(windowIdentifier(item->nativePath()));
  native::guardedSend(nativeWindow, "setIdentifier:", {identifier.get()});
  window->setTitle(item->displayName());
}

}  // namespace TQ_Sandbox_Kit
