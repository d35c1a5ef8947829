/*
 * Shows the generated shelf page and carries out what its links ask for. displayShelf decides
 * whether the page file must be built again, then loads or reloads it; DocumentComplete ends that
 * round by turning screen updates back on. A followed link goes from CancelLoad into
 * pendingLinks_, and the timer later hands it through followPendingLinks to follow, which raises
 * an owner's event, opens the browser or shows the card menu. Renaming and removing set rebuild,
 * the flag that displayShelf reads and clears.
 */
#include "library/cardAndStyleManager.h"

#include <memory>
#include <utility>

#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/Mervane2015Workspace.h"
#include "bridge/cocoa/Preferences.h"
#include "library/cardShelfLinks.h"
#include "library/renameWindow.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/JSONItem.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/native/AddressOpener.h"
#include "storage/cardManagement.h"

namespace {

// Held without its dot, which renameCard puts in: "Party" becomes "Party.cardsU".
const char* const kPackageExtension = "cardsU";

// One mover for the whole program, empty until setTrashMover assigns through this reference; an
// empty one leaves the work to the desktop's Trash.
cardAndStyleManager::trashMover& installedTrashMover() {
  static cardAndStyleManager::trashMover mover;
  return mover;
}

bool moveToTrash(const framework::FolderItemPtr& item) {
  if (installedTrashMover()) return installedTrashMover()(item);
  return Mervane2015::moveToTrash(item);
}

void reportMissingCard(const std::string& cardID) {
  framework::ui::MsgBox("Unable to find the card with ID \"" + cardID + "\".");
}

// The text as a JavaScript string literal.
std::string scriptString(const std::string& text) {
  // The JSON writer does the escaping, so a quote or backslash in the text can't end the literal
  // early. It is given an array of one element, whose brackets are then cut off: a"b is written as
  // ["a\"b"], and dropping the first and last character leaves "a\"b".
  auto list = framework::JSONItem::createArray();
  list->add(framework::Variant(framework::String(text)));
  const std::string json = list->toString();
  return json.substr(1, json.size() - 2);
}

// The tag, not the caption, is what showCardMenu compares, so a caption can change without
// touching the choice. A null tag leaves the item untagged.
framework::ui::MenuItem* menuItem(const char* text, const char* tag) {
  auto* item = new framework::ui::MenuItem(text);
  if (tag) item->setTag(framework::Variant(framework::String(tag)));
  return item;
}

// Meant to be asked once the removed package is gone, since a package still in the folder would
// count as another card.
bool holdsAnotherCard(const framework::FolderItemPtr& folder) {
  for (const framework::FolderItemPtr& child : folder->children())
    if (cardManagement::isCard(*child)) return true;
  return false;
}

}  // namespace

cardAndStyleManager::cardAndStyleManager(QWidget* parent) : framework::web::HTMLViewer(parent) {
  setPageInteraction(false);
  linkTimer_.setPeriod(0);
  linkTimer_.setActionHandler([this](framework::Timer&) { followPendingLinks(); });
}

void cardAndStyleManager::setTrashMover(trashMover mover) { installedTrashMover() = std::move(mover); }

void cardAndStyleManager::loadPageFile() { LoadPage(pageFile()); }

void cardAndStyleManager::displayShelf(bool keepScrollPosition) {
  // Without a page file nothing can be shown; rebuild keeps its value for a later call.
  const framework::FolderItemPtr file = pageFile();
  if (!file) {
    framework::SystemLog::log("cardAndStyleManager.displayShelf pagefile = nil");
    return;
  }
  if (!file->exists()) {
    rebuildPage();
    loadPageFile();
    return;
  }
  // The page carries URLs of the program's resources, and rebuildPage stores the executable's path
  // once the page is written. A page built by a program in one folder is therefore stale when the
  // program runs from another, even with rebuild false.
  const bool stale = rebuild || Preferences::stringForKey(cardShelfPage::kAppPathKey) !=
                                    framework::String(cardShelfPage::executablePath());
  if (!stale) {
    // A current page that has already been loaded is left alone, scroll position included,
    // whatever keepScrollPosition says.
    if (pageLoaded_)
      framework::SystemLog::log("cardAndStyleManager.displayShelf nothing");
    else
      loadPageFile();
    return;
  }
  // Updates stay off until DocumentComplete reports the new page. The flag tells it that there is
  // something to turn on again; a load that didn't come through here leaves the flag false.
  disableScreenUpdates();
  disabledScreenUpdates_ = true;
  rebuildPage();
  // An empty URL means the viewer holds no page yet, so there is nothing to reload. Otherwise the
  // scroll script must run before reload, while the old page is still there to take it.
  if (mainFrameURL().empty()) {
    loadPageFile();
  } else {
    if (!keepScrollPosition) ExecuteJavaScript("window.scrollTo( 0, 0 );");
    reload();
  }
  // Cleared only after rebuildPage has returned: an exception from it leaves the flag set, and the
  // next display tries again.
  rebuild = false;
}

