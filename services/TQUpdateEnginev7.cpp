/*
 * Takes an update from the check to its installation within one window: it fetches the list of
 * updates, offers the first one, downloads its package, verifies it and hands it to the system.
 * mode_ steers all of this: 0 is idle, 1 means the list is being fetched and 2 a package is being
 * downloaded, and the button and the socket handlers read it to know what an event belongs to. A
 * package, fresh or left from an earlier run, has to pass packageProblem before UpdateThisApp
 * offers to open it. The static settings outlive the window and must be filled before
 * checkforupdate. Most failures end in closeSelf, which defers the deletion so that the running
 * handler can finish.
 */
#include "services/TQUpdateEnginev7.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/tarnwellApplication.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/Digests.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/InputState.h"
#include "platform/framework/PrivateFolder.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/Application.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/HandledControls.h"
#include "platform/framework/ui/ImageWell.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/framework/ui/ProgressBar.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/TextArea.h"
#include "platform/native/AddressOpener.h"
#include "platform/runtime/Registry.h"
#include "services/updateDocument.h"

bool TQUpdateEnginev7::isSilent = false;
std::string TQUpdateEnginev7::updateFileURL;
bool TQUpdateEnginev7::includeTestVersion = false;
std::string TQUpdateEnginev7::packageSignature;

namespace {

constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 400;
// Just enough for the message and the button row: the message ends at 14 + 47 = 61, the row starts
// at 102 - 40 = 62 and ends at 82, which leaves 20 below.
constexpr int32_t kCollapsedHeight = 102;
// Both the caption of the context menu item and the text it is recognised by when chosen.
constexpr const char* kBrowserItem = "Download via Browser...";
constexpr const char* kFailedMessage = "Update failed, please try again later.";
constexpr const char* kFileSignatureMessage =
    "The signature of the downloaded file, doesn't match the expected signature.";
constexpr const char* kCodeSignatureMessage =
    "The code signature of the downloaded file, doesn't match the expected code signature.";
constexpr const char* kRejectExplanation =
    "The update will not be installed, please contact Pellorin for further assistance.";

// Does not own the window. Close clears it at once, so a window that is waiting for its deletion
// is no longer handed out.
TQUpdateEnginev7*& theInstance() {
  static TQUpdateEnginev7* instance = nullptr;
  return instance;
}

// Optional replacement for the plain application quit at the end of UpdateThisApp.
std::function<void()>& quitFunction() {
  static std::function<void()> quit;
  return quit;
}

// The update button: its events go to the window's handlers.
class UpdateButton : public framework::ui::PushButton {
 public:
  UpdateButton(QWidget* parent, TQUpdateEnginev7* window) : PushButton("Update", parent), window_(window) {}

 protected:
  // Each event is forwarded to the window, which must outlive the button; as the button sits in
  // the window's content, it does.
  void Action() override { window_->updateButton_Action(); }
  bool ConstructContextualMenu(framework::ui::MenuItem* base, int32_t x, int32_t y) override {
    return window_->updateButton_ConstructContextualMenu(base, x, y);
  }
  bool ContextualMenuAction(framework::ui::MenuItem* item) override {
    return window_->updateButton_ContextualMenuAction(item);
  }

