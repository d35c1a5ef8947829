/*
 * Wraps a web engine view as a framework control and turns its navigation and loading signals into
 * CancelLoad, DocumentComplete and LoadFailed. Navigation requests pass through the nested Page to
 * navigationRequested, which may refuse them. The program's own schemes are registered by
 * registerViewerSchemes and then answered with a refusal by a handler on the default profile,
 * which the viewers share. Edit commands from the menu map onto page actions, and screen updates
 * can be held for a limited time.
 */
#include "platform/framework/web/HTMLViewer.h"

#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include "platform/framework/UnhandledException.h"
#include "platform/framework/web/WebView.h"

namespace framework::web {

namespace {

// Read both when registering the schemes and when installing the handler, so a name added here
// takes part in both.
const char* const kOwnSchemes[] = {"newcardwithstyle", "action", "ext", "msg"};
const char* const kNoSelectionScript = "framework.web.noSelection";

// Answers every request of the program's own schemes with a failure, so
// that no such link is loaded or handed to the desktop.
class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

void installRefusingHandlers(QWebEngineProfile* profile) {
  static bool installed = false;
  if (installed) return;
  // The default profile is shared, so the first viewer installs for all. Schemes not registered by
  // then are skipped for good, which is why registerViewerSchemes has to run earlier.
  installed = true;
  // Owned by the profile, so the handler lives as long as requests can reach it.
  auto* handler = new RefusingSchemeHandler(profile);
  for (const char* name : kOwnSchemes)
    if (!QWebEngineUrlScheme::schemeByName(name).name().isEmpty() && !profile->urlSchemeHandler(name))
      profile->installUrlSchemeHandler(name, handler);
}

QWebEngineScript noSelectionScript() {
  QWebEngineScript script;
  script.setName(QString::fromLatin1(kNoSelectionScript));
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  // A separate script world keeps the script's variables apart from the page's own, while the
  // document it changes is the same.
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(
      QStringLiteral("(function() { var s = document.createElement('style');"
                     " s.textContent = '* { -webkit-user-select: none !important; user-select: none !important; }';"
                     " (document.head || document.documentElement).appendChild(s);"
                     " var selection = window.getSelection(); if (selection) selection.removeAllRanges(); })();"));
  return script;
}

}  // namespace

class HTMLViewer::Page : public QWebEnginePage {
 public:
  Page(HTMLViewer* viewer) : QWebEnginePage(QWebEngineProfile::defaultProfile(), viewer), viewer_(viewer) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    (void)type;
    (void)isMainFrame;
    // CancelLoad answers true to refuse and Qt expects true to accept, hence the negation.
    // Subframe navigations are asked about as well.
    return !viewer_->navigationRequested(url.toString(QUrl::FullyEncoded).toStdString());
  }

 private:
  HTMLViewer* viewer_;
};

HTMLViewer::HTMLViewer(QWidget* parent) : QWebEngineView(parent), RectControl(this) {
  registerWebViewClasses();
  installRefusingHandlers(QWebEngineProfile::defaultProfile());
  page_ = new Page(this);
  setPage(page_);
  // A scheme nobody handles is never handed to the desktop.
  page_->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
  connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) { loadFinishedEvent(ok); });
  connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
      loadFailedEvent(info.url().toString(QUrl::FullyEncoded).toStdString(), info.errorString().toStdString());
  });
  adoptNativeView(new WebView(this, false));
}

// A viewer deleted while it holds updates would take its timer along and leave the window
// unpainted.
HTMLViewer::~HTMLViewer() { enableScreenUpdates(); }

WebView* HTMLViewer::webViewNative() const { return dynamic_cast<WebView*>(handle()); }

void HTMLViewer::LoadPage(const framework::FolderItemPtr& file) {
  if (file) load(QUrl::fromLocalFile(QString::fromStdString(file->nativePath())));
}

void HTMLViewer::LoadURL(const std::string& url) { load(QUrl(QString::fromStdString(url))); }

// Runs asynchronously; the script's result is discarded.
void HTMLViewer::ExecuteJavaScript(const std::string& script) { page_->runJavaScript(QString::fromStdString(script)); }

std::string HTMLViewer::mainFrameURL() const {
  const QUrl url = page_->url();
  return url.isEmpty() ? std::string() : url.toString(QUrl::FullyEncoded).toStdString();
}

