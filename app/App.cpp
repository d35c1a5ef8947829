#include "app/App.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/MenuBar1.h"
#include "app/mainWindow.h"
#include "bridge/cf/CFLocale.h"
#include "bridge/cocoa/Mervane2015HelpMenu.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/NSFontManager.h"
#include "bridge/cocoa/NSMediaLibraryBrowser.h"
#include "bridge/cocoa/NSPrintInfo.h"
#include "bridge/cocoa/NSPrinter.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "bridge/cocoa/tarnwellAppearance.h"
#include "bridge/cocoa/tarnwellMenus.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "editor/arrangeCommands.h"
#include "editor/cardEditor.h"
#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "images/imageLibrary.h"
#include "images/openFile.h"
#include "images/photoElement.h"
#include "library/cardShelfBuild.h"
#include "library/frameEditor.h"
#include "library/messagesWindow.h"
#include "library/styleDiagnostics.h"
#include "library/stylesManagement.h"
#include "model/jollipostTheme.h"
#include "model/ringColors.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/PrivateFolder.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Timer.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/framework/ui/SingleInstance.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/AddressOpener.h"
#include "print/printOptions.h"
#include "services/TQUpdateEnginev7.h"
#include "services/errorReporter2014r2.h"
#include "share/TQSocialMedia.h"
#include "share/subscribe.h"
#include "share/whatsNewLite.h"
#include "storage/TQRecentItems.h"

namespace {

constexpr const char* kSnapKey = "disableSnapToGuides";
constexpr const char* kTitleVisibilityKey = "windowTitleVisibility";

App::windowMaker& defaultWindowMaker() {
  static App::windowMaker maker;
  return maker;
}

App::cardFileOpener& cardOpener() {
  static App::cardFileOpener opener;
  return opener;
}

// The address of a key of resources/links.plist with `path` added to it;
// "" (logged) when it is not an https address.
std::string secureLink(const char* key, const std::string& path = {}) {
  std::string address = Mervane2015::linkAddress(key).toUTF8();
  if (address.rfind("https://", 0) != 0) {
    framework::SystemLog::log(std::string("App refuses the address of \"") + key +
                              "\", which is not https: " + address);
    return {};
  }
  if (path.empty()) return address;
  if (!address.empty() && address.back() == '/') address.pop_back();
  return address + path;
}

std::string absolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path made = std::filesystem::absolute(path, error);
  return error ? path : made.lexically_normal().string();
}

// The folder of the instance socket: the user's runtime folder, else one of
// the user's own under the temporary folder; "" (logged) when it cannot be
// made private.
std::string instanceFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = runtime && runtime[0] == '/' ? std::string(runtime) + "/" + App::kDesktopId
                                                          : std::filesystem::temp_directory_path().string() + "/" +
                                                                App::kDesktopId + "-" + std::to_string(::getuid());
  try {
    framework::makePrivateFolder(folder);
  } catch (const framework::RuntimeException& refused) {
    framework::SystemLog::log("App runs without a single instance: " + refused.message());
    return {};
  }
  return folder;
}

std::string yesNo(bool value) { return value ? "True" : "False"; }

}  // namespace

App::App(int& argc, char** argv) : framework::ui::Application(argc, argv) {
  setApplicationName("Merrowick");
  setOrganizationName("Merrowick");
  setDesktopName(kDesktopId);
  quitAfterOpen_ = hasOption("--quit-after-open");
  resetAsked_ = hasOption("--reset-preferences");
  installMenuBar();
  bindMenuHandlers();
  stages_ = standardStages();
}

App::~App() { delete mainWindow_; }

App* App::instance() { return dynamic_cast<App*>(framework::ui::Application::instance()); }

MenuBar1* App::menus() const { return static_cast<MenuBar1*>(menuBar()); }

void App::installMenuBar() {
  setMenuBar(std::make_unique<MenuBar1>());
  if (mainWindow_) menuBar()->showIn(mainWindow_);
}

void App::setDefaultWindowMaker(windowMaker maker) { defaultWindowMaker() = std::move(maker); }

void App::setCardFileOpener(cardFileOpener opener) { cardOpener() = std::move(opener); }

void App::bindMenuHandlers() {
  const std::pair<const char*, bool (App::*)()> handlers[] = {
      {"FileOpen", &App::_FileOpen_Action},
      {"FileCreateNewFrame", &App::_FileCreateNewFrame_Action},
      {"EditSnaptoGuides", &App::_EditSnaptoGuides_Action},
      {"FileSnapfitStyleDiagnostics", &App::_FileSnapfitStyleDiagnostics_Action},
      {"HelpMerrowickwebpage", &App::_HelpMerrowickwebpage_Action},
      {"ViewPhotoPicker", &App::_ViewPhotoPicker_Action},
      {"ViewDebugMasks", &App::_ViewDebugMasks_Action},
      {"HelpCheckforupdates", &App::_HelpCheckforupdates_Action},
      {"viewMessages", &App::_viewMessages_Action},
  };
  for (const auto& [name, handler] : handlers)
    addMenuHandler(name, [this, handler = handler] { return (this->*handler)(); });
}

