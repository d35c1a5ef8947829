// The collector of drawing problems: its entries, its log lines and the
// report its caller shows.
#include <gtest/gtest.h>

#include "graphics/printErrorMessages.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MsgBox.h"

TEST(printErrorMessages, AnEntryJoinsSourceAndTextWithAColonAndTheLogWithABlank) {
  // The collector is shared by the whole process, so each test empties it first or it would see
  // entries left by another.
  printErrorMessages::clearMessages();
  EXPECT_FALSE(printErrorMessages::hasMessages());
  // The capture has to exist before the message is posted, as posting writes the log line at once.
  framework::SystemLog::Capture log;
  printErrorMessages::postMessage("pageLayout.ovalCaption.getPath", "Unable to create a new CGPath.");
  EXPECT_TRUE(printErrorMessages::hasMessages());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"pageLayout.ovalCaption.getPath Unable to create a new CGPath."}));
  EXPECT_EQ(printErrorMessages::messages(),
            (std::vector<framework::String>{"pageLayout.ovalCaption.getPath:Unable to create a new CGPath."}));
  printErrorMessages::clearMessages();
  EXPECT_FALSE(printErrorMessages::hasMessages());
}

TEST(printErrorMessages, TheReportListsEveryEntryInOrderRepeatsIncluded) {
  printErrorMessages::clearMessages();
  framework::SystemLog::Capture log;
  printErrorMessages::postMessage("a.b", "first");
  // The same entry is posted twice on purpose: repeats must be neither merged nor counted.
  printErrorMessages::postMessage("a.b", "first");
  printErrorMessages::postMessage("c.d", "<b>second</b>");
  // The recorder would note any message box, so an empty list proves that building the report
  // shows nothing.
  framework::ui::MsgBoxRecorder shown;
  EXPECT_EQ(printErrorMessages::report(),
            "Some errors occured while Printing.\na.b:first\na.b:first\n"
            "c.d:<b>second</b>\n");
  EXPECT_TRUE(shown.texts().empty());                    // the caller shows it
  EXPECT_EQ(printErrorMessages::messages().size(), 3u);  // the report keeps them
  printErrorMessages::clearMessages();
  // With no entries the heading still comes back, so callers need hasMessages to know whether
  // there is anything to show.
  EXPECT_EQ(printErrorMessages::report(), "Some errors occured while Printing.\n");
}
