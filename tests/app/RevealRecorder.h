/*
 * Swaps the workspace class's reveal method for a closure that appends the native path of the URL
 * it is given to a list, and puts the previous implementation back on destruction.
 */
#pragma once
// Takes what the workspace is asked to reveal while it lives.
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "platform/native/Foundation.h"
#include "platform/native/ServiceClasses.h"
#include "platform/runtime/Registry.h"

namespace testing_support {

class RevealRecorder {
 public:
  RevealRecorder() {
    native::registerServiceClasses();
    workspace_ = native::classNamed("NSWorkspace");
    previous_ = native::replaceMethod(
        workspace_, "activateFileViewerSelectingURLs:", "v@:@",
        [this](const native::Value&, native::SEL, const native::Arguments& args) -> native::Value {
          // Only the first URL of the array is recorded: a request for three files adds one path.
          native::Object* first = native::sendMessage(args[0], "objectAtIndex:", {int64_t(0)}).object();
          const std::string url = native::stringText(native::sendMessage(first, "absoluteString").object());
          paths.push_back(framework::FolderItem::fromURL(url)->nativePath());
          return native::Value();
        });
  }
  ~RevealRecorder() { native::replaceMethod(workspace_, "activateFileViewerSelectingURLs:", "v@:@", previous_); }
  // A copy would restore the method a second time, while the installed closure would go on writing
  // to the first object.
  RevealRecorder(const RevealRecorder&) = delete;
  RevealRecorder& operator=(const RevealRecorder&) = delete;
  std::vector<std::string> paths;

 private:
  native::ClassRecord* workspace_ = nullptr;
  native::Implementation previous_;
};

}  // namespace testing_support