 private:
  TQUpdateEnginev7* window_;
};

// $XDG_CACHE_HOME/<bundle identifier>/updates; "" without a cache folder.
std::string downloadFolderPath() {
  const framework::FolderItemPtr cache = framework::SpecialFolder::caches();
  if (!cache) return {};
  return cache->nativePath() + "/" + Mervane2015::bundleIdentifier().toUTF8() + "/updates";
}

// Leaves the text unchanged when the placeholder is missing, and replaces only its first
// occurrence.
void replaceFirst(std::string& text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
}

// The path part of a link: without scheme and host, query and fragment.
std::string pathOf(const std::string& link, size_t& pathStart) {
  // The path ends at the first "?" or "#", whichever comes first, so slashes in a query are not
  // taken for folders.
  size_t end = link.find_first_of("?#");
  if (end == std::string::npos) end = link.size();
  pathStart = 0;
  const size_t scheme = link.find("://");
  // A "://" that appears only inside the query does not count as the link's scheme. Without a
  // scheme the path starts at 0.
  if (scheme != std::string::npos && scheme < end) {
    // Skips the separator: with "http" it stands at 4, so the search starts at 7, where the host
    // begins.
    const size_t slash = link.find('/', scheme + 3);
    // A host with no slash before the query or the end gives an empty path that starts at end.
    pathStart = slash == std::string::npos || slash > end ? end : slash;
  }
  return link.substr(pathStart, end - pathStart);
}

// Other schemes are turned away by both users of a package link, the download and the browser menu
// item.
bool isWebLink(const std::string& link) {
  return framework::startsWithIgnoringASCIICase(link, "http://") ||
         framework::startsWithIgnoringASCIICase(link, "https://");
}

}  // namespace

TQUpdateEnginev7* TQUpdateEnginev7::instance() {
  if (!theInstance()) theInstance() = new TQUpdateEnginev7();
  return theInstance();
}

TQUpdateEnginev7* TQUpdateEnginev7::openInstance() { return theInstance(); }

void TQUpdateEnginev7::setQuitFunction(std::function<void()> quit) { quitFunction() = std::move(quit); }

TQUpdateEnginev7::TQUpdateEnginev7() : fileCheckSocket_(std::make_shared<framework::HTTPSocket>()) {
  setTitle("Untitled");
  resize(kWidth, kHeight);
  setMinimumContentSize(kWidth, kHeight);
  setMaximumContentSize(32000, 32000);
  setResizeable(false);
  setFullScreenButton(false);
  CreateControls();
  layoutControls();
  Event_Open();
}

TQUpdateEnginev7::~TQUpdateEnginev7() {
  if (theInstance() == this) theInstance() = nullptr;
  // The handlers capture this, and the shared socket may outlive the window, so they are removed
  // before the socket is disconnected: nothing it reports from then on can reach a window being
  // destroyed.
  fileCheckSocket_->setPageReceivedHandler({});
  fileCheckSocket_->setErrorHandler({});
  fileCheckSocket_->setReceiveProgressHandler({});
  fileCheckSocket_->setDownloadCompleteHandler({});
  fileCheckSocket_->Disconnect();
}

void TQUpdateEnginev7::CreateControls() {
  QWidget* content = centralWidget();
  appIcon_ = new framework::ui::ImageWell(content);
  framework::ui::place(appIcon_, 20, 14, 32, 32);

  message_ = new framework::ui::Label("Checking to see if there is an update available...", content);
  message_->setMultiline(true);
  message_->setTextFont("System");

  updateButton_ = new UpdateButton(content, this);
  updateButton_->setEnabled(false);
  updateButton_->setDefaultButton(true);

  progressBar1_ = new framework::ui::ProgressBar(content);
  progressBar1_->setMaximumValue(100);
  progressBar1_->setValue(50);
  progressBar1_->hide();

  updateDetails_ = new framework::ui::TextArea(content);
  updateDetails_->setReadOnly(true);
  updateDetails_->setStyled(true);
  updateDetails_->setHasBorder(true);
  updateDetails_->setTextFont("System");
  updateDetails_->setBackgroundColor(framework::Color::rgb(255, 255, 255));

  downloadFileDetails_ = new framework::ui::Label("Untitled", content);
  downloadFileDetails_->setTextFont("SmallSystem");
  downloadFileDetails_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  downloadFileDetails_->hide();

  // A request without a target file ends in the page handler, one with a target file in the
  // download handler, so the list and the package arrive by different routes over the same socket.
  fileCheckSocket_->setPageReceivedHandler([this](framework::HTTPSocket&, const std::string&, int32_t,
                                                  const framework::HTTPSocket::Headers&,
                                                  const std::string& body) { fileCheckSocket_PageReceived(body); });
  fileCheckSocket_->setErrorHandler([this](framework::HTTPSocket&, int32_t code) { fileCheckSocket_Error(code); });
  fileCheckSocket_->setReceiveProgressHandler([this](framework::HTTPSocket&, int64_t received, int64_t total) {
    fileCheckSocket_ReceiveProgress(received, total);
  });
  fileCheckSocket_->setDownloadCompleteHandler(
      [this](framework::HTTPSocket&, const std::string&, int32_t, const framework::HTTPSocket::Headers&,
             const std::string& file) { fileCheckSocket_DownloadComplete(file); });

  framework::UnhandledException::guard([this] { appIcon_Open(); });
}

