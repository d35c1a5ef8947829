#pragma once
// The message catalogue window: the catalogue's pages (messagesGenerator.h)
// in a viewer, or, while the catalogue is built on the window's cooperative
// thread, a progress page whose bar a 333 ms timer moves along the build's
// counts.
//
// The shipped catalogue lies in "messages" of the read-only resources
// folder; a build goes to "messages" of the data folder, which is read
// while its "themeList.html" is no older than the shipped one's. Opening
// with Alt held, or with neither catalogue there, builds; a failed build
// shows "Unable to build the messages list." with the reason and stops.
//
// The viewer loads only files inside the folder shown (links resolved);
// every other address, "msg:" links included, is refused. At most one
// window exists (instance()). Closing it during a build ends the build at
// its next yield; the window goes once the build has unwound. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "library/messagesGenerator.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Thread.h"
#include "platform/framework/Timer.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/PagePanel.h"
#include "platform/framework/ui/ProgressBar.h"
#include "platform/framework/ui/Window.h"
#include "platform/framework/web/HTMLViewer.h"

namespace messagesWindow {

class messagesWindow : public framework::ui::Window {
 public:
  static constexpr const char* kFolderName = "messages";
  static constexpr const char* kFailureText = "Unable to build the messages list.";

  // The window that exists, else a new one, shown.
  static messagesWindow* instance();
  // The window that exists; nil when there is none.
  static messagesWindow* existing();
  // Shows the window (the application's "viewMessages" command).
  static void viewMessages();

  // The shipped catalogue and the built one ("messages" in the resources
  // and in the data folder); nil when that folder is unknown.
  static framework::FolderItemPtr shippedFolder();
  static framework::FolderItemPtr builtFolder();
  // The catalogue to show: the built one when its "themeList.html" is no
  // older than the shipped one's, else the shipped one when it exists; nil
  // when neither can be read.
  static framework::FolderItemPtr readableFolder();
  // Builds the catalogue into the folder on the calling thread, copying
  // "index.html" and "styleData.css" from `staticSource` when it holds
  // them; raises as messagesGenerator::HTMLGenerator_Run does.
  static void buildCatalogue(const framework::FolderItemPtr& folder,
                             const framework::FolderItemPtr& staticSource = nullptr);

  ~messagesWindow() override;

  framework::ui::PagePanel* PagePanel1() const { return pagePanel_; }
  framework::web::HTMLViewer* HTMLViewer1() const { return viewer_; }
  framework::ui::Canvas* Canvas1() const { return canvas_; }
  framework::ui::Label* Label1() const { return label_; }
  framework::ui::Label* reasonLabel() const { return reason_; }
  framework::ui::ProgressBar* ProgressBar1() const { return progressBar_; }
  framework::Thread* HTMLGenerator() const { return generatorThread_.get(); }
  framework::Timer* progressTimer() const { return progressTimer_.get(); }
  const messagesGenerator& generator() const { return generator_; }
  // The folder shown or being built.
  framework::FolderItemPtr messagesFolder() const { return generator_.messagesFolder; }
  // The reason of a failed build; "" while none failed.
  const std::string& failure() const { return failure_; }

  // Handlers.
  // True refuses the navigation.
  bool HTMLViewer1_CancelLoad(const std::string& url);
  void HTMLGenerator_Run();
  void progressTimer_Action();
  // Shows the catalogue page and loads the folder's "index.html".
  void displayFolder();

 protected:
  void Open() override;
  bool CancelClose() override;
  void Close() override;
  // Also raised at every step of a live resize: re-centres the progress.
  void Resized() override;

 private:
  messagesWindow();
  void Layout();
  void CreateControls();
  void startBuild();
  void showFailure();
  void closeTimer_Action();

  class viewer;
  class thread;

  messagesGenerator generator_;
  std::string failure_;
  framework::ui::PagePanel* pagePanel_ = nullptr;
  framework::web::HTMLViewer* viewer_ = nullptr;
  framework::ui::Canvas* canvas_ = nullptr;
  framework::ui::Label* label_ = nullptr;
  framework::ui::Label* reason_ = nullptr;
  framework::ui::ProgressBar* progressBar_ = nullptr;
  std::shared_ptr<framework::Thread> generatorThread_;
  std::unique_ptr<framework::Timer> progressTimer_;
  std::unique_ptr<framework::Timer> closeTimer_;
};

}  // namespace messagesWindow
