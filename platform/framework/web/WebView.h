#pragma once
// The web view behind the framework's HTML viewer: a native view (class
// "WebView", an NSView) over a QWebEngineView. Only programs that show
// HTML link this library, so only they load the web engine.
//
// WebView: -setDrawsBackground: (false: a transparent page),
// -drawsBackground, -mainFrame (a WebFrame, -frameView gives its
// WebFrameView: -setAllowsScrolling: shows or hides the page's scroll
// bars, -allowsScrolling), -mainFrameURL (the shown document's address,
// "" before a load), -reload: (loads it again).
#include <QWebEngineView>
#include <string>

#include "platform/native/NSView.h"

namespace framework::web {

class WebView : public native::NSView {
 public:
  // A view over `view`; with `ownsView` the web view goes with it.
  WebView(QWebEngineView* view, bool ownsView);
  ~WebView() override;
  static native::ClassRecord& classRecord();

  QWebEngineView* webView() const { return qobject_cast<QWebEngineView*>(widget()); }
  bool drawsBackground() const { return drawsBackground_; }
  void setDrawsBackground(bool draws);
  bool allowsScrolling() const;
  void setAllowsScrolling(bool allows);
  std::string mainFrameURL() const;
  void reload();
  // The main frame (owned by the view).
  native::Object* mainFrame() const { return mainFrame_; }

 private:
  bool drawsBackground_ = true;
  native::Object* mainFrame_;
};

// Registers "WebView", "WebFrame" and "WebFrameView", once; call it before
// the first web view is made.
void registerWebViewClasses();

}  // namespace framework::web