void HTMLViewer::reload() { page_->triggerAction(QWebEnginePage::Reload); }

// The page has no delete action to trigger, so the command goes through the document and affects
// what is editable there.
void HTMLViewer::clear() { page_->runJavaScript(QStringLiteral("document.execCommand('delete');")); }
void HTMLViewer::copy() { page_->triggerAction(QWebEnginePage::Copy); }
void HTMLViewer::cut() { page_->triggerAction(QWebEnginePage::Cut); }
void HTMLViewer::paste() { page_->triggerAction(QWebEnginePage::Paste); }
void HTMLViewer::selectAll() { page_->triggerAction(QWebEnginePage::SelectAll); }

void HTMLViewer::setPageInteraction(bool allowed) {
  interaction_ = allowed;
  setContextMenuPolicy(allowed ? Qt::DefaultContextMenu : Qt::NoContextMenu);
  QWebEngineScriptCollection& scripts = page_->scripts();
  // Removing by name first keeps repeated calls from stacking copies. Scripts are injected as a
  // document loads, so a page already on display keeps its present behaviour until its next load.
  for (const QWebEngineScript& script : scripts.find(QString::fromLatin1(kNoSelectionScript))) scripts.remove(script);
  if (!allowed) scripts.insert(noSelectionScript());
}

void HTMLViewer::disableScreenUpdates() {
  // A repeated call does not extend the hold: with calls at 0 and 1500 ms, the timer still
  // releases the window at 2000 ms.
  if (updatesHeld_) return;
  // The window is remembered so that the release goes to the one that was held, even if the viewer
  // has since moved to another.
  updatesHeld_ = window();
  updatesHeld_->setUpdatesEnabled(false);
  if (!updatesTimer_) {
    updatesTimer_ = new QTimer(this);
    updatesTimer_->setSingleShot(true);
    updatesTimer_->setInterval(2000);
    connect(updatesTimer_, &QTimer::timeout, this, [this] { enableScreenUpdates(); });
  }
  updatesTimer_->start();
}

void HTMLViewer::enableScreenUpdates() {
  if (updatesTimer_) updatesTimer_->stop();
  // Does nothing when no window is held, so the timer, the destructor and callers may all release
  // without pairing their calls.
  if (!updatesHeld_) return;
  updatesHeld_->setUpdatesEnabled(true);
  updatesHeld_ = nullptr;
}

bool HTMLViewer::navigationRequested(const std::string& url) {
  bool refuse = true;  // a CancelLoad that fails loads nothing
  UnhandledException::guard([&] { refuse = CancelLoad(url); });
  return refuse;
}

void HTMLViewer::loadFinishedEvent(bool ok) {
  // A failed load is not reported here; loadingChanged brings it with its address and reason.
  if (ok) UnhandledException::guard([this] { DocumentComplete(mainFrameURL()); });
}

void HTMLViewer::loadFailedEvent(const std::string& url, const std::string& reason) {
  UnhandledException::guard([&] { LoadFailed(url, reason); });
}

// Qt wants custom schemes registered before the application object is created. The static
// initialiser makes further calls harmless, as each scheme is registered once.
void registerViewerSchemes() {
  static const bool registered = [] {
    for (const char* name : kOwnSchemes) {
      QWebEngineUrlScheme scheme(name);
      // Path syntax means that everything after the colon is a path, with no host or port.
      scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
      QWebEngineUrlScheme::registerScheme(scheme);
    }
    return true;
  }();
  (void)registered;
}

}  // namespace framework::web

namespace framework::web {

bool HTMLViewer::handleMenuCommand(const std::string& itemName) {
  const std::string key = framework::ui::menuNameKey(itemName);
  // The names are compared in their lower-case key form. True means that the command was passed to
  // the page, whether or not it changed anything there.
  if (key == "editcut") return cut(), true;
  if (key == "editcopy") return copy(), true;
  if (key == "editpaste") return paste(), true;
  if (key == "editclear") return clear(), true;
  if (key == "editselectall") return selectAll(), true;
  return false;
}

std::vector<std::string> HTMLViewer::menuCommandsTaken() const {
  // These names have to match the keys tested in handleMenuCommand; a command added to one belongs
  // in the other.
  return {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"};
}

}  // namespace framework::web