void TQUpdateEnginev7::appIcon_Open() {
  tarnwell::setImageFrameStyle(appIcon_, 0);
  tarnwell::setImageScaling(appIcon_, 3);
  Pixelbrae::setImage(appIcon_, Pixelbrae::imageNamed("NSImageNameApplicationIcon"));
}

// The designed layout, kept at the window's size: the message and the
// details follow the right edge, the button, the bar and the package line
// the bottom edge.
void TQUpdateEnginev7::layoutControls() {
  const int32_t w = QMainWindow::width();
  const int32_t h = QMainWindow::height();
  framework::ui::place(message_, 64, 14, w - 84, 47);
  framework::ui::place(updateButton_, w - 100, h - 40, 80, 20);
  framework::ui::place(progressBar1_, 20, h - 40, w - 132, 20);
  // At the designed 600 by 400 the details are 284 high. At the collapsed height of 102 the
  // difference is -14, which is held at 0.
  framework::ui::place(updateDetails_, 0, 58, w, std::max(0, h - 116));
  // The gap is a member because offer changes it to 40, which puts this line exactly where the
  // progress bar lies.
  framework::ui::place(downloadFileDetails_, 20, h - detailsBottomGap_, w - 132, 20);
}

void TQUpdateEnginev7::Open() {
  layoutControls();
  framework::UnhandledException::guard([this] { Event_Open(); });
}

void TQUpdateEnginev7::Resized() { layoutControls(); }

void TQUpdateEnginev7::collapse() {
  // The minimum is lowered first, as the old one of 400 would stand in the way of the smaller
  // size.
  setMinimumContentSize(kWidth, kCollapsedHeight);
  resize(QMainWindow::width(), kCollapsedHeight);
  layoutControls();
}

void TQUpdateEnginev7::expand() {
  // Here the order is the reverse of collapse: the window grows first and the minimum then follows
  // it.
  resize(QMainWindow::width(), kHeight);
  setMinimumContentSize(kWidth, kHeight);
  layoutControls();
}

void TQUpdateEnginev7::closeSelf() {
  // Tells Event_CancelClose that the code itself is closing, so the user is not asked about
  // stopping a download.
  closingItself_ = true;
  close();
}

void TQUpdateEnginev7::Close() {
  if (theInstance() == this) theInstance() = nullptr;
  fileCheckSocket_->Disconnect();
  // Deferred because closing often starts inside one of this window's own handlers, such as a
  // socket error or a button press, which still has to return through this object.
  deleteLater();
}

// ------------------------------------------------------------ checks

