#pragma once
// The framework's HTML viewer: a control over a QWebEngineView with a page
// of its own, whose native view is the "WebView" native. Every viewer of
// the program is one.
//
// Events: CancelLoad for every navigation the page asks for (links, loads
// by code, redirects, form posts) before anything is loaded, true refusing
// it; DocumentComplete once a document has finished loading successfully;
// LoadFailed when the main frame's load failed (no answer, a refused or
// broken connection, an unknown host), with the web engine's error text.
// The Edit actions act on the page.
//
// Links of the program's own schemes ("newcardwithstyle", "action",
// "ext", "msg") never reach the desktop: registerViewerSchemes, called
// before the application object is made, declares them, and each viewer's
// profile answers every request of them with a failure.
#include <QPointer>
#include <QWebEngineView>
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/MenuBar.h"
#include "platform/framework/ui/RectControl.h"

class QTimer;
class QWebEnginePage;

namespace framework::web {

class WebView;

// While it has the focus it takes the Edit menu's EditCut, EditCopy,
// EditPaste, EditClear and EditSelectAll commands.
class HTMLViewer : public QWebEngineView, public framework::ui::RectControl, public framework::ui::MenuCommandTarget {
 public:
  explicit HTMLViewer(QWidget* parent = nullptr);
  ~HTMLViewer() override;
  using RectControl::height;
  using RectControl::width;

  // Loads the file (its file address).
  void LoadPage(const framework::FolderItemPtr& file);
  void LoadURL(const std::string& url);
  // Runs the script in the page's main frame; its result is not waited for.
  void ExecuteJavaScript(const std::string& script);
  // The address of the document shown (or being loaded); "" before a load.
  std::string mainFrameURL() const;
  // Loads the document shown again.
  void reload();

  // The Edit menu's actions on the page.
  void clear();
  void copy();
  void cut();
  void paste();
  void selectAll();
  bool handleMenuCommand(const std::string& itemName) override;
  std::vector<std::string> menuCommandsTaken() const override;

  // The screen updates of the viewer's window stop until
  // enableScreenUpdates, or until two seconds have passed.
  void disableScreenUpdates();
  void enableScreenUpdates();
  bool screenUpdatesDisabled() const { return !updatesHeld_.isNull(); }

  // The web view native of the viewer (not retained for the caller).
  WebView* webViewNative() const;

 protected:
  virtual bool CancelLoad(const std::string& url) {
    (void)url;
    return false;
  }
  virtual void DocumentComplete(const std::string& url) { (void)url; }
  virtual void LoadFailed(const std::string& url, const std::string& reason) {
    (void)url;
    (void)reason;
  }

  // With false the page shows no context menu and no text on it can be
  // selected (a style sheet injected into every document).
  void setPageInteraction(bool allowed);

 private:
  class Page;
  friend class Page;
  bool navigationRequested(const std::string& url);
  void loadFinishedEvent(bool ok);
  void loadFailedEvent(const std::string& url, const std::string& reason);

  Page* page_;
  bool interaction_ = true;
  QPointer<QWidget> updatesHeld_;
  QTimer* updatesTimer_ = nullptr;
};

// Declares the program's own link schemes to the web engine; call once,
// before the application object is made (later calls do nothing).
void registerViewerSchemes();

}  // namespace framework::web
