/*
 * Gives each test a shelf widget working on temporary folders and notes what the shelf reports to
 * its owner. The environment variables are set while the members are built, before the shelf
 * itself, and SetUp then fills the folders, resets the state shared by the process and connects
 * the handlers to the record. A test usually adds styles and cards, calls load, acts on the shelf,
 * and reads the page back through evaluate. Menu choices and sheet actions are queued before the
 * call that opens the menu or sheet.
 */
#pragma once
// The card shelf in a real viewer: a resources folder with the fixture
// template, a data folder whose path holds quotes, brackets and blanks, a
// style library and card packages of the test's own, and every event,
// message, dialog, log line and opened address recorded.
#include <gtest/gtest.h>
#include <utime.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTimer>
#include <QWebEnginePage>
#include <functional>
#include <string>
#include <vector>

#include "bridge/cf/CoreFoundationFiles.h"
#include "library/cardAndStyleManager.h"
#include "library/renameWindow.h"
#include "library/stylesManagement.h"
#include "model/jollipostTheme.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/native/AddressOpener.h"
#include "storage/cardManagement.h"
#include "tests/library/StyleLibraryFixtures.h"
#include "tests/support/RenameSheet.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace shelf_fixtures {

using testing_support::processEventsUntil;

// What the shelf's handlers were called with, each list in the order of the calls.
struct recorded {
  std::vector<std::string> newCards, openedCards, removed, external;
  std::vector<std::pair<std::string, std::string>> renamed;
  std::vector<std::string> exported, duplicated;
  // Runs parallel to removed: entry i tells whether the package still existed when removed[i] was
  // reported.
  std::vector<bool> removedWhileThere;
  // The owner's answer to a removal.
  bool allowRemoval = true;
};

class shelfTest : public ::testing::Test {
 protected:
  // The data folder's name is awkward on purpose, so paths that are not escaped properly in the
  // page or in scripts show up in the tests.
  shelfTest()
      : data_(base_.path() + "/da'ta (x) \"q\""),
        dataEnv_("XDG_DATA_HOME", data_.c_str()),
        resourcesEnv_("MERROWICK_RESOURCES", resources_.path().c_str()) {}

  void SetUp() override {
    // Only the folder above it exists so far.
    style_fixtures::makeFolders(data_);
    testing_support::writeFile(
        resources_.path() + "/cardShelfTemplate.html",
        testing_support::readFile(testing_support::fixturesPath() + "/library/shelfTemplate.html"));
    // The style library and the theme list are shared by the process, so what an earlier test left
    // there is cleared before the list is filled again.
    stylesManagement::resetForTests();
    jollipostTheme::item.clear();
    jollipostTheme::makeThemeList();
    // Makes the subscription check pass, so that no test depends on a real one.
    cardShelfPage::setSubscriptionCheck([] { return true; });
    shelf.handlers.newCardWithStyleID = [this](const std::string& id) { events.newCards.push_back(id); };
    shelf.handlers.openCard = [this](const std::string& url) { events.openedCards.push_back(url); };
    shelf.handlers.cardRemoved = [this](const std::string& url) {
      events.removed.push_back(url);
      // Looked up during the call, because afterwards the package may already be gone.
      const framework::FolderItemPtr item = framework::FolderItem::fromURL(url);
      events.removedWhileThere.push_back(item && item->exists());
      // Read at the time of the call, so a test can change the answer after SetUp.
      return events.allowRemoval;
    };
    shelf.handlers.cardRenamed = [this](const std::string& old, const std::string& name) {
      events.renamed.emplace_back(old, name);
    };
    shelf.handlers.ExportCard = [this](const framework::FolderItemPtr& c) {
      events.exported.push_back(c->nativePath());
    };
    shelf.handlers.duplicateCard = [this](const framework::FolderItemPtr& c) {
      events.duplicated.push_back(c->nativePath());
    };
    shelf.handlers.handleExternalAction = [this](const std::string& a) { events.external.push_back(a); };
    shelf.resize(900, 700);
    shelf.show();
  }
  void TearDown() override {
    // The hooks are static and would otherwise stay in force for the next test.
    cardAndStyleManager::setTrashMover(nullptr);
    cardShelfPage::setSubscriptionCheck(nullptr);
    stylesManagement::resetForTests();
    jollipostTheme::item.clear();
  }

