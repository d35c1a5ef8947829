// The pictures for people: the screenshot script runs the program and
// writes its four pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cstdlib>
#include <string>

#include "app/mainWindow.h"
#include "library/cardAndStyleManager.h"
#include "tests/journeys/Program.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

bool save(const QImage& picture, const std::string& folder, const char* name) {
  return !picture.isNull() && picture.save(QString::fromStdString(folder + "/" + name + ".png"));
}

}  // namespace

// Writes shelf.png, editor.png, inspector.png and print-panel.png into
// args[0]: the shelf at start, a card of the first shipped style in the
// editor beside the Add panel, its Edit panel, and the print panel over the card.
MERROWICK_CHILD_PART(JourneyScreenshots) {
  const std::string folder = args.at(0);
  if (!journey::startProgram()) return 10;
  mainWindow::mainWindow& window = journey::window();
  window.resize(1280, 800);
  journey::wait(500);
  if (!save(journey::grabWindow(), folder, "shelf")) return 11;
  if (!journey::clickOnShelf(".item.style a")) return 12;
  if (!journey::waitFor([&] { return window.myEditor()->widget()->isVisible(); })) return 13;
  journey::clickSegment(window.tbPanelSwitcher(), 0);
  journey::wait(800);
  if (!save(journey::grabWindow(), folder, "editor")) return 14;
  journey::clickSegment(window.tbPanelSwitcher(), 2);
  journey::wait(800);
  if (!save(journey::grabWindow(), folder, "inspector")) return 15;
  bool panelSaved = false;
  journey::onNextDialog([&](QWidget& panel) {
    journey::wait(800);
    panelSaved = save(panel.grab().toImage(), folder, "print-panel");
    if (QWidget* cancel = panel.findChild<QWidget*>("cancel"))
      QTest::mouseClick(cancel, Qt::LeftButton);
    else
      panel.close();
  });
  if (!journey::chooseMenu("FileMenu", "FilePrint")) return 16;
  journey::waitFor([&] { return panelSaved; }, 20000);
  return panelSaved ? 0 : 17;
}

TEST(Journey, TheScreenshotScriptWritesItsFourPictures) {
  testing_support::TempDir pictures;
  testing_support::TempDir home;
  const std::string command = std::string("bash '") + MERROWICK_SOURCE_DIR + "/scripts/screenshots.sh' '" +
                              MERROWICK_BUILD_DIR + "' '" + pictures.path() + "' > '" + home.file("log") + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << testing_support::readFile(home.file("log"));
  for (const char* name : {"shelf", "editor", "inspector", "print-panel"}) {
    SCOPED_TRACE(name);
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(pictures.file(std::string(name) + ".png"))));
    EXPECT_GE(picture.width(), 300);
    EXPECT_GE(picture.height(), 200);
  }
}
