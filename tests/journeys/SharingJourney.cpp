// Sharing by e-mail: the mail tool is a recording stand-in first on PATH;
// the front page shared through the share panel's mail button reaches it
// as a JPEG of the page.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/mainWindow.h"
#include "platform/framework/ui/PushButton.h"
#include "share/sharePanel.h"
#include "tests/journeys/Program.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// An xdg-email that writes its arguments to "<folder>/arguments" and keeps
// a copy of the attached file as "<folder>/attachment".
void writeRecordingMailTool(const std::string& bin, const std::string& folder) {
  fs::create_directories(bin);
  const std::string tool = bin + "/xdg-email";
  testing_support::writeFile(tool,
                             "#!/bin/sh\n"
                             "out='" +
                                 folder +
                                 "'\n"
                                 "while [ $# -gt 0 ]; do\n"
                                 "  printf '%s\\n' \"$1\" >> \"$out/arguments\"\n"
                                 "  if [ \"$1\" = --attach ]; then cp \"$2\" \"$out/attachment.part\"; fi\n"
                                 "  shift\n"
                                 "done\n"
                                 "mv \"$out/attachment.part\" \"$out/attachment\" 2>/dev/null\n"
                                 "exit 0\n");
  ::chmod(tool.c_str(), 0755);
}

}  // namespace

TEST(Journey, SharingTheFrontPageByMail) {
  testing_support::TempDir run;
  const std::string recorded = run.file("recorded");
  fs::create_directories(recorded);
  writeRecordingMailTool(run.file("bin"), recorded);
  const journey::FolderFirstOnPath tools(run.file("bin"));
  ASSERT_TRUE(journey::startProgram());
  mainWindow::mainWindow& window = journey::window();
  journey::MessageWatcher messages;
  QImage front;
  {
    SCOPED_TRACE("a card of the first shipped style");
    ASSERT_TRUE(journey::clickOnShelf(".item.style a"));
    ASSERT_TRUE(journey::waitFor([&] { return window.myEditor()->widget()->isVisible(); }));
    journey::wait(500);
    front = journey::grabEditor();
  }
  {
    SCOPED_TRACE("shared through the share panel's mail button");
    journey::clickSegment(window.tbPrintAndShareButton(), 1);
    sharePanel::sharePanel* panel = sharePanel::sharePanel::instance();
    ASSERT_TRUE(journey::waitFor([&] { return panel->shareMail()->isVisible(); }, 5000)) << "no share panel showed";
    QTest::mouseClick(panel->shareMail(), Qt::LeftButton);
    EXPECT_TRUE(journey::waitFor([&] { return fs::exists(recorded + "/attachment"); }, 30000))
        << "the mail tool was never asked; " << messages.transcript();
  }
  {
    SCOPED_TRACE("the mail tool got a JPEG of the page");
    const std::string arguments = testing_support::readFile(recorded + "/arguments");
    EXPECT_NE(arguments.find("--attach\n"), std::string::npos) << arguments;
    const std::string attachment = testing_support::readFile(recorded + "/attachment");
    ASSERT_GE(attachment.size(), 3u);
    EXPECT_EQ(attachment.substr(0, 3), std::string("\xFF\xD8\xFF")) << "not a JPEG";
    QImage shared;
    ASSERT_TRUE(shared.loadFromData(reinterpret_cast<const uchar*>(attachment.data()), int(attachment.size())));
    EXPECT_GE(shared.width(), 300);
    // The page's proportions: the editor shows it upright, as the picture is.
    EXPECT_GT(shared.height(), shared.width());
    EXPECT_TRUE(messages.seen().empty()) << messages.transcript();
  }
}