  // Styles of the application library, each in the themes given.
  void addStyles(const std::vector<CFTypePtr>& entries) {
    const std::string folder = resources_.path() + "/styleLibrary";
    style_fixtures::makeFolders(folder);
    // Writing returns an error text, empty on success. The file has to be complete before init
    // reads the library.
    ASSERT_EQ(CoreFoundation::CFTypeWriteToDisk(style_fixtures::arrayOf(entries),
                                                framework::FolderItem::create(folder + "/Snapfit Styles.plist"), 200)
                  .toUTF8(),
              "");
    stylesManagement::init();
  }

  // A card package (with its preview and description) in its own library
  // folder.
  framework::FolderItemPtr addCard(const std::string& id, const std::string& name, long modified = 1704467220) {
    // The card folder is named by the ID and the package by the card's name: "C1" and "Old" give
    // C1/Old.cardsU. Calling this twice with one ID puts two packages into the same card folder.
    const std::string package = cardManagement::usersCards()->nativePath() + "/" + id + "/" + name + ".cardsU";
    style_fixtures::makeFolders(package);
    testing_support::writeFile(package + "/_preview.jpg", "jpeg");
    testing_support::writeFile(package + "/info.plist", "<plist/>");
    utimbuf times{modified, modified};
    // Set last, because creating the files inside changes the folder's modification time.
    utime(package.c_str(), &times);
    return framework::FolderItem::create(package);
  }

  // Shows the shelf and waits for the page.
  void load() {
    shelf.displayShelf(false);
    // A failed assertion in a helper leaves only the helper; the test is marked as failed but goes
    // on after load.
    ASSERT_TRUE(processEventsUntil([&] { return shelf.pageLoaded(); }, 30000));
  }

  // The page answers a script later, through the event loop, so this waits until the callback has
  // run. A script that throws gives an invalid value, which reads as false, 0 or empty text.
  QVariant evaluate(const std::string& script) {
    QVariant result;
    bool done = false;
    shelf.page()->runJavaScript(QString::fromStdString(script), [&](const QVariant& value) {
      result = value;
      done = true;
    });
    processEventsUntil([&] { return done; }, 10000);
    return result;
  }
  // Brings a whole object back as one text. A result that is not an object gives an empty one.
  QJsonObject evaluateJSON(const std::string& expression) {
    return QJsonDocument::fromJson(evaluate("JSON.stringify(" + expression + ")").toString().toUtf8()).object();
  }

  // Chooses the pop-up menu's item of that text once the menu shows ("" dismisses it).
  static void chooseFromMenu(const std::string& text) {
    // Only queues the choice, as the menu blocks its caller once it is open. If no menu is up
    // after 20 ms, the function queues itself again until one is.
    QTimer::singleShot(20, [text] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) {
        chooseFromMenu(text);
        return;
      }
      for (QAction* action : menu->actions())
        if (action->text().toStdString() == text) menu->setActiveAction(action);
      QKeyEvent key(QEvent::KeyPress, text.empty() ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(menu, &key);
    });
  }

  static void actOnRenameSheet(std::function<void(renameWindow::renameWindow&)> act) {
    testing_support::actOnRenameSheet(std::move(act));
  }

  const std::string& data() const { return data_; }
  const std::string& resources() const { return resources_.path(); }

  // The order of these members matters: base_ comes before data_, which is built from it, and the
  // environment and recorders come before shelf. Destruction runs the other way, so the shelf goes
  // first, while its folders and the events its handlers write to still exist.
  testing_support::TempDir base_;
  testing_support::TempDir resources_;
  std::string data_;
  testing_support::ScopedEnv dataEnv_;
  testing_support::ScopedEnv resourcesEnv_;
  testing_support::ScopedPreferences preferences_;
  framework::ui::MsgBoxRecorder boxes;
  framework::ui::MessageDialogRecorder dialogs;
  native::AddressOpenRecorder opened;
  recorded events;
  cardAndStyleManager shelf;
};

}  // namespace shelf_fixtures