void TQUpdateEnginev7::checkforupdate() {
  if (updateFileURL.empty()) {
    framework::ui::MsgBox("Failed to check for update\n\nSource URL is nil");
    framework::SystemLog::log("TQUpdateEnginev7.checkforupdate URL is nil");
    closeSelf();
    return;
  }
  if (isSilent) hide();
  setTitle(tarnwell::localizedAppName().toUTF8());
  collapse();
  // Set before the request, since fileCheckSocket_PageReceived reads an answer as an update list
  // only in mode 1.
  mode_ = 1;
  // The flag is static and nothing here resets it, so later checks in the same run include test
  // versions too.
  if (framework::optionKeyDown()) includeTestVersion = true;
  // Prepared once per window. A failure does not stop the check: it is kept in
  // downloadFolderProblem_ and shown when the user asks for the download.
  if (!downloadFolder_) {
    const std::string path = downloadFolderPath();
    downloadFolder_ = framework::FolderItem::create(path);
    try {
      // Thrown to share the handler below, so a missing cache folder is recorded and logged like
      // one that cannot be created.
      if (path.empty()) throw framework::IOException("No cache folder is known (HOME is not set)");
      framework::makePrivateFolder(path);
      downloadFolderProblem_.clear();
    } catch (const framework::IOException& e) {
      downloadFolderProblem_ = e.what();
      framework::SystemLog::log(std::string("TQUpdateEnginev7.checkforupdate ") + e.what());
    }
  }
  if (!isSilent) show();
  fileCheckSocket_->Get(updateFileURL);
}

void TQUpdateEnginev7::automatedUpdateCheck() {
  const framework::String key("lastUpdateCheck");
  const double last = Preferences::doubleForKey(key);
  const double now = framework::DateTexts::now()->totalSeconds();
  // More than a day in seconds: after exactly 86400 nothing happens yet, after 86401 the check
  // runs.
  if (now - last > 86400) {
    isSilent = true;
    checkforupdate();
    // Stored as soon as the request has been started, whatever comes of it, so a failed check is
    // not repeated until a day has passed. Only locals are used here, as the check may already
    // have closed the window.
    Preferences::setDoubleforKey(now, key);
  }
}

// ------------------------------------------------------------ reception and offer

void TQUpdateEnginev7::fileCheckSocket_ReceiveProgress(int64_t received, int64_t total) {
  if (progressBar1_->isHidden()) progressBar1_->show();
  // Brings a 64-bit byte count into the bar's 32-bit range: -5 becomes 0 and 3000000000 becomes
  // 2147483647.
  const auto clamp = [](int64_t v) { return int32_t(std::min<int64_t>(std::max<int64_t>(v, 0), INT32_MAX)); };
  // An unknown total shows the busy bar.
  progressBar1_->setMaximumValue(total < 0 ? 0 : clamp(total));
  progressBar1_->setValue(clamp(received));
}

void TQUpdateEnginev7::fileCheckSocket_PageReceived(const std::string& content) {
  progressBar1_->hide();
  bool nothingToOffer = false;
  if (mode_ == 1) {
    const updateDocumentPtr document = updateDocument::createFromData(content);
    if (!document) {
      message_->setText("No update found.");
      nothingToOffer = true;
    } else {
      // Passed on before the document is asked for its updates, and only ever switched on here.
      if (includeTestVersion) updateDocument::includeTestVersions = true;
      const std::vector<updateInfomationPtr> updates = document->updatesForThisMachine();
      if (updates.empty()) {
        message_->setText("Looks like you're up to date\nThere are no updates available at the moment.");
        nothingToOffer = true;
      } else {
        offer(updates);
      }
    }
  }
  // Back to idle after an offer as well, so the next press of the button starts a download instead
  // of cancelling.
  mode_ = 0;
  // A silent check with no result disappears unseen. With an offer the window stays, because offer
  // has shown it; a check that is not silent leaves its message standing.
  if (isSilent && nothingToOffer) closeSelf();
}

std::string TQUpdateEnginev7::releaseText(const updateInfomation& record) const {
  return framework::DateTexts::abbreviatedDate(*record.releaseDate());
}