// ------------------------------------------------------------ start-up

std::vector<App::startupStage> App::standardStages() {
  return {
      {"", [this] { Preferences::checkForHardReset(resetAsked_); }},
      {"", [this] { setAutoQuit(true); }},
      {"", [] { errorReporter2014r2::init(); }},
      {"Loading custom fonts",
       [] {
         if (framework::FolderItemPtr resources = Mervane2015::resourcesFolder())
           NSFontManager().registerFontsInFolder(resources->child("fonts"), NSFontManager::scopeProcess);
       }},
      {"Initalizing Merrowick resources",
       [] {
         jollipostTheme::makeThemeList();
         pageLayout::init();
         imageManagement::init();
         stylesManagement::init();
       }},
      {"Configuing menus", [this] { configureMenus(); }},
      {"Building Recent Items menu", [this] { TQRecentItems::InstallRecentMenu(menus()->named("FileMenu"), 2); }},
      {"Checking Application Support folder",
       [] {
         // Made with its missing parents; an existing folder is left alone.
         framework::FolderItemPtr data = Mervane2015::applicationSupport();
         if (data && !data->exists()) {
           std::error_code ignored;
           std::filesystem::create_directories(data->nativePath(), ignored);
         }
       }},
      {"Configuring Apple palletts",
       [] {
         tarnwell::setColorPanelShowsAlpha(true);
         NSMediaLibraryBrowser::setMediaLibraries(2);
       }},
      {"Configuring Social Media", [this] { configureSocialMedia(); }},
      {"Firing Update engine",
       [this] {
         TQUpdateEnginev7::updateFileURL = secureLink("UpdateDocument");
         TQUpdateEnginev7::packageSignature = Mervane2015::linkAddress("UpdatePublicKey").toUTF8();
         TQUpdateEnginev7::includeTestVersion = false;
         TQUpdateEnginev7::isSilent = true;
         startUpdateCheck();
       }},
      {"", [] { errorReporter2014r2::temporaryInfo.clear(); }},
  };
}

void App::configureMenus() {
  MenuBar1& bar = *menus();
  bar.named("EditPreferences")->setVisible(false);
  tarnwell::setAsWindowMenu(bar.named("WindowMenu"));
  tarnwell::setAsAboutMenuItem(bar.named("HelpAboutApp"));
  bar.named("ViewWindowTitle")->setVisible(tarnwell::vibrancyAvailable());
  // No media browser on this desktop: its item and separator stay hidden.
  bar.named("ViewPhotoPicker")->setVisible(false);
  bar.named("UntitledSeparator11")->setVisible(false);
  tarnwell::appendFullScreenMenuItem(bar.named("ViewMenu"));
  if (Pixelbrae::PBPicturePtr icon = Pixelbrae::imageNamed("NSImageNameApplicationIcon")) {
    Pixelbrae::PBPicturePtr small = Pixelbrae::softCopy(icon, -1, -1);
    if (small) {
      small->setSize(16, 16);
      Pixelbrae::setIcon(bar.named("HelpMerrowickwebpage"), small);
    }
  }
  framework::ui::MenuItem* help = bar.named("HelpMenu");
  help->append(Mervane2015::menuItemLikeUsOnFacebook());
  help->append(Mervane2015::menuItemMoreApps(false));
  subscribe::subscribe::addToMenu(help);
  whatsNewLite::addToMenu(help);
  errorReporter2014r2::gatherInforFunction = [this] { return gatherExtraSupportInfo(); };
  errorReporter2014r2::addToMenu(help);
  help->append(Mervane2015::menuItemApplicationHelp(secureLink("WebSite", "/cards/help/")));
  auto* catalogue = new framework::ui::MenuItem("Message Catalogue...");
  catalogue->setName("viewMessages");
  framework::ui::MenuBar::dispatchCommand(catalogue);
  help->append(catalogue);
  for (const pageLayout::arrangeCommand& command : pageLayout::arrangeCommands()) {
    framework::ui::MenuItem* item = bar.named(command.menuItemName);
    Pixelbrae::setIcon(item, Pixelbrae::imageNamed(command.imageName));
    if (Pixelbrae::PBPicturePtr picture = Pixelbrae::PBPictureOf(item)) picture->setTemplate(true);
  }
}

