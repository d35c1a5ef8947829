#pragma once
// The update engine: one window, used through its single instance, that
// fetches the update document, offers the first newer build that suits
// this machine, downloads its package into a private folder, checks the
// package's digest and Ed25519ph signature, and hands the verified package
// to the desktop's installer before the application quits.
//
// mode: 0 nothing under way, 1 the document is being fetched, 2 a package
// is being downloaded. A silent check keeps the window hidden unless it
// offers an update; its failures only reach the system log, except that
// a download the user started reports its failure with a dialog.
//
// Nothing is installed unless the package's HMAC matches the record's
// fileSignature and its Ed25519ph signature (the record's
// installerSignature) verifies under the pinned public key
// packageSignature; an empty key or signature refuses the package. Both
// checks run on every path to installation, a package already downloaded
// included.
//
// Main thread only: the socket's events arrive from the run loop, and the
// questions are window-modal dialogs whose handlers wait for the answer.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/HTTPSocket.h"
#include "platform/framework/Localized.h"
#include "platform/framework/ui/Window.h"
#include "services/updateInfomation.h"

namespace framework::ui {
class ImageWell;
class Label;
class MenuItem;
class ProgressBar;
class PushButton;
class TextArea;
}  // namespace framework::ui

class TQUpdateEnginev7 : public framework::ui::Window {
 public:
  static FRAMEWORK_K(kUpdateAvailable, "TQUpdateEnginev7.kUpdateAvailable",
                     "Version <vNum> was made available on <date>, would you like to update?")

      // ------------------------------------------------------------ shared settings
      static bool isSilent;
  // The update document's address; empty refuses every check.
  static std::string updateFileURL;
  // Offers test builds too; once a check included them, every later check
  // of the run does.
  static bool includeTestVersion;
  // The pinned Ed25519 public key (Base64) that package signatures must
  // verify under; empty refuses every package.
  static std::string packageSignature;

  // The open window of the class, or a new hidden one.
  static TQUpdateEnginev7* instance();
  // The open window; nil when there is none.
  static TQUpdateEnginev7* openInstance();

  // How "Quit && Update" quits: framework::ui::Application::Quit(0) unless
  // a test replaces it (an empty function puts that back).
  static void setQuitFunction(std::function<void()> quit);

  // Starts a check; returns once the request is under way or refused.
  void checkforupdate();
  // A silent check when the last automatic one ("lastUpdateCheck" in the
  // user defaults, seconds since 1904) is more than a day old; nothing
  // otherwise, a future value included.
  void automatedUpdateCheck();

  // The package's file name for a download link: the last segment of its
  // path, percent-decoded, without query or fragment; "", ".", ".." and a
  // name holding "/" or NUL give "update-package".
  static std::string packageFileName(const std::string& link);
  // The link up to and including the last "/" of its path.
  static std::string linkFolder(const std::string& link);

  int32_t mode() const { return mode_; }
  const framework::FolderItemPtr& downloadFolder() const { return downloadFolder_; }
  const updateInfomationPtr& updateToDownload() const { return updateToDownload_; }

  // The controls.
  framework::ui::ImageWell* appIcon() const { return appIcon_; }
  framework::ui::Label* message() const { return message_; }
  framework::ui::PushButton* updateButton() const { return updateButton_; }
  framework::ui::ProgressBar* ProgressBar1() const { return progressBar1_; }
  framework::ui::TextArea* updateDetails() const { return updateDetails_; }
  framework::HTTPSocket& fileCheckSocket() const { return *fileCheckSocket_; }
  framework::ui::Label* downloadFileDetails() const { return downloadFileDetails_; }

  // The handlers.
  void appIcon_Open();
  void updateButton_Action();
  bool updateButton_ConstructContextualMenu(framework::ui::MenuItem* base, int32_t x, int32_t y);
  bool updateButton_ContextualMenuAction(framework::ui::MenuItem* item);
  void fileCheckSocket_DownloadComplete(const std::string& file);
  void fileCheckSocket_ReceiveProgress(int64_t received, int64_t total);
  void fileCheckSocket_PageReceived(const std::string& content);
  void fileCheckSocket_Error(int32_t code);
  bool Event_CancelClose();
  void Event_Open() {}

 protected:
  bool CancelClose() override { return Event_CancelClose(); }
  void Close() override;
  void Open() override;
  void Resized() override;

 private:
  TQUpdateEnginev7();
  ~TQUpdateEnginev7() override;

  void CreateControls();
  void layoutControls();
  void collapse();
  void expand();
  void offer(const std::vector<updateInfomationPtr>& updates);
  void addDetails(const updateInfomation& record);
  std::string releaseText(const updateInfomation& record) const;
  void startDownload(const framework::FolderItemPtr& target);
  // Both package checks; the message of the failed one, "" when it passes.
  std::string packageProblem(const framework::FolderItemPtr& file) const;
  void reject(const std::string& problem, const framework::FolderItemPtr& file);
  void showFailure(const std::string& explanation);
  void UpdateThisApp(const framework::FolderItemPtr& file);
  void saveCopy(const framework::FolderItemPtr& file);
  // Closes without the close question.
  void closeSelf();

  int32_t mode_ = 0;
  framework::FolderItemPtr downloadFolder_;
  // Why the download folder was refused; "" when it is fine.
  std::string downloadFolderProblem_;
  updateInfomationPtr updateToDownload_;
  bool closingItself_ = false;
  int32_t detailsBottomGap_ = 30;

  framework::ui::ImageWell* appIcon_ = nullptr;
  framework::ui::Label* message_ = nullptr;
  framework::ui::PushButton* updateButton_ = nullptr;
  framework::ui::ProgressBar* progressBar1_ = nullptr;
  framework::ui::TextArea* updateDetails_ = nullptr;
  framework::HTTPSocketPtr fileCheckSocket_;
  framework::ui::Label* downloadFileDetails_ = nullptr;
};
