#pragma once
// Hands one rendered card to a sharing destination: the mail client, a
// photo application, or any other sharing service through the ShareAgent
// helper program, started as a separate process and watched by the process
// wrapper's polling (every 1000 ms while a helper runs).
//
// The owner supplies the file (and optionally a text) through
// `collectItem`. A share that cannot be made shows one message box, "Unable
// to share the card.", with the reason; a helper that ends with status 0
// shows nothing. `completed` is raised as the wrapper raises it.
//
// Main thread only.
#include <functional>

#include "bridge/cocoa/NSTask.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"

class TQSharingDelegate : public NSTask {
 public:
  TQSharingDelegate();
  std::string className() const override { return "TQSharingDelegate"; }

  // Collects the file through `collectItem` and sends it along the route of
  // the identifier (compared ignoring case); never waits for a helper. A
  // second helper share ends the first helper.
  void shareViaService(const framework::String& serviceName);

  // The owner's handler of `collectItem`: sets `file` (nil on entry) to the
  // file to share and may set `text` (empty on entry).
  using CollectItemHandler = std::function<void(const framework::String& serviceName, framework::FolderItemPtr& file,
                                                framework::String& text)>;
  void setCollectItemHandler(CollectItemHandler handler) { collectItemHandler_ = std::move(handler); }

  // The folder the helper is looked for from: "ShareAgent" in it, then
  // "../libexec/merrowick/ShareAgent" from it. Nil (the default): the
  // running program's folder.
  void setHelperSearchFolder(framework::FolderItemPtr folder) { helperSearchFolder_ = std::move(folder); }

  // The helper program's file, or nil when it is missing.
  framework::FolderItemPtr helperProgram() const;

  static constexpr const char* kUnableToShare = "Unable to share the card.";
  static constexpr const char* kNotAvailable = "This sharing service is not available on this system.";

 protected:
  // Raised first by shareViaService; the default calls the owner's handler.
  virtual void collectItem(const framework::String& serviceName, framework::FolderItemPtr& file,
                           framework::String& text);
  // Shows the failure box for a helper that did not end with status 0, then
  // raises the owner's `completed`.
  void completed() override;

 private:
  void shareThroughHelper(const framework::String& serviceName, const framework::FolderItemPtr& file,
                          const framework::String& text);
  static void showUnableToShare(const std::string& explanation);

  CollectItemHandler collectItemHandler_;
  framework::FolderItemPtr helperSearchFolder_;
};
