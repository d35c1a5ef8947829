/*
 * Checks that settings made through a control reach the web page behind it. HostedWebView creates
 * a native web view by class name and adds it to a container's view, and ViewerControl wraps the
 * resulting engine widget. The setters are then called on that control, and their effect is read
 * back from the native view, the engine page and its settings.
 */
#include "platform/framework/web/WebView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QWebEngineSettings>

#include "bridge/cocoa/tarnwellControls.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/framework/ui/RectControl.h"

namespace {

// A plain control hosting a web view, as an HTML viewer does.
struct HostedWebView {
  framework::ui::ContainerControl host;
  framework::web::WebView* view = nullptr;
  HostedWebView() {
    // The classes are registered first because the view below is made by its class name.
    framework::web::registerWebViewClasses();
    host.resize(200, 100);
    native::Object* made = tarnwell::initWithFrame("WebView", 0, 0, 200, 100);
    view = dynamic_cast<framework::web::WebView*>(made);
    static_cast<native::NSView*>(host.handle())->addSubview(view);
    made->release();  // the host's view keeps it
  }
};

// The web view's control, as the framework's HTML viewer will be.
class ViewerControl : public framework::ui::RectControl {
 public:
  explicit ViewerControl(QWidget* widget) : framework::ui::RectControl(widget) {}
};

}  // namespace

TEST(WebView, BackgroundAndScrollBarsReachThePage) {
  HostedWebView hosted;
  ASSERT_NE(hosted.view, nullptr);
  QWebEngineView* page = hosted.view->webView();
  ASSERT_NE(page, nullptr);
  // Adding the native view must also have put its Qt widget inside the host.
  EXPECT_EQ(page->parentWidget(), &hosted.host);

  ViewerControl viewer(page);
  tarnwell::setDrawsBackground(&viewer, false);
  EXPECT_FALSE(hosted.view->drawsBackground());
  EXPECT_EQ(page->page()->backgroundColor(), QColor(Qt::transparent));

  // Shows that scroll bars start switched on, so the later false comes from the setter.
  EXPECT_TRUE(page->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
  tarnwell::setHasScrollbars(&viewer, false);
  EXPECT_FALSE(page->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
  native::Object* frameView =
      native::sendMessage(native::sendMessage(hosted.view, "mainFrame").object(), "frameView").object();
  EXPECT_FALSE(native::sendMessage(frameView, "allowsScrolling").boolValue());
  EXPECT_FALSE(native::respondsToSelector(hosted.view, native::selectorNamed("setAllowsScrolling:")))
      << "scrolling belongs to the frame view, not the web view";
}