void App::configureSocialMedia() {
  TQSocialMedia::TQSocialMedia::setMessage("Made my cards with " + Mervane2015::localizedAppName().toUTF8());
  TQSocialMedia::TQSocialMedia::setProductURL(secureLink("ProductPage"));
  TQSocialMedia::TQSocialMedia::setAppStoreMode(false);
  TQSocialMedia::TQSocialMedia::setSubscriptionAction([this] { showSubscriptionWindow(); });
  const framework::String siteName = Mervane2015::linkAddress("DownloadSiteName");
  TQSocialMedia::TQSocialMedia::AddReviewLink(siteName, Pixelbrae::imageNamed(siteName),
                                              secureLink("DownloadSiteReviewPage"));
  subscribe::subscribe::setIsDeveloper(false);
  subscribe::subscribe::setMessage("✏️ Sign up & get free 🌅 Post Card templates");
  cardShelfPage::setSubscriptionCheck([] { return subscribe::subscribe::hasSubscribed(); });
  whatsNewLite::setCategory("photo");
  startNewsCheck();
  offerSubscriptionSilently();
}

void App::offerSubscriptionSilently() { subscribe::subscribe::instance()->showSubscribeWindow(true); }

void App::startNewsCheck() { whatsNewLite::check(false); }

void App::startUpdateCheck() { TQUpdateEnginev7::instance()->checkforupdate(); }

void App::runStages() {
  for (const startupStage& stage : stages_) {
    if (!stage.breadcrumb.empty()) errorReporter2014r2::temporaryInfo = stage.breadcrumb;
    if (stage.run) stage.run();
  }
}

void App::Open() {
  try {
    runStages();
  } catch (...) {
    makeDefaultWindow();
    throw;
  }
  makeDefaultWindow();
}

void App::makeDefaultWindow() {
  if (mainWindow_) return;
  if (defaultWindowMaker()) mainWindow_ = defaultWindowMaker()();
  if (!mainWindow_) mainWindow_ = mainWindow::mainWindow::create();
  menuBar()->showIn(mainWindow_);
  if (auto* cardWindow = dynamic_cast<mainWindow::mainWindow*>(mainWindow_)) {
    // The autosave before the error reporter ends the program, without
    // any question.
    framework::ui::WeakWindowRef window(cardWindow);
    errorReporter2014r2::setPreExitHook([window] {
      if (auto* shown = dynamic_cast<mainWindow::mainWindow*>(window.value())) shown->saveDocAndSettings();
    });
  }
  if (Pixelbrae::PBPicturePtr icon = Pixelbrae::imageNamed("NSApplicationIcon"))
    setApplicationIcon(icon->pictureValue(-1, -1));
  mainWindow_->show();
  if (quitAfterOpen_) quitOnceShown();
  const std::vector<std::string> waiting = std::move(waitingPaths_);
  waitingPaths_.clear();
  openHandedPaths(waiting);
}

void App::quitOnceShown() {
  quitTimer_ = std::make_unique<framework::Timer>();
  quitTimer_->setPeriod(0);
  quitTimer_->setActionHandler([this](framework::Timer&) { exit(mainWindow_ && mainWindow_->isVisible() ? 0 : 1); });
  quitTimer_->setMode(framework::Timer::Mode::Single);
}

// ------------------------------------------------------------ events

void App::OpenDocument(const framework::FolderItemPtr& item) {
  if (!item) return;
  if (cardOpener()) {
    cardOpener()(item);
    return;
  }
  if (auto* cardWindow = dynamic_cast<mainWindow::mainWindow*>(mainWindow_)) {
    cardWindow->openFromOutside(item);
    return;
  }
  framework::SystemLog::log("App.OpenDocument has no card window for " + item->nativePath());
}

void App::EnableMenuItems() {
  MenuBar1* bar = menus();
  if (!bar) return;
  if (framework::ui::MenuItem* snap = bar->find("EditSnaptoGuides")) snap->setHasCheckMark(!disableSnapToGuides());
  if (framework::ui::MenuItem* picker = bar->find("ViewPhotoPicker"))
    picker->setHasCheckMark(NSMediaLibraryBrowser::visible());
}

void App::Activate() {
  isMetric_ = CFLocale::currentUser()->isMetric();
  pageLayout::updateDragRingColor();
}

bool App::disableSnapToGuides() { return Preferences::boolForKey(kSnapKey); }

void App::setDisableSnapToGuides(bool disable) { Preferences::setBoolforKey(kSnapKey, disable); }

int32_t App::WindowTitleVisibility() { return Preferences::integerForKey(kTitleVisibilityKey); }

void App::setWindowTitleVisibility(int32_t visibility) {
  Preferences::setIntegerforKey(visibility, kTitleVisibilityKey);
}

void App::showSubscriptionWindow() { subscribe::subscribe::instance()->showSubscribeWindow(false); }

namespace {

App::printInfoSource& printInfoProvider() {
  static App::printInfoSource source;
  return source;
}

}  // namespace

