/*
 * Wraps a QWebEngineView as a native view and registers it, its frame and its frame view so that
 * they can be called by selector name. A view makes one frame and the frame one frame view, which
 * points back to the view, so a scrolling call runs from the frame view through the view to the
 * page's settings. The QWebEngineView is fetched through a cast that may give null, and then the
 * page is left alone.
 */
#include "platform/framework/web/WebView.h"

#include <QWebEnginePage>
#include <QWebEngineSettings>

#include "platform/native/Foundation.h"

namespace framework::web {

namespace {

// The frame view of the main frame: its scrolling is the page's.
class WebFrameView : public native::Object {
 public:
  explicit WebFrameView(WebView* view) : native::Object(&classRecord()), view_(view) {}
  static native::ClassRecord& classRecord() {
    static native::ClassRecord record{"WebFrameView"};
    return record;
  }
  WebView* view() const { return view_; }

 private:
  // Retaining it would close a ring from view to frame to frame view and back, and none of them
  // would be freed.
  WebView* view_;  // unretained: the view owns its frame
};

class WebFrame : public native::Object {
 public:
  explicit WebFrame(WebView* view) : native::Object(&classRecord()), frameView_(new WebFrameView(view)) {}
  ~WebFrame() override { frameView_->release(); }
  static native::ClassRecord& classRecord() {
    static native::ClassRecord record{"WebFrame"};
    return record;
  }
  WebFrameView* frameView() const { return frameView_; }

 private:
  WebFrameView* frameView_;
};

}  // namespace

// The frame gets this pointer while the view is still being built, which works because both frame
// constructors only store it.
WebView::WebView(QWebEngineView* view, bool ownsView)
    : native::NSView(&classRecord(), view, ownsView), mainFrame_(new WebFrame(this)) {}

WebView::~WebView() { mainFrame_->release(); }

native::ClassRecord& WebView::classRecord() {
  static native::ClassRecord record{"WebView"};
  return record;
}

void WebView::setDrawsBackground(bool draws) {
  // Stored even when there is no web view, so drawsBackground reports the last value asked for.
  drawsBackground_ = draws;
  if (QWebEngineView* view = webView()) {
    view->page()->setBackgroundColor(draws ? QColor(Qt::white) : QColor(Qt::transparent));
    view->setAttribute(Qt::WA_TranslucentBackground, !draws);
  }
}

bool WebView::allowsScrolling() const {
  QWebEngineView* view = webView();
  return view && view->settings()->testAttribute(QWebEngineSettings::ShowScrollBars);
}

void WebView::setAllowsScrolling(bool allows) {
  if (QWebEngineView* view = webView()) view->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, allows);
}

std::string WebView::mainFrameURL() const {
  QWebEngineView* view = webView();
  if (!view || view->url().isEmpty()) return std::string();
  // Fully encoded text is plain ASCII: a space in the address comes out as %20.
  return view->url().toString(QUrl::FullyEncoded).toStdString();
}

void WebView::reload() {
  if (QWebEngineView* view = webView()) view->page()->triggerAction(QWebEnginePage::Reload);
}

void registerWebViewClasses() {
  // The static's initialiser runs once, even with several threads calling, so nothing is
  // registered twice.
  static const bool registered = [] {
    // A view made through its class gets a new QWebEngineView of its own, and true lets that go
    // with it.
    native::ClassRecord* view =
        native::registerClass(WebView::classRecord(), "NSView", [] { return new WebView(new QWebEngineView(), true); });
    // In a type string the first letter is the result and "@:" the receiver and selector, so
    // "v@:c" returns nothing and takes one flag.
    native::addInstanceMethod(view, "setDrawsBackground:", "v@:c",
                              [](WebView* self, bool draws) { self->setDrawsBackground(draws); });
    native::addInstanceMethod(view, "drawsBackground", "c@:", [](WebView* self) { return self->drawsBackground(); });
    native::addInstanceMethod(view, "mainFrame", "@@:", [](WebView* self) { return self->mainFrame(); });
    native::addInstanceMethod(view, "mainFrameURL",
                              "@@:", [](WebView* self) { return native::makeString(self->mainFrameURL()); });
    native::addInstanceMethod(view, "reload:", "v@:@", [](WebView* self, native::Object*) { self->reload(); });
    // No factory is given here or for the frame view, as both need a view to be built from.
    native::ClassRecord* frame = native::registerClass(WebFrame::classRecord(), "NSObject");
    native::addInstanceMethod(frame, "frameView", "@@:", [](WebFrame* self) { return self->frameView(); });
    native::ClassRecord* frameView = native::registerClass(WebFrameView::classRecord(), "NSObject");
    native::addInstanceMethod(frameView, "setAllowsScrolling:", "v@:c",
                              [](WebFrameView* self, bool allows) { self->view()->setAllowsScrolling(allows); });
    native::addInstanceMethod(frameView, "allowsScrolling",
                              "c@:", [](WebFrameView* self) { return self->view()->allowsScrolling(); });
    return true;
  }();
  (void)registered;
}

}  // namespace framework::web