void TQUpdateEnginev7::offer(const std::vector<updateInfomationPtr>& updates) {
  // The list must not be empty. Its first record is the one named in the message and downloaded
  // later; the others appear only in the details.
  const updateInfomation& first = *updates.front();
  std::string text = kUpdateAvailable();
  replaceFirst(text, "<vNum>", first.displayVersion);
  replaceFirst(text, "<date>", releaseText(first));
  message_->setText(text);

  // The package line takes the place of the progress bar, which is hidden at this point.
  detailsBottomGap_ = 40;
  downloadFileDetails_->setTop(progressBar1_->top());
  downloadFileDetails_->setText(first.downloadDisplaySize + "; " + first.downloadLink);
  downloadFileDetails_->show();
  updateToDownload_ = updates.front();

  // Clears the details, as addDetails only appends.
  updateDetails_->setText("");
  for (const updateInfomationPtr& record : updates) addDetails(*record);

  updateButton_->setEnabled(true);
  // Restores the full height before resizing is allowed and the window, hidden so far in a silent
  // check, is shown.
  expand();
  setResizeable(true);
  show();
}

void TQUpdateEnginev7::addDetails(const updateInfomation& record) {
  // Remembered so that the change notes of a test version go back to the normal colour after its
  // dark red heading.
  const framework::Color standard = updateDetails_->selTextColor();
  // Each style is set before the text it applies to: the heading is bold, and the notes are
  // inserted after bold is switched off.
  updateDetails_->setSelBold(true);
  if (record.isTestVersion) updateDetails_->setSelTextColor(framework::Color::rgb(128, 0, 0));
  updateDetails_->setSelText("Version " + record.displayVersion + "; released " + releaseText(record));
  if (record.isTestVersion) {
    updateDetails_->setSelText(" (TESTING VERSION)");
    updateDetails_->setSelTextColor(standard);
  }
  updateDetails_->setSelBold(false);
  updateDetails_->setSelText("\n" + record.versionChanges + "\n\n");
}

void TQUpdateEnginev7::fileCheckSocket_Error(int32_t code) {
  // Read before mode_ is reset below. It makes a failed download visible even when the check that
  // led to it was silent.
  const bool userDownload = mode_ == 2;
  if (isSilent)
    framework::SystemLog::log("TQUpdateEnginev7.fileCheckSocket.Error Update failed: " + std::to_string(code));
  if (!isSilent || userDownload) {
    // The transfer is over, so the window counts as idle while the message is open.
    mode_ = 0;
    progressBar1_->hide();
    showFailure(code == framework::HTTPSocket::kNameNotResolved
                    ? "Unable to connect to Pellorin, please double check your internet connection."
                    : "Error Code: " + std::to_string(code));
  }
  // Every failure ends the window; after a silent check the log entry is the only trace.
  closeSelf();
}

void TQUpdateEnginev7::showFailure(const std::string& explanation) {
  framework::ui::MessageDialogWithin(this, title(), kFailedMessage, explanation, 0);
}

// ------------------------------------------------------------ the window's actions

std::string TQUpdateEnginev7::packageFileName(const std::string& link) {
  size_t pathStart = 0;
  const std::string path = pathOf(link, pathStart);
  const size_t slash = path.rfind('/');
  const std::string segment = slash == std::string::npos ? path : path.substr(slash + 1);
  // Decoded after the split at the last slash: a path ending in "/files/My%20Cards.pkg" gives "My
  // Cards.pkg".
  const std::string name = framework::DecodeURLComponent(framework::String(segment)).toUTF8();
  // An encoded slash turns into a real one only through the decoding, so the name is tested
  // afterwards. Names that are empty, point to a folder or contain a slash or a null character
  // give way to a fixed name, which keeps the target directly inside the download folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return "update-package";
  return name;
}

std::string TQUpdateEnginev7::linkFolder(const std::string& link) {
  size_t pathStart = 0;
  const std::string path = pathOf(link, pathStart);
  const size_t slash = path.rfind('/');
  // The link has a host but no path, so the slash is added.
  if (slash == std::string::npos) return link.substr(0, pathStart) + "/";
  // The slash was found within the path, so the start of the path is added back: with a path from
  // 20 and its last slash at 6, the first 27 characters are kept.
  return link.substr(0, pathStart + slash + 1);
}