void App::setPrintInfoSource(printInfoSource source) { printInfoProvider() = std::move(source); }

std::string App::gatherExtraSupportInfo() const {
  std::vector<std::string> lines = {"Duplexing: " + yesNo(printOptions::printOptions::duplexing()),
                                    "Show margins: " + yesNo(pageLayout::cardEditor::showMargins())};
  if (NSPrintInfoPtr info = printInfoProvider() ? printInfoProvider()() : NSPrintInfo::sharedPrintInfo()) {
    lines.push_back("Paper size: " + info->localizedPaperName());
    if (NSPrinterPtr printer = info->printer()) lines.push_back("Printer: " + printer->type());
    lines.push_back("borderless: " + yesNo(info->borderless()));
  }
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
  return joined;
}

// ------------------------------------------------------------ menu handlers

bool App::_FileOpen_Action() {
  framework::FolderItemPtr file =
      framework::ui::OpenFileDialogModal("", jollipostFormats::cardsGreetingsCardCompressed()->name());
  if (file) openDocument(file);
  return true;
}

bool App::_FileCreateNewFrame_Action() {
  framework::FolderItemPtr file = framework::ui::OpenFileDialogModal(
      "Select a Transparent Image to use as a Photo Frame.", ImagesReadableMac::All() + ImagesWritableMac::All());
  if (!file) return true;
  if (imageManagement::imageRefPtr reference = imageManagement::openFile(file, "file", true)) {
    (new frameEditor::frameEditor)->createNewFrame(reference);
    return true;
  }
  framework::ui::MsgBox("Unable to create a frame using the file \"" + file->name() + "\"\n\n" +
                        "The file doesn't appear to be an image file that " + Mervane2015::localizedAppName().toUTF8() +
                        " understands, it's best to use " + "PNG, PSD, JPEG2000 files for frames.");
  return true;
}

bool App::_EditSnaptoGuides_Action() {
  setDisableSnapToGuides(!disableSnapToGuides());
  return true;
}

bool App::_FileSnapfitStyleDiagnostics_Action() {
  styleDiagnostics::styleDiagnostics::instance()->show();
  return true;
}

bool App::_HelpMerrowickwebpage_Action() {
  const std::string page = secureLink("WebSite", "/cards/");
  if (!page.empty()) native::openAddress(page);
  return true;
}

bool App::_ViewPhotoPicker_Action() { return true; }  // no media browser on this desktop

bool App::_ViewDebugMasks_Action() {
  pageLayout::photoElement::debugMask = !pageLayout::photoElement::debugMask;
  return true;
}

bool App::_HelpCheckforupdates_Action() {
  TQUpdateEnginev7::isSilent = false;
  startUpdateCheck();
  return true;
}

bool App::_viewMessages_Action() {
  messagesWindow::messagesWindow::viewMessages();
  return true;
}

// ------------------------------------------------------------ single instance

bool App::acceptableHandedPath(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  const framework::FolderItemPtr item = framework::FolderItem::create(path);
  if (!item->exists()) return false;
  const std::string extension = framework::pathExtension(item->name());
  if (jollipostFormats::cardsGreetingsCardCompressed()->hasExtension(extension)) return !item->isFolder();
  if (jollipostFormats::cardsGreetingsCardUncompressed()->hasExtension(extension)) return item->isFolder();
  return false;
}

void App::openHandedPaths(const std::vector<std::string>& paths) {
  if (!mainWindow_) {
    waitingPaths_.insert(waitingPaths_.end(), paths.begin(), paths.end());
    return;
  }
  if (!paths.empty()) {
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
  }
  for (const std::string& path : paths) {
    if (!acceptableHandedPath(path)) {
      framework::SystemLog::log("App drops the handed-over path, which is no card: " + path);
      continue;
    }
    openDocument(framework::FolderItem::create(path));
  }
}

int32_t App::becomeSingleInstance() {
  const std::string folder = instanceFolder();
  if (folder.empty()) return -1;
  std::vector<std::string> paths;
  for (const std::string& given : documentArguments()) paths.push_back(absolutePath(given));
  singleInstance_ = std::make_unique<framework::ui::SingleInstance>(folder);
  switch (singleInstance_->start(paths, [this](const std::vector<std::string>& handed) { openHandedPaths(handed); })) {
    case framework::ui::SingleInstance::Outcome::Delivered: return 0;
    case framework::ui::SingleInstance::Outcome::NoAnswer:
      std::fprintf(stderr, "merrowick: the running Merrowick did not answer\n");
      return 1;
    case framework::ui::SingleInstance::Outcome::Listening: return -1;
    case framework::ui::SingleInstance::Outcome::Failed: break;
  }
  framework::SystemLog::log("App runs without a single instance: no socket at " + singleInstance_->socketPath());
  singleInstance_.reset();
  return -1;
}
