// The staged message catalogue in an offscreen viewer: the frame page shows
// the theme list in its frame, and each theme's page in the "content" frame
// shows the greeting of every style of the theme.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <string>

#include "elements/textElement.h"
#include "library/messagesGenerator.h"
#include "model/cardDocument.h"
#include "model/page.h"
#include "platform/framework/web/HTMLViewer.h"
#include "tests/resources/StagedTreeFixtures.h"

using namespace staged_fixtures;

namespace {

using testing_support::processEventsUntil;

// Turns the asynchronous script call into a waiting one by running the event loop until the
// callback has come. After 10 seconds without an answer the result is an invalid QVariant, which
// reads as false or as an empty string.
QVariant evaluate(framework::web::HTMLViewer& viewer, const std::string& script) {
  // The callback shares ownership of the result, so an answer arriving after the timeout still
  // writes to live memory.
  auto result = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
  viewer.page()->runJavaScript(QString::fromStdString(script), [result](const QVariant& value) {
    *result = {true, value};
  });
  processEventsUntil([&] { return result->first; }, 10000);
  return result->second;
}

// The text of the named frame once its page is complete; empty until then.
std::string frameText(framework::web::HTMLViewer& viewer, const std::string& frame) {
  // A frame in the middle of a navigation may throw on access; the catch turns that into the same
  // empty text as a page still loading, and callers simply ask again.
  return evaluate(viewer, "(function() { try { var d = window.frames['" + frame +
                              "'].document; return d.readyState == 'complete' ? d.body.innerText : ''; }"
                              " catch (e) { return ''; } })()")
      .toString()
      .toStdString();
}

// Reads the greeting from the page at index 2 of a new card, the source the catalogue's text is
// checked against. A style with no text there gives an empty string.
std::string greetingOf(const stylesManagement::stylePtr& s) {
  auto card = std::make_shared<pageLayout::cardDocument>();
  card->CreateNew();
  card->styleData(s->styleData);
  std::string greeting;
  for (const auto& e : card->pages[2]->item)
    if (auto text = std::dynamic_pointer_cast<pageLayout::textElement>(e))
      greeting += messagesWindow::messagesGenerator::messageOf(text->Text());
  return greeting;
}

}  // namespace

TEST_F(stagedTreeTest, TheCatalogueShowsTheThemeListInItsFrameAndEachGreetingUnderItsThemes) {
  framework::web::HTMLViewer viewer;
  viewer.resize(900, 700);
  viewer.show();
  viewer.LoadPage(framework::FolderItem::create(staged("messages/index.html")));
  ASSERT_TRUE(processEventsUntil(
      [&] { return evaluate(viewer, "document.readyState == 'complete' && frames.length == 2").toBool(); }, 30000));
  std::string list;
  ASSERT_TRUE(processEventsUntil(
      [&] {
        // The list's frame is found by its src attribute, so this also checks that the frame page
        // points at themeList.html.
        list = evaluate(viewer,
                        "(function() { try { var f = document.querySelector('frame[src=\"themeList.html\"]');"
                        " var d = f.contentDocument; return d.readyState == 'complete' ? d.body.innerText : ''; }"
                        " catch (e) { return ''; } })()")
                   .toString()
                   .toStdString();
        return !list.empty();
      },
      30000));
  // The picture is taken before any theme is opened.
  viewer.grab().save(QString::fromStdString(MERROWICK_SCREENSHOTS "/stagedCatalogue.png"));

  for (const auto& required : requiredStyleThemes()) {
    const auto group = stylesManagement::getThemeByID(required.id);
    if (!group) continue;  // one of the two last occasions may have no styles
    SCOPED_TRACE(required.title);
    EXPECT_NE(list.find(required.title), std::string::npos) << list;
    // The frame is emptied first, or the text of the previous theme could be taken for that of the
    // next.
    evaluate(viewer, "window.frames['content'].location.href = 'about:blank'");
    processEventsUntil([&] { return frameText(viewer, "content").empty(); }, 5000);
    evaluate(viewer, std::string("window.frames['content'].location.href = '") + required.id + ".html'");
    std::string shown;
    // A timeout is not reported here; the text stays empty and the search for a greeting below
    // fails instead.
    processEventsUntil(
        [&] {
          shown = frameText(viewer, "content");
          return !shown.empty();
        },
        20000);
    for (const auto& s : group->item) {
      const std::string greeting = greetingOf(s);
      // An empty string is found in any text, so a style without a greeting would prove nothing.
      if (greeting.empty()) continue;
      SCOPED_TRACE(s->name.toUTF8());
      // Only the first line is looked for, as line breaks may come out differently on the page:
      // "Good luck\nto you" searches for "Good luck". Without a line break, find gives npos and
      // substr keeps the whole greeting.
      EXPECT_NE(shown.find(greeting.substr(0, greeting.find('\n'))), std::string::npos) << shown;
    }
  }
}