void TQUpdateEnginev7::updateButton_Action() {
  // While a transfer runs, the same button cancels it. The chosen update is kept, so another press
  // starts over.
  if (mode_ != 0) {
    mode_ = 0;
    fileCheckSocket_->Disconnect();
    updateButton_->setCaption("Update");
    return;
  }
  if (!updateToDownload_) return;
  // The folder could not be prepared during the check; this is the first point where the user
  // hears of it.
  if (!downloadFolderProblem_.empty() || !downloadFolder_) {
    showFailure(downloadFolderProblem_);
    closeSelf();
    return;
  }
  const std::string link = updateToDownload_->downloadLink;
  if (!isWebLink(link)) return;
  const framework::FolderItemPtr target = downloadFolder_->child(packageFileName(link));
  if (target->exists()) {
    // A package left from an earlier run is verified again and then used without a download.
    // Holding the option key skips this and forces a fresh copy.
    if (!framework::optionKeyDown() && packageProblem(target).empty()) {
      UpdateThisApp(target);
      return;
    }
    try {
      // A leftover that failed the checks, or is not wanted, has to go before the new download
      // takes its name.
      target->remove();
    } catch (const framework::IOException& e) {
      showFailure(e.what());
      closeSelf();
      return;
    }
  }
  startDownload(target);
}

void TQUpdateEnginev7::startDownload(const framework::FolderItemPtr& target) {
  const std::string link = updateToDownload_->downloadLink;
  // Set before the request, because fileCheckSocket_DownloadComplete ignores a file that arrives
  // in any other mode.
  mode_ = 2;
  try {
    // Prepared again, as the folder may have been removed since the check.
    framework::makePrivateFolder(downloadFolder_->nativePath());
    fileCheckSocket_->Get(link, target->nativePath());
  } catch (const framework::IOException& e) {
    // Nothing is being downloaded after this failure, so the mode is reset before the message and
    // the closing.
    mode_ = 0;
    showFailure(e.what());
    closeSelf();
    return;
  }
  updateButton_->setCaption("Cancel");
  collapse();
  message_->setText("Downloading the file \"" + target->name() + "\"...\nFrom " + linkFolder(link));
  // The line shares its place with the progress bar, which appears with the first progress report.
  downloadFileDetails_->hide();
}

bool TQUpdateEnginev7::updateButton_ConstructContextualMenu(framework::ui::MenuItem* base, int32_t, int32_t) {
  base->append(new framework::ui::MenuItem(kBrowserItem));
  return true;
}

bool TQUpdateEnginev7::updateButton_ContextualMenuAction(framework::ui::MenuItem* item) {
  // Returning false leaves an unknown item unhandled. The browser item counts as handled even when
  // there is no link that can be opened.
  if (!item || item->text() != kBrowserItem) return false;
  if (updateToDownload_ && isWebLink(updateToDownload_->downloadLink))
    native::openAddress(updateToDownload_->downloadLink);
  return true;
}

bool TQUpdateEnginev7::Event_CancelClose() {
  // A result of true keeps the window open. The question is skipped when no transfer runs, when
  // the code closes the window itself and when the window is hidden, as during a silent check.
  if (mode_ == 0 || closingItself_ || isHidden()) return false;
  framework::ui::MessageDialogContent question;
  question.window = this;
  question.title = title();
  question.message = "Are you sure you wish to stop the current download?";
  question.explanation = "There is a download in progress, closing this window will stop the download.";
  question.actionCaption = "Stop Download";
  question.cancelCaption = "Cancel";
  return framework::ui::MessageDialogAsk(question) == framework::ui::MessageDialogCancelButton;
}

// ------------------------------------------------------------ verification and installation

