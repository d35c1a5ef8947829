// A card whose save fails while its window loses the focus: the failure
// dialog, which itself takes the focus, shows once and not once inside
// another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/MessageDialog.h"
#include "tests/app/MainWindowProbe.h"

namespace {

class deactivatedWindow : public main_window_probe::probeWindow {
 public:
  using ::mainWindow::mainWindow::Deactivate;
};

TEST(MainWindowFailedSave, TheDialogOfAFailedSaveOnDeactivationDoesNotNest) {
  main_window_probe::windowSetup s;
  s.window.reset();
  s.window.reset(::mainWindow::mainWindow::create<deactivatedWindow>());
  auto* window = static_cast<deactivatedWindow*>(s.window.get());
  s.openCard();
  testing_support::TempDir folder;
  const std::string notAFolder = folder.file("plain");
  testing_support::writeFile(notAFolder, "a file where the package's folder would be");
  s.open->file = framework::FolderItem::create(notAFolder + "/Birthday.cardsU");
  s.open->dirty = true;

  framework::ui::MessageDialogRecorder dialogs;
  int depth = 0, deepest = 0;
  dialogs.whileShown([&](const framework::ui::MessageDialogContent&) {
    deepest = std::max(deepest, ++depth);
    if (depth < 4) window->Deactivate();  // the shown dialog takes the focus
    --depth;
  });
  window->Deactivate();
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(dialogs.dialogs().size(), 1u);
  EXPECT_TRUE(s.open->dirty) << "nothing was saved";

  window->Deactivate();
  EXPECT_EQ(dialogs.dialogs().size(), 2u) << "a later deactivation tries again";
  s.open->dirty = false;  // lets the window go
}

}  // namespace