// True stops the load. Only the shelf page itself gets false; a refused link is dropped, and any
// other is queued.
bool cardAndStyleManager::CancelLoad(const std::string& url) {
  const framework::FolderItemPtr page = pageFile();
  const framework::FolderItemPtr library = cardManagement::usersCards();
  const cardShelfLinks::route route = cardShelfLinks::routeLink(url, page ? page->nativePath() : std::string(),
                                                                library ? library->nativePath() : std::string());
  if (route.what == cardShelfLinks::action::load) return false;
  if (route.what != cardShelfLinks::action::refuse) {
    pendingLinks_.push_back({route.what, route.value, url});
    // Links that arrive before the timer fires share its one run and are followed in the order
    // they came.
    if (linkTimer_.mode() == framework::Timer::Mode::Off) linkTimer_.setMode(framework::Timer::Mode::Single);
  }
  return true;
}

void cardAndStyleManager::followPendingLinks() {
  while (!pendingLinks_.empty()) {
    // Copied and taken off the list before it is followed, because a menu or dialog may let
    // further links arrive. Those may move the vector's elements, which would break a reference,
    // and a link still listed could be followed twice. The loop also picks up the links added
    // meanwhile.
    const pendingLink link = pendingLinks_.front();
    pendingLinks_.erase(pendingLinks_.begin());
    follow(link);
  }
}

void cardAndStyleManager::follow(const pendingLink& link) {
  switch (link.what) {
    case cardShelfLinks::action::browser: native::openAddress(link.url); break;
    case cardShelfLinks::action::newCard:
      if (handlers.newCardWithStyleID) handlers.newCardWithStyleID(link.value);
      break;
    case cardShelfLinks::action::openCard:
      if (handlers.openCard) handlers.openCard(link.value);
      break;
    case cardShelfLinks::action::external:
      if (handlers.handleExternalAction) handlers.handleExternalAction(link.value);
      break;
    case cardShelfLinks::action::cardMenu: showCardMenu(link.value); break;
    case cardShelfLinks::action::missingCard: reportMissingCard(link.value); break;
    // CancelLoad never queues these two.
    case cardShelfLinks::action::load:
    case cardShelfLinks::action::refuse: break;
  }
}

void cardAndStyleManager::DocumentComplete(const std::string& url) {
  (void)url;
  pageLoaded_ = true;
  if (disabledScreenUpdates_) {
    enableScreenUpdates();
    disabledScreenUpdates_ = false;
  }
}

void cardAndStyleManager::showCardMenu(const std::string& cardID) {
  // Checked again although routeLink has found the card, since the method is public and the card
  // may have gone before the timer fired.
  const framework::FolderItemPtr package =
      cardShelfLinks::isPlainCardID(cardID) ? cardManagement::findCardByID(cardID) : nullptr;
  if (!package) {
    reportMissingCard(cardID);
    return;
  }
  framework::ui::MenuItem menu;
  menu.append(menuItem("Duplicate card...", "duplicate"));
  menu.append(menuItem("Rename card...", "rename"));
  menu.append(menuItem("Show in File Manager", "reveal"));
  menu.append(menuItem("Export card...", "export"));
  menu.append(menuItem("-", nullptr));
  menu.append(menuItem("Remove card...", "remove"));
  framework::ui::MenuItem* chosen = menu.PopUp();
  if (!chosen) return;
  const framework::String tag = chosen->tag().stringValue();
  if (tag == framework::String("duplicate")) {
    if (handlers.duplicateCard) handlers.duplicateCard(package);
  } else if (tag == framework::String("rename")) {
    renameCard(package);
  } else if (tag == framework::String("reveal")) {
    Mervane2015::showInFinder(package);
  } else if (tag == framework::String("remove")) {
    removeCard(cardID, package);
  } else if (tag == framework::String("export")) {
    if (handlers.ExportCard) handlers.ExportCard(package);
  }
}