std::string TQUpdateEnginev7::packageProblem(const framework::FolderItemPtr& file) const {
  // Needs updateToDownload_ to be set. An empty result means that both checks passed, otherwise it
  // is the message to show.
  std::string digest;
  try {
    digest = updateDocument::createFileSignature(file);
  } catch (const framework::IOException&) {
    // A file that cannot be read counts as one whose digest does not match.
    return kFileSignatureMessage;
  }
  // The digest is compared first, without regard to letter case; only a matching file goes on to
  // the signature check.
  if (!framework::equalsIgnoringASCIICase(digest, updateToDownload_->fileSignature)) return kFileSignatureMessage;
  // Checks the file against the record's installerSignature with the static packageSignature,
  // which comes from the program and not from the update record.
  if (!framework::Ed25519ph::verifyFile(file->nativePath(), updateToDownload_->installerSignature, packageSignature))
    return kCodeSignatureMessage;
  return {};
}

void TQUpdateEnginev7::fileCheckSocket_DownloadComplete(const std::string& path) {
  // Drops a file whose download was cancelled in the meantime, since cancelling sets the mode to
  // 0.
  if (mode_ != 2) return;
  progressBar1_->hide();
  mode_ = 0;
  const framework::FolderItemPtr file = framework::FolderItem::create(path);
  // Verified before anything is offered, so UpdateThisApp receives only files that passed.
  const std::string problem = packageProblem(file);
  if (!problem.empty()) {
    reject(problem, file);
    return;
  }
  updateButton_->setCaption("Update");
  UpdateThisApp(file);
}

void TQUpdateEnginev7::reject(const std::string& problem, const framework::FolderItemPtr& file) {
  framework::ui::MessageDialogWithin(this, title(), problem, kRejectExplanation, 0);
  try {
    // Removed so that the file does not stay behind. If that fails it is only logged, as
    // updateButton_Action verifies any leftover again.
    file->remove();
  } catch (const framework::IOException& e) {
    framework::SystemLog::log(std::string("TQUpdateEnginev7.reject ") + e.what());
  }
  closeSelf();
}

// Expects a file that packageProblem has accepted. Cancelling leaves it in the download folder, so
// the next press of the button can ask again without downloading.
void TQUpdateEnginev7::UpdateThisApp(const framework::FolderItemPtr& file) {
  framework::ui::MessageDialogContent question;
  question.window = this;
  question.title = title();
  question.message = "\"" + tarnwell::localizedAppName().toUTF8() +
                     "\" must be quit, in order to update. Are you sure you want to update right now?";
  question.explanation =
      "You can always cancel the update and perform it later or save the update file elsewhere, so you can update "
      "at a more convenient time.";
  // The ampersand is doubled because Qt takes a single one in a button caption as the mark of a
  // shortcut key.
  question.actionCaption = "Quit && Update";
  question.cancelCaption = "Cancel";
  question.alternateCaption = "Save update to...";
  const int32_t answer = framework::ui::MessageDialogAsk(question);
  if (answer == framework::ui::MessageDialogActionButton) {
    // The package is opened before quitting, as nothing after the quit can be relied on to run.
    native::openAddress(file->urlPath());
    if (quitFunction())
      quitFunction()();
    else
      framework::ui::Application::Quit(0);
  } else if (answer == framework::ui::MessageDialogAlternateButton) {
    saveCopy(file);
  }
}

void TQUpdateEnginev7::saveCopy(const framework::FolderItemPtr& file) {
  const framework::ui::SaveFileAnswer answer =
      framework::ui::SaveFileDialog(this, "Save update to...", file->name(), "");
  // No file means that the user cancelled the dialog.
  if (!answer.file) return;
  // Copies instead of moving, so the verified package stays in the download folder for a later
  // update.
  if (!framework::copyFileAtomically(file->nativePath(), answer.file->nativePath()))
    framework::ui::MessageDialogWithin(this, title(), "Unable to save the file, sorry", std::strerror(errno), 0);
}
