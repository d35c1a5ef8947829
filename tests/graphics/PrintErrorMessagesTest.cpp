// The collector of drawing problems: its entries, its log lines and the
// report it shows.
#include <gtest/gtest.h>

#include "graphics/printErrorMessages.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MsgBox.h"

TEST(printErrorMessages, AnEntryJoinsSourceAndTextWithAColonAndTheLogWithABlank) {
  printErrorMessages::clearMessages();
  EXPECT_FALSE(printErrorMessages::hasMessages());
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
  printErrorMessages::postMessage("a.b", "first");
  printErrorMessages::postMessage("c.d", "<b>second</b>");
  framework::ui::MsgBoxRecorder shown;
  printErrorMessages::displayMessagesInADialog();
  EXPECT_EQ(shown.texts(), (std::vector<std::string>{"Some errors occured while Printing.\na.b:first\na.b:first\n"
                                                     "c.d:<b>second</b>\n"}));
  EXPECT_EQ(printErrorMessages::messages().size(), 3u);  // the report keeps them
  printErrorMessages::clearMessages();
  printErrorMessages::displayMessagesInADialog();
  EXPECT_EQ(shown.texts().back(), "Some errors occured while Printing.\n");
}