void cardAndStyleManager::renameCard(const framework::FolderItemPtr& package) {
  const std::string name = Mervane2015::nameWithoutExtension(package).toUTF8();
  auto dialog = std::make_unique<renameWindow::renameWindow>();
  const std::string result = dialog->showWith(ownerWindow(), name);
  dialog.reset();
  // An unchanged name ends here, with no move, event or rebuild.
  if (framework::String(result) == framework::String(name)) return;
  // Read before the move, so that the event can name the place the owner knew.
  const std::string oldURLPath = package->urlPath();
  // The package keeps its folder, whose name is the card ID, so a rename leaves the ID as it was.
  const std::string newName = result + "." + kPackageExtension;
  try {
    package->moveTo(*package->parent()->child(newName));
  } catch (const framework::RuntimeException& e) {
    framework::ui::MessageDialog("Unable to rename the card \"" + name + "\".", e.message(), 1);
    return;
  }
  if (handlers.cardRenamed) handlers.cardRenamed(oldURLPath, newName);
  rebuild = true;
  displayShelf(false);
}

// False means the user declined. True means only that deletion was tried, so removeCard still
// looks whether the package exists.
bool cardAndStyleManager::deleteAfterFailedTrash(const std::string& name, const framework::FolderItemPtr& package) {
  framework::ui::MessageDialogContent ask;
  ask.message = "The card \"" + name + "\" can't be moved to the Trash.";
  ask.explanation = "Delete it permanently? This can't be undone.";
  ask.icon = 1;
  ask.window = window();
  ask.actionCaption = "Delete Permanently";
  ask.cancelCaption = "Cancel";
  if (framework::ui::MessageDialogAsk(ask) != framework::ui::MessageDialogActionButton) return false;
  Mervane2015::deleteFolder(package);
  return true;
}

void cardAndStyleManager::removeCard(const std::string& cardID, const framework::FolderItemPtr& package) {
  const std::string name = Mervane2015::nameWithoutExtension(package).toUTF8();
  framework::ui::MessageDialogContent confirm;
  confirm.message = "Are you sure you want to remove \"" + name + "\"?";
  confirm.explanation =
      "The card will be deleted from the card library, please be certain that you no longer want this card.";
  confirm.window = window();
  confirm.actionCaption = "Remove";
  confirm.cancelCaption = "Cancel";
  if (framework::ui::MessageDialogAsk(confirm) != framework::ui::MessageDialogActionButton) return;

  // Asked before anything is touched; a false answer leaves the package and the page as they are.
  if (handlers.cardRemoved && !handlers.cardRemoved(package->urlPath())) return;
  // Taken while the package is still in place, as it is needed after the move.
  const framework::FolderItemPtr folder = package->parent();
  // The second question comes only when the Trash has refused the package.
  const bool removed = moveToTrash(package) || deleteAfterFailedTrash(name, package);
  rebuild = true;
  if (!removed || package->exists()) return;
  if (folder && !holdsAnotherCard(folder)) Mervane2015::deleteFolder(folder);
  const framework::FolderItemPtr page = pageFile();
  // rebuild lasts only as long as this object. With the file gone, a later run also finds no page
  // and builds one.
  if (page && page->exists()) Mervane2015::deleteFolder(page);
  // The page on screen isn't reloaded, which keeps its scroll position; the removed card's element
  // is only given another class.
  ExecuteJavaScript("document.getElementById( " + scriptString(cardShelfPage::pageCardID(cardID)) +
                    " ).className = \"dead\";");
}
