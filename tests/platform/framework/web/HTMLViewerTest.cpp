// The framework's HTML viewer over the web engine: its events, loads,
// scripts and the Edit actions of a plain viewer.
#include "platform/framework/web/HTMLViewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QWebEnginePage>
#include <string>
#include <vector>

#include "platform/framework/web/WebView.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"
#include "tests/support/LoopbackHTTPServer.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::processEventsUntil;

// Logs each event of the viewer and lets a test refuse navigations by prefix. The base class calls
// these hooks while the event loop runs, so tests wait on the lists.
class RecordingViewer : public framework::web::HTMLViewer {
 public:
  std::vector<std::string> asked;
  std::vector<std::string> completed;
  std::string refused;  // URLs beginning so are refused
  std::vector<std::string> failed;
  std::string reason;

 protected:
  bool CancelLoad(const std::string& url) override {
    // Logged before the decision, so refused URLs appear in asked too.
    asked.push_back(url);
    // Searching from position 0 makes rfind a prefix test. The empty check is needed because an
    // empty prefix matches every URL and would refuse all loads.
    return !refused.empty() && url.rfind(refused, 0) == 0;
  }
  void DocumentComplete(const std::string& url) override { completed.push_back(url); }
  void LoadFailed(const std::string& url, const std::string& why) override {
    failed.push_back(url);
    reason = why;
  }
};

TEST(HTMLViewer, LoadsAsksBeforeEveryNavigationAndReportsCompletion) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir.file("a.html"),
                             "<html><body><p id='t'>Hello viewer</p><a id='l' href='b.html'>b</a></body></html>");
  testing_support::writeFile(dir.file("b.html"), "<html><body>B</body></html>");
  RecordingViewer viewer;
  viewer.resize(300, 200);
  viewer.show();
  EXPECT_EQ(viewer.mainFrameURL(), "");
  native::Object* view = viewer.handle();
  ASSERT_TRUE(dynamic_cast<framework::web::WebView*>(view));
  // The native view must report the same URL as the viewer's own method, here before any load and
  // again after it.
  EXPECT_EQ(native::stringText(native::sendMessage(view, "mainFrameURL").object()), "");

  viewer.LoadPage(framework::FolderItem::create(dir.file("a.html")));
  ASSERT_TRUE(processEventsUntil([&] { return !viewer.completed.empty(); }, 20000));
  const std::string a = "file://" + dir.path() + "/a.html";
  EXPECT_EQ(viewer.completed.back(), a);
  EXPECT_EQ(viewer.mainFrameURL(), a);
  EXPECT_EQ(native::stringText(native::sendMessage(view, "mainFrameURL").object()), a);
  ASSERT_FALSE(viewer.asked.empty());
  // A load started by the program is asked about as well, not only clicked links.
  EXPECT_EQ(viewer.asked.front(), a);

  // A refused link loads nothing.
  viewer.refused = "file://" + dir.path() + "/b.html";
  viewer.ExecuteJavaScript("document.getElementById('l').click();");
  ASSERT_TRUE(processEventsUntil([&] { return viewer.asked.size() >= 2; }));
  EXPECT_EQ(viewer.asked.back(), viewer.refused);
  // The condition is never true, so events run for the whole time limit. A load that was wrongly
  // let through gets the chance to change the URL.
  processEventsUntil([] { return false; }, 300);
  EXPECT_EQ(viewer.mainFrameURL(), a);

  // A plain viewer selects and copies.
  viewer.selectAll();
  ASSERT_TRUE(processEventsUntil([&] { return viewer.page()->selectedText().contains("Hello viewer"); }));
  viewer.copy();
  EXPECT_TRUE(processEventsUntil([] { return QApplication::clipboard()->text().contains("Hello viewer"); }));

  // Reloading comes back to the same document.
  const size_t before = viewer.completed.size();
  native::sendMessage(view, "reload:", {native::Value(view)});
  EXPECT_TRUE(processEventsUntil([&] { return viewer.completed.size() > before; }, 20000));
}

TEST(HTMLViewer, AFailedMainFrameLoadIsReportedAndARefusedOneIsNot) {
  testing_support::LoopbackHTTPServer server;
  server.html("/page", "<html><body><a id='l' href='/other'>o</a></body></html>");
  RecordingViewer viewer;
  viewer.resize(300, 200);
  viewer.show();
  // The trailing slash makes the text equal to the URL reported back, which is compared exactly
  // below.
  const std::string nowhere =
      "http://127.0.0.1:" + std::to_string(testing_support::LoopbackHTTPServer::refusedPort()) + "/";
  viewer.LoadURL(nowhere);
  ASSERT_TRUE(processEventsUntil([&] { return !viewer.failed.empty(); }, 20000));
  // Comparing the whole list also rules out a second report of the same failure.
  EXPECT_EQ(viewer.failed, std::vector<std::string>{nowhere});
  EXPECT_FALSE(viewer.reason.empty());
  EXPECT_TRUE(viewer.completed.empty());

  // Emptied so that the last check on failed speaks only of the refused link.
  viewer.failed.clear();
  viewer.LoadURL(server.url("/page"));
  // The failed load left completed empty, so any entry now belongs to this page.
  ASSERT_TRUE(processEventsUntil([&] { return !viewer.completed.empty(); }, 20000));
  viewer.refused = server.url("/other");
  viewer.ExecuteJavaScript("document.getElementById('l').click();");
  ASSERT_TRUE(processEventsUntil([&] { return viewer.asked.back() == server.url("/other"); }, 20000));
  processEventsUntil([] { return false; }, 300);
  EXPECT_TRUE(viewer.failed.empty());
  // No request reached the server, so the refusal took effect before anything was sent.
  EXPECT_EQ(server.requests("/other"), 0);
}

}  // namespace
